#pragma once

#include "worksheetprinter.h"

#include <QObject>

// Qt's print support behind the window's WorksheetPrinter interface.
class WorksheetPrinterPlugin : public QObject, public WorksheetPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vendrik.WorksheetPrinter/1")
    Q_INTERFACES(WorksheetPrinter)

public:
    Outcome Print(QWidget *parent, const QString &documentName, const Question &ask, const Paint &paint,
                  const Save &save, QString *where) override;
};
