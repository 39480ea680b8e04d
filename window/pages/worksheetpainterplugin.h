#pragma once

#include "worksheetpainter.h"

#include <QObject>

// Qt SVG behind the window's WorksheetPainter interface.
class WorksheetPainterPlugin : public QObject, public WorksheetPainter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vendrik.WorksheetPainter/1")
    Q_INTERFACES(WorksheetPainter)

public:
    bool Paint(QPagedPaintDevice &device, const QList<QByteArray> &pages) override;
};
