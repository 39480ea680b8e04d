#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;
class WorksheetPicture;

// Puts a worksheet picture on the clipboard or into a file the user names.
// The two things that need the user, the file dialog and the error message,
// go through replaceable functions, so that tests answer them without a
// modal dialog.
class PictureExport
{
    Q_DECLARE_TR_FUNCTIONS(PictureExport)

public:
    // Enough to print the design pixels sharp on paper and on a slide.
    static constexpr int Enlargement = 4;

    // Returns the chosen path, or an empty string when the user cancels.
    using FileNameQuestion = std::function<QString(QWidget *parent, const QString &suggestedName)>;
    using ErrorNotice = std::function<void(QWidget *parent, const QString &message)>;

    PictureExport();

    void SetFileNameQuestion(FileNameQuestion question) { askFileName_ = std::move(question); }
    void SetErrorNotice(ErrorNotice notice) { showError_ = std::move(notice); }

    // The picture enlarged, as an image on the clipboard.
    static void Copy(const WorksheetPicture &picture);

    // Asks for a file and writes the picture there: SVG for a name ending
    // in .svg, PNG (enlarged) otherwise. Returns the path written, or an
    // empty string when the user cancelled or the file could not be written;
    // in that case the user has been told, and no file is left behind.
    QString Save(QWidget *parent, const WorksheetPicture &picture, const QString &suggestedName) const;

    // Writes the file in one go: it is replaced only when all of it is written.
    static bool Write(const WorksheetPicture &picture, const QString &path, QString *error);

    static QString AskWithDialog(QWidget *parent, const QString &suggestedName);
    static void ShowMessage(QWidget *parent, const QString &message);

private:
    FileNameQuestion askFileName_;
    ErrorNotice showError_;
};
