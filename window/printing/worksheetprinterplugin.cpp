#include "worksheetprinterplugin.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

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
                                                        const Question &ask, const Paint &paint, QString *where)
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
    const bool existed = !file.isEmpty() && QFileInfo::exists(file);
    if (paint(printer) && printer.printerState() != QPrinter::Error)
        return Outcome::Printed;
    // A print to a file that failed leaves no half-written file of its own.
    if (!file.isEmpty() && !existed)
        QFile::remove(file);
    *where = file.isEmpty() ? printer.printerName() : file;
    return Outcome::Failed;
}
