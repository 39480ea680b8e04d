#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// A widget as it stands in the design, taken before any scale, so that a
// worksheet picture stays the same at any window size.
struct PicturePart
{
    QWidget *widget;
    QRect rect;
    QFont font;
};
