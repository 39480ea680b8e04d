#include "worksheetprinterplugin.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>

namespace {

bool AskWithDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    // Two pages, always both: nothing to choose but the printer and copies.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

WorksheetPrinter::Outcome WorksheetPrinterPlugin::Print(QWidget *parent, const QString &documentName,
                                                        const Question &ask, const Paint &paint, const Save &save,
                                                        QString *where)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setCreator(QStringLiteral("Vendrik"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!(ask ? ask(printer, parent) : AskWithDialog(printer, parent)))
        return Outcome::Cancelled;

    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        if (paint(printer) && printer.printerState() != QPrinter::Error)
            return Outcome::Printed;
        *where = printer.printerName();
        return Outcome::Failed;
    }
    // The printer would write over the user's file as it goes: it writes a
    // file of its own beside it, which is saved over the user's once whole.
    // Its name ends in .pdf, which keeps the printer on PDF.
    *where = file;
    QTemporaryFile drawn(file + QStringLiteral(".XXXXXX.pdf"));
    if (!drawn.open()) {
        *where += QStringLiteral("\n\n") + drawn.errorString();
        return Outcome::Failed;
    }
    drawn.close();
    printer.setOutputFileName(drawn.fileName());
    if (!paint(printer) || printer.printerState() == QPrinter::Error || !drawn.open())
        return Outcome::Failed;
    QString error;
    if (!save(drawn.readAll(), file, &error)) {
        *where += QStringLiteral("\n\n") + error;
        return Outcome::Failed;
    }
    return Outcome::Printed;
}
