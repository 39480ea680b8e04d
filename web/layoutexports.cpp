// The layout rule as the page calls it: a module of its own, small enough to
// compile at once, so that the page's first frame is laid out by the same
// rule as every later one, before the main module has loaded.
#include "formlayout.h"

#include <array>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

FormLayout last;
// Numbers handed to the page, as vendrik_layout describes them.
std::array<double, 10 + FormLayout::MaxPlaces * 7 + 20> numbers;
std::array<char, 1024> names;

} // namespace

// The widgets' names in the order vendrik_layout numbers them, parted by
// zero bytes.
EXPORT(vendrik_layout_names) const char *LayoutNames()
{
    std::size_t at = 0;
    for (const FormLayout::Designed &w : FormLayout::DesignedWidgets())
        for (const char *c = w.name; at + 1 < names.size(); ++c) {
            names[at++] = *c;
            if (!*c)
                break;
        }
    return names.data();
}

// The layout for a screen in CSS pixels: text scale, plot scale, whole
// device pixels per plot pixel (0: a fraction), upright (1) or not, the
// pane that scrolls (x, y, width, height) and its content's height, the
// count of places; then per place the widget's number, the radio item
// (-1: the widget), x, y, width, height and whether it scrolls; then the
// rectangles of the strip, the time diagram, the panel of "Zwei Enden", the
// exciter's and the pointer diagram as parts (zero where they are not one).
// A call without the last arguments gives them as 0.
EXPORT(vendrik_layout) const double *Layout(double width, double height, double ratio, int touch, int strip, int diagram,
                                            int twoEnds, int exciter, int pointers)
{
    last = FormLayout::For(
        {width, height, ratio, touch != 0, strip != 0, diagram != 0, twoEnds != 0, exciter != 0, pointers != 0});
    const FormLayout::Rect pane = last.Pane();
    std::size_t at = 0;
    for (const double n : {last.TextScale(), last.PlotScale(), double(last.BlockPixels()),
                           last.Arranged() == FormLayout::Arrangement::Stacked ? 1.0 : 0.0, pane.x, pane.y, pane.width,
                           pane.height, last.PaneContentHeight(), double(last.Places().size())})
        numbers[at++] = n;
    for (const FormLayout::Place &p : last.Places())
        for (const double n : {double(p.widget - FormLayout::DesignedWidgets().data()), double(p.item), p.rect.x, p.rect.y,
                               p.rect.width, p.rect.height, p.inPane ? 1.0 : 0.0})
            numbers[at++] = n;
    for (const std::string_view part : {"strip", "timeDiagram", "twoEnds", "exciter", "pointerDiagram"}) {
        FormLayout::Rect r;
        for (const FormLayout::Group &g : last.Groups())
            if (g.name == part)
                r = g.rect;
        for (const double n : {r.x, r.y, r.width, r.height})
            numbers[at++] = n;
    }
    return numbers.data();
}

// Where a label the core places at (x, y) under the lower plot stands in
// the last layout: x, then y.
EXPORT(vendrik_layout_label) const double *LayoutLabel(double x, double y)
{
    const FormLayout::Rect r = last.PlotLabel(x, y);
    numbers[0] = r.x;
    numbers[1] = r.y;
    return numbers.data();
}
