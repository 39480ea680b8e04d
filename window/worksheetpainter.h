#pragma once

#include <QList>
#include <QtPlugin>

class QByteArray;
class QPagedPaintDevice;

// What the page module (pages/) gives the window: the worksheet's SVG pages
// drawn onto a PDF or a printer. Rendering SVG needs Qt SVG, so it is a module
// of its own, loaded at the first PDF or print, and a start does not load it.
class WorksheetPainter
{
public:
    virtual ~WorksheetPainter() = default;

    // Each page's SVG over a whole page of the device, one after the other.
    // False when the device would not take them.
    virtual bool Paint(QPagedPaintDevice &device, const QList<QByteArray> &pages) = 0;
};

Q_DECLARE_INTERFACE(WorksheetPainter, "org.vendrik.WorksheetPainter/1")
