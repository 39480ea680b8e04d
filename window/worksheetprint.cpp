#include "worksheetprint.h"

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

bool WorksheetPrint::Available() const
{
    return QFileInfo(module_).isFile();
}

bool WorksheetPrint::Print(QWidget *parent, const Worksheet &sheet, const Worksheet::Texts &texts) const
{
    // Loaded once and kept: Qt unloads a plugin only when asked to.
    QPluginLoader loader(module_);
    auto *printer = qobject_cast<WorksheetPrinter *>(loader.instance());
    if (!printer) {
        showError_(parent, tr("Drucken ist hier nicht möglich:\n%1").arg(loader.errorString()));
        return false;
    }
    const auto paint = [&sheet, &texts](QPagedPaintDevice &device) {
        return WorksheetExport::PaintPages(device, sheet, texts);
    };
    QString where;
    switch (printer->Print(parent, QString::fromStdString(texts.title), ask_, paint, &where)) {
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
