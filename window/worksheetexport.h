#pragma once

#include "eigenmode.h"
#include "exciterchoice.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;
class WorksheetPainter;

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
    // mode: the sheet of "Zwei Enden" in that mode; exciter: its build-up
    // from rest with the exciter driving the left end.
    static Worksheet::Texts Texts(int endType, bool formation, const Worksheet &sheet,
                                  const std::optional<Eigenmode> &mode = std::nullopt,
                                  const std::optional<ExciterChoice> &exciter = std::nullopt);

    // The page module, which renders the SVG pages, installed beside the
    // program (in the build tree too). Loaded at the first PDF or print, so
    // that a start does not load Qt SVG.
    static QString InstalledPainter();
    static QString PainterBeside(const QString &programFolder);
    void SetPainter(const QString &path) { painter_ = path; }
    // The module at path, loaded once and kept; null, and error says why,
    // when it is missing or would not load.
    static WorksheetPainter *LoadPainter(const QString &path, QString *error);

    // Each page's SVG over the whole page, one after the other: the PDF and
    // the printer draw the same. False when the device would not take them.
    static bool PaintPages(WorksheetPainter &painter, QPagedPaintDevice &device, const Worksheet &sheet,
                           const Worksheet::Texts &texts);
    // Empty when the page module would not load.
    static QByteArray Pdf(const Worksheet &sheet, const Worksheet::Texts &texts,
                          const QString &painter = InstalledPainter());

    // Asks for a file and writes the PDF there. Returns the path written, or
    // an empty string when the user cancelled or it could not be written;
    // then the user has been told, and no file is left behind. An empty pdf
    // (no page module) is told at once, without asking.
    QString Save(QWidget *parent, const QByteArray &pdf, const QString &suggestedName) const;
    static bool Write(const QByteArray &pdf, const QString &path, QString *error);

    static QString AskWithDialog(QWidget *parent, const QString &suggestedName);
    static void ShowMessage(QWidget *parent, const QString &message);

private:
    QString painter_;
    FileNameQuestion askFileName_;
    ErrorNotice showError_;
};
