#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

// The plots as the window shows them, for a worksheet or a slide: pictures,
// bars and text labels on the face colour, at the form's design size, where
// one unit is one pixel of the plots. Enlarged copies use nearest neighbour,
// so each pixel becomes a sharp square; the SVG draws the same pixels as
// vector shapes in their exact colours, and the labels as text.
class WorksheetPicture
{
public:
    struct Label
    {
        QRect rect;
        QString text;
        QFont font;
        QColor color;
    };

    // dpi is the logical resolution the labels' point sizes are meant for.
    WorksheetPicture(QSize size, const QColor &face, int dpi);

    void AddImage(QPoint topLeft, const QImage &image);
    void AddBar(const QRect &rect, const QColor &color);
    void AddLabel(const Label &label);

    QSize Size() const { return size_; }
    QColor Face() const { return face_; }

    // The picture with every pixel enlarged to scale x scale, at scale times
    // the resolution, so that it prints at the same size.
    QImage Image(int scale = 1) const;

    // The picture as an SVG document whose user units are design pixels.
    QByteArray Svg() const;

private:
    struct Placed
    {
        QPoint topLeft;
        QImage image;
    };
    struct Bar
    {
        QRect rect;
        QColor color;
    };

    QSize size_;
    QColor face_;
    int dpi_;
    std::vector<Placed> images_;
    std::vector<Bar> bars_;
    std::vector<Label> labels_;
};
