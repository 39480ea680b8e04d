#include "worksheetprint.h"

#include "worksheetpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPluginLoader>

WorksheetPrint::WorksheetPrint() : module_(InstalledModule()), showError_(ShowMessage)
{
}

QString WorksheetPrint::InstalledModule()
{
    return ModuleBeside(QCoreApplication::applicationDirPath());
}

QString WorksheetPrint::ModuleBeside(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(VENDRIK_PRINT_MODULE)));
}

QString WorksheetPrint::PainterBeside(const QString &module)
{
    const QString name = QFileInfo(QStringLiteral(VENDRIK_PAGES_MODULE)).fileName();
    return QFileInfo(module).dir().filePath(name);
}

bool WorksheetPrint::Available() const
{
    return QFileInfo(module_).isFile() && QFileInfo(PainterBeside(module_)).isFile();
}

bool WorksheetPrint::Print(QWidget *parent, const Worksheet &sheet, const Worksheet::Texts &texts) const
{
    // Both loaded before the print dialog, so that a missing one is told
    // before the user has chosen a printer. Loaded once and kept: Qt unloads
    // a plugin only when asked to.
    QString error;
    WorksheetPainter *pages = WorksheetExport::LoadPainter(PainterBeside(module_), &error);
    QPluginLoader loader(module_);
    auto *printer = pages ? qobject_cast<WorksheetPrinter *>(loader.instance()) : nullptr;
    if (!printer) {
        showError_(parent, tr("Drucken ist hier nicht möglich:\n%1").arg(pages ? loader.errorString() : error));
        return false;
    }
    const auto paint = [pages, &sheet, &texts](QPagedPaintDevice &device) {
        return WorksheetExport::PaintPages(*pages, device, sheet, texts);
    };
    QString where;
    switch (printer->Print(parent, QString::fromStdString(texts.title), ask_, paint, &WorksheetExport::Write, &where)) {
    case WorksheetPrinter::Outcome::Printed:
        return true;
    case WorksheetPrinter::Outcome::Cancelled:
        return false;
    case WorksheetPrinter::Outcome::Failed:
        break;
    }
    showError_(parent, tr("Das Arbeitsblatt konnte nicht gedruckt werden:\n%1").arg(QDir::toNativeSeparators(where)));
    return false;
}

void WorksheetPrint::ShowMessage(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, tr("Arbeitsblatt drucken"), message);
}
