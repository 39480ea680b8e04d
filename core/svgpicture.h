#pragma once

#include "color.h"
#include "pixelcanvas.h"

#include <string>
#include <vector>

// The worksheet picture as an SVG document: the plots' pixels as shapes in
// their exact colours (one path per colour, made of whole-pixel rectangles),
// the end bars, and the labels as text. User units are design pixels; the
// printed size follows the resolution the labels were set for.
class SvgPicture
{
public:
    struct Rect
    {
        int x, y, width, height;
    };

    struct Label
    {
        double x;
        double baseline;
        std::string text; // UTF-8
        std::string fontFamily;
        double pixelSize;
        bool bold;
        Color color;
    };

    SvgPicture(int width, int height, Color face, int dpi);

    // Pixels row by row, width * height of them.
    void AddImage(Point topLeft, int width, int height, std::vector<Color> pixels);
    void AddBar(Rect rect, Color color);
    void AddLabel(Label label);

    std::string Text() const;

private:
    struct Image
    {
        Point topLeft;
        int width, height;
        std::vector<Color> pixels;
    };
    struct Bar
    {
        Rect rect;
        Color color;
    };

    int width_;
    int height_;
    Color face_;
    int dpi_;
    std::vector<Image> images_;
    std::vector<Bar> bars_;
    std::vector<Label> labels_;
};
