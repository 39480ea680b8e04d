#include "worksheetpainterplugin.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

bool WorksheetPainterPlugin::Paint(QPagedPaintDevice &device, const QList<QByteArray> &pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        QSvgRenderer svg(pages[page]);
        svg.render(&painter, QRectF(0, 0, device.width(), device.height()));
    }
    return painter.end();
}
