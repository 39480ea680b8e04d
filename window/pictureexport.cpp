#include "pictureexport.h"

#include "worksheetpicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>

namespace {

bool IsSvg(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

PictureExport::PictureExport() : askFileName_(AskWithDialog), showError_(ShowMessage)
{
}

void PictureExport::Copy(const WorksheetPicture &picture)
{
    QGuiApplication::clipboard()->setImage(picture.Image(Enlargement));
}

QString PictureExport::Save(QWidget *parent, const WorksheetPicture &picture, const QString &suggestedName) const
{
    const QString path = askFileName_(parent, suggestedName);
    if (path.isEmpty())
        return {};
    QString error;
    if (!Write(picture, path, &error)) {
        showError_(parent, tr("Das Bild konnte nicht gespeichert werden:\n%1\n\n%2")
                               .arg(QDir::toNativeSeparators(path), error));
        return {};
    }
    return path;
}

bool PictureExport::Write(const WorksheetPicture &picture, const QString &path, QString *error)
{
    const QByteArray data = IsSvg(path) ? picture.Svg() : Png(picture.Image(Enlargement));
    // QSaveFile writes beside the target and renames at commit, so a full
    // disk or a refused folder never leaves half a picture or spoils an
    // existing one. Its commit() does not look at how the flush of its buffer
    // went, though (Qt 6.4): a disk that fills up there would still replace
    // the old file with the cut-off new one. So the flush comes first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // A write cut short reports no reason of its own.
    if (file.write(data) != data.size() || !file.flush()) {
        *error = tr("Die Datei ließ sich nicht ganz schreiben. Ist der Datenträger voll?");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString PictureExport::AskWithDialog(QWidget *parent, const QString &suggestedName)
{
    const QString png = tr("PNG-Bild (*.png)");
    const QString svg = tr("SVG-Grafik (*.svg)");
    QFileDialog dialog(parent, tr("Bild speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({png, svg});
    // The dialog asks before it replaces a file, with the suffix added.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString &filter) {
        dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void PictureExport::ShowMessage(QWidget *parent, const QString &message)
{
    QMessageBox::warning(parent, tr("Bild speichern"), message);
}
