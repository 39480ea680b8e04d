#pragma once

#include "worksheet.h"
#include "worksheetexport.h"
#include "worksheetprinter.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// The worksheet on a printer, drawn by WorksheetExport::PaintPages as the
// PDF is. Qt's print support sits in a module of its own, loaded at the
// first print, so that a start never loads the print system; where the
// module, or the page module installed beside it, is not there, there is
// no printing. The printer's setup and the
// notices go through replaceable functions, as the PDF's questions do.
class WorksheetPrint
{
    Q_DECLARE_TR_FUNCTIONS(WorksheetPrint)

public:
    WorksheetPrint();

    // The module installed beside the program (in the build tree too).
    static QString InstalledModule();
    static QString ModuleBeside(const QString &programFolder);
    void SetModule(const QString &path) { module_ = path; }
    // The page module that prints with the module at path: the one beside it.
    static QString PainterBeside(const QString &module);
    // Whether both modules are there, without loading them.
    bool Available() const;

    void SetPrinterQuestion(WorksheetPrinter::Question question) { ask_ = std::move(question); }
    void SetErrorNotice(WorksheetExport::ErrorNotice notice) { showError_ = std::move(notice); }

    // Asks for a printer and prints both pages. False when cancelled or
    // failed; a failure has been told, a cancel is not.
    bool Print(QWidget *parent, const Worksheet &sheet, const Worksheet::Texts &texts) const;

    static void ShowMessage(QWidget *parent, const QString &message);

private:
    QString module_;
    WorksheetPrinter::Question ask_;
    WorksheetExport::ErrorNotice showError_;
};
