#include "worksheetexport.h"

#include "endtype.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>

WorksheetExport::WorksheetExport() : askFileName_(AskWithDialog), showError_(ShowMessage)
{
}

Worksheet::Texts WorksheetExport::Texts(int endType, bool formation, const Worksheet &sheet)
{
    Worksheet::Texts texts;
    const QString title = endType == EndType::Open ? tr("Arbeitsblatt: stehende Welle am offenen Ende")
                                                   : tr("Arbeitsblatt: stehende Welle am festen Ende");
    texts.title = title.toStdString();
    texts.task = tr("Zeichne in jedes leere Feld die Summe der roten und der blauen Welle.").toStdString();
    texts.solutionsTitle = tr("Lösungen").toStdString();
    const QString stages[] = {tr("rote Front auf halbem Weg"), tr("Front am Ende"), tr("Reflexion auf halbem Weg"),
                              tr("stehende Welle fertig")};
    for (int i = 0; i < Worksheet::Moments; ++i) {
        const QString moment = formation ? stages[i] : tr("Schritt %1").arg(sheet.Panels()[std::size_t(i)].steps);
        texts.captions[std::size_t(i)] = tr("Aufgabe %1: %2").arg(i + 1).arg(moment).toStdString();
    }
    texts.fontFamily = "DejaVu Sans";
    return texts;
}

bool WorksheetExport::PaintPages(QPagedPaintDevice &device, const Worksheet &sheet, const Worksheet::Texts &texts)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < 2; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        QSvgRenderer svg(QByteArray::fromStdString(sheet.Page(page, texts)));
        svg.render(&painter, QRectF(0, 0, device.width(), device.height()));
    }
    return painter.end();
}

QByteArray WorksheetExport::Pdf(const Worksheet &sheet, const Worksheet::Texts &texts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(texts.title));
        writer.setCreator(QStringLiteral("Vendrik"));
        PaintPages(writer, sheet, texts);
    }
    return bytes;
}

QString WorksheetExport::Save(QWidget *parent, const QByteArray &pdf, const QString &suggestedName) const
{
    const QString path = askFileName_(parent, suggestedName);
    if (path.isEmpty())
        return {};
    QString error;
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
