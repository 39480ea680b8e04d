#pragma once

#include "color.h"

#include <cstdint>
#include <span>

struct Point
{
    int x = 0;
    int y = 0;

    bool operator==(const Point &) const = default;
};

// A drawing surface over 32-bit pixels with exact, predictable results:
// one-pixel solid pen, lines that paint their start pixel but not their end
// pixel, rectangles with a solid or a clear brush, everything clipped.
// The pixels belong to someone else; the canvas keeps only the drawing state.
class PixelCanvas
{
public:
    enum class BrushStyle { Solid, Clear };

    // How a colour lies in one 32-bit pixel: Rgba is the bytes R, G, B, A in
    // memory (a browser's ImageData); Argb is the word 0xAARRGGBB.
    enum class Order { Rgba, Argb };

    struct Target
    {
        std::uint32_t *pixels = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0; // pixels from one row to the next
        Order order = Order::Rgba;
    };

    PixelCanvas() = default;
    explicit PixelCanvas(Target target) : target_(target) {}

    void SetTarget(Target target) { target_ = target; }

    void SetPenColor(Color color) { penColor_ = color; }
    Color PenColor() const { return penColor_; }

    // Setting a colour makes a clear brush solid again.
    void SetBrushColor(Color color);
    Color BrushColor() const { return brushColor_; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    BrushStyle Style() const { return brushStyle_; }

    void MoveTo(int x, int y) { current_ = {x, y}; }
    void LineTo(int x, int y);
    Point PenPos() const { return current_; }

    // MoveTo the first point, then LineTo each of the others.
    void Polyline(std::span<const Point> points);

    // Outline over left..right-1 x top..bottom-1; filled inside with a solid brush.
    void Rectangle(int left, int top, int right, int bottom);

    // Fills every pixel, whatever the brush.
    void Fill(Color color);

    static std::uint32_t Pack(Color color, Order order);
    static Color Unpack(std::uint32_t pixel, Order order);

private:
    void PaintLine(std::uint32_t pen, int x, int y);
    void Set(int x, int y, std::uint32_t pixel) const
    {
        if (x >= 0 && y >= 0 && x < target_.width && y < target_.height)
            target_.pixels[y * target_.stride + x] = pixel;
    }

    Target target_;
    Color penColor_ = clBlack;
    Color brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Point current_;
};
