#pragma once

#include <QtPlugin>

#include <functional>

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

    virtual ~WorksheetPrinter() = default;

    // An A4 printer without margins (the pages carry their own), asked with
    // ask, or with the print dialog when ask is empty. On a failure, where
    // names the printer or the file that failed.
    virtual Outcome Print(QWidget *parent, const QString &documentName, const Question &ask, const Paint &paint,
                          QString *where) = 0;
};

Q_DECLARE_INTERFACE(WorksheetPrinter, "org.vendrik.WorksheetPrinter/1")
