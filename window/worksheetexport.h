#pragma once

#include "worksheet.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// The worksheet on paper: the core's two A4 pages as a PDF file the user
// names, to print from any PDF viewer, drawn as vectors so that every plot pixel is a
// sharp square on paper. The questions to the user go through replaceable
// functions, so that tests answer them without a modal dialog.
class WorksheetExport
{
    Q_DECLARE_TR_FUNCTIONS(WorksheetExport)

public:
    using FileNameQuestion = std::function<QString(QWidget *parent, const QString &suggestedName)>;
    using ErrorNotice = std::function<void(QWidget *parent, const QString &message)>;

    WorksheetExport();

    void SetFileNameQuestion(FileNameQuestion question) { askFileName_ = std::move(question); }
    void SetErrorNotice(ErrorNotice notice) { showError_ = std::move(notice); }

    // The texts of the pages in the user's language.
    static Worksheet::Texts Texts(int endType, bool formation, const Worksheet &sheet);

    // Each page's SVG over the whole page, one after the other: the PDF and
    // the printer draw the same. False when the device would not take them.
    static bool PaintPages(QPagedPaintDevice &device, const Worksheet &sheet, const Worksheet::Texts &texts);
    static QByteArray Pdf(const Worksheet &sheet, const Worksheet::Texts &texts);

    // Asks for a file and writes the PDF there. Returns the path written, or
    // an empty string when the user cancelled or it could not be written;
    // then the user has been told, and no file is left behind.
    QString Save(QWidget *parent, const QByteArray &pdf, const QString &suggestedName) const;
    static bool Write(const QByteArray &pdf, const QString &path, QString *error);

    static QString AskWithDialog(QWidget *parent, const QString &suggestedName);
    static void ShowMessage(QWidget *parent, const QString &message);

private:
    FileNameQuestion askFileName_;
    ErrorNotice showError_;
};
