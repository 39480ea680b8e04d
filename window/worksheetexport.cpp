#include "worksheetexport.h"

#include "endtype.h"
#include "plotdescription.h"
#include "worksheetpainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPluginLoader>
#include <QSaveFile>

WorksheetExport::WorksheetExport() : painter_(InstalledPainter()), askFileName_(AskWithDialog), showError_(ShowMessage)
{
}

Worksheet::Texts WorksheetExport::Texts(int endType, bool formation, const Worksheet &sheet,
                                        const std::optional<Eigenmode> &mode,
                                        const std::optional<ExciterChoice> &exciter)
{
    Worksheet::Texts texts;
    const QString oneEnd = endType == EndType::Open ? tr("Arbeitsblatt: stehende Welle am offenen Ende")
                                                    : tr("Arbeitsblatt: stehende Welle am festen Ende");
    //: The decimal separator in the exciter's frequency, "f = 2,00 · f₁".
    const QByteArray decimal = tr(",").toUtf8();
    const QString title =
        mode && exciter
            ? tr("Arbeitsblatt: Erreger, %1, %2")
                  .arg(PlotDescription::EndsName(*mode),
                       QString::fromStdString(ExciterChoice::FrequencyText(exciter->frequency, mode->EqualEnds(),
                                                                           decimal.isEmpty() ? ',' : decimal.front())))
        : mode ? tr("Arbeitsblatt: %1, %2").arg(PlotDescription::ModeName(*mode), PlotDescription::EndsName(*mode))
               : oneEnd;
    texts.title = title.toStdString();
    texts.task = tr("Zeichne in jedes leere Feld die Summe der roten und der blauen Welle.").toStdString();
    texts.solutionsTitle = tr("Lösungen").toStdString();
    const QString stages[] = {tr("rote Front auf halbem Weg"), tr("Front am Ende"), tr("Reflexion auf halbem Weg"),
                              tr("stehende Welle fertig")};
    const QString buildUp[] = {tr("rote Front auf halbem Weg"), tr("blaue Front auf halbem Weg zurück"),
                               tr("nach drei Hin- und Rückwegen"), tr("eingeschwungen")};
    for (int i = 0; i < Worksheet::Moments; ++i) {
        const QString moment = exciter     ? buildUp[i]
                               : formation ? stages[i]
                                           : tr("Schritt %1").arg(sheet.Panels()[std::size_t(i)].steps);
        texts.captions[std::size_t(i)] = tr("Aufgabe %1: %2").arg(i + 1).arg(moment).toStdString();
    }
    texts.fontFamily = "DejaVu Sans";
    return texts;
}

QString WorksheetExport::InstalledPainter()
{
    return PainterBeside(QCoreApplication::applicationDirPath());
}

QString WorksheetExport::PainterBeside(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(VENDRIK_PAGES_MODULE)));
}

WorksheetPainter *WorksheetExport::LoadPainter(const QString &path, QString *error)
{
    // Qt unloads a plugin only when asked to, so the module stays for the next time.
    QPluginLoader loader(path);
    auto *painter = qobject_cast<WorksheetPainter *>(loader.instance());
    if (painter)
        return painter;
    // A missing file's message does not name it.
    const QString file = QDir::toNativeSeparators(path);
    *error = loader.errorString();
    if (!error->contains(file))
        *error = QStringLiteral("%1: %2").arg(file, *error);
    return nullptr;
}

bool WorksheetExport::PaintPages(WorksheetPainter &painter, QPagedPaintDevice &device, const Worksheet &sheet,
                                 const Worksheet::Texts &texts)
{
    return painter.Paint(device, {QByteArray::fromStdString(sheet.Page(0, texts)),
                                  QByteArray::fromStdString(sheet.Page(1, texts))});
}

QByteArray WorksheetExport::Pdf(const Worksheet &sheet, const Worksheet::Texts &texts, const QString &painter)
{
    QString error;
    WorksheetPainter *pages = LoadPainter(painter, &error);
    if (!pages)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(texts.title));
        writer.setCreator(QStringLiteral("Vendrik"));
        PaintPages(*pages, writer, sheet, texts);
    }
    return bytes;
}

QString WorksheetExport::Save(QWidget *parent, const QByteArray &pdf, const QString &suggestedName) const
{
    QString error;
    if (pdf.isEmpty()) {
        LoadPainter(painter_, &error);
        showError_(parent, tr("Das Arbeitsblatt konnte nicht gespeichert werden:\n%1\n\n%2")
                               .arg(QDir::toNativeSeparators(suggestedName), error));
        return {};
    }
    const QString path = askFileName_(parent, suggestedName);
    if (path.isEmpty())
        return {};
    if (!Write(pdf, path, &error)) {
        showError_(parent, tr("Das Arbeitsblatt konnte nicht gespeichert werden:\n%1\n\n%2")
                               .arg(QDir::toNativeSeparators(path), error));
        return {};
    }
    return path;
}

bool WorksheetExport::Write(const QByteArray &pdf, const QString &path, QString *error)
{
    // As with the pictures: written beside the target and renamed only when
    // all of it is on the disk, the flush checked before the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(pdf) != pdf.size() || !file.flush()) {
        *error = tr("Die Datei ließ sich nicht ganz schreiben. Ist der Datenträger voll?");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString WorksheetExport::AskWithDialog(QWidget *parent, const QString &suggestedName)
{
    QFileDialog dialog(parent, tr("Arbeitsblatt speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({tr("PDF-Dokument (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void WorksheetExport::ShowMessage(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, tr("Arbeitsblatt speichern"), message);
}
