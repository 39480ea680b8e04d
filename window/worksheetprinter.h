#pragma once

#include <QtPlugin>

#include <functional>

class QByteArray;
class QPagedPaintDevice;
class QPrinter;
class QString;
class QWidget;

// What the print module (printing/) gives the window: Qt's printer and print
// dialog. It is a module of its own, loaded when the user first prints, so
// that the print system's libraries are not loaded at every start.
class WorksheetPrinter
{
public:
    enum class Outcome { Printed, Cancelled, Failed };
    // Sets the printer up, by default through the print dialog; false is a cancel.
    using Question = std::function<bool(QPrinter &printer, QWidget *parent)>;
    // Draws the pages; false when the device would not take them.
    using Paint = std::function<bool(QPagedPaintDevice &device)>;
    // Puts a whole file in place at path; false, and error says why, when it could not.
    using Save = std::function<bool(const QByteArray &file, const QString &path, QString *error)>;

    virtual ~WorksheetPrinter() = default;

    // An A4 printer without margins (the pages carry their own), asked with
    // ask, or with the print dialog when ask is empty. A print to a file is
    // drawn into a file of its own beside it and handed to save only when
    // drawn whole, so a failed print leaves the file it was to replace as it
    // was. On a failure, where names the printer or the file that failed,
    // and why when that is known.
    virtual Outcome Print(QWidget *parent, const QString &documentName, const Question &ask, const Paint &paint,
                          const Save &save, QString *where) = 0;
};

Q_DECLARE_INTERFACE(WorksheetPrinter, "org.vendrik.WorksheetPrinter/2")
