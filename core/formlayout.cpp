#include "formlayout.h"

#include "formlayoutdata.h"

#include <algorithm>
#include <cmath>

// Small code on purpose: the page loads this rule before anything else, so
// fixed arrays over the generated tables, and no sorting or containers
// beyond the two lists it gives.
namespace {

using Kind = FormLayout::Kind;
using Designed = FormLayout::Designed;
using Rect = FormLayout::Rect;
using Group = FormLayoutData::Group;
using FormLayoutData::Widgets;

constexpr int PlotWidth = 256;
constexpr int Picture = FormLayoutData::PictureHeight;
constexpr auto Plot1 = Widgets[FormLayoutData::Plot1].rect;
constexpr auto Plot2 = Widgets[FormLayoutData::Plot2].rect;
constexpr auto FirstGroup = FormLayoutData::FormGroups[0].box;
constexpr auto SecondGroup = FormLayoutData::FormGroups[1].box;

// The designed form's margins and gaps.
constexpr int Left = Plot1.x;
constexpr int Top = Plot1.y;
constexpr int PlotGap = Plot2.y - (Plot1.y + Picture);
constexpr int PicturesBottom = Plot2.y + Picture;
constexpr int BlockBottom = [] {
    int bottom = PicturesBottom;
    for (int i : FormLayoutData::PlotBlock)
        if (Widgets[i].kind == Kind::Label && Widgets[i].rect.y >= PicturesBottom)
            bottom = std::max(bottom, Widgets[i].rect.y + Widgets[i].rect.height);
    return bottom;
}();
constexpr int LabelRow = BlockBottom - PicturesBottom;
constexpr int Bottom = FormLayoutData::PartSizes[0][1] - BlockBottom;
constexpr int EndBarOf(int part)
{
    for (int i : FormLayoutData::PlotBlock)
        if (Widgets[i].kind == Kind::EndBar && Widgets[i].part == part)
            return Widgets[i].rect.width;
    return 0;
}
constexpr int EndBar = EndBarOf(FormLayout::Form);
// "Zwei Enden" has a bar left of each plot too, in the form's left margin.
constexpr int LeftBar = EndBarOf(FormLayout::TwoEnds);
constexpr int ColumnGap = FirstGroup.x - (Plot1.x + PlotWidth + EndBar);
constexpr int Right = FormLayoutData::PartSizes[0][0] - (FirstGroup.x + FirstGroup.width);
constexpr int ColumnTop = FirstGroup.y;
constexpr int GroupGap = SecondGroup.y - (FirstGroup.y + FirstGroup.height);
constexpr int DiagramAbovePlot = FormLayoutData::PartSizes[2][1] - Picture;
constexpr int MaxItems = 16;
// The pointer diagram stands this far right of the time diagram's picture.
constexpr int PointerGap = Widgets[FormLayoutData::PointerPlot].rect.x;

struct Style
{
    double t;
    bool touch;
    // A finger's target with a device pixel to spare, so that rounding
    // edges to device pixels never takes it below.
    double target;
};

bool IsControl(Kind kind)
{
    return kind == Kind::Button || kind == Kind::CheckBox || kind == Kind::Slider || kind == Kind::RadioGroup;
}

const Designed &Member(const Group &g, int i)
{
    return Widgets[FormLayoutData::Members[g.first + i]];
}

// A group's space round its controls; a finger's layout keeps little of it.
struct Pads
{
    double left, right, top, bottom;
};

Pads PadsOf(const Group &g, const Style &s)
{
    auto pad = [&](int designed) { return (s.touch ? std::min(designed, 4) : designed) * s.t; };
    return {pad(g.inner.x - g.box.x), pad(g.box.x + g.box.width - g.inner.x - g.inner.width), pad(g.inner.y - g.box.y),
            pad(g.box.y + g.box.height - g.inner.y - g.inner.height)};
}

double Target(double size, const Style &s)
{
    return s.touch ? std::max(size, s.target) : size;
}

// A radio group's items side by side, where a finger's layout has room.
double ItemsBesideWidth(const Designed &m, const Style &s)
{
    const double item = Target((m.rect.width - FormLayoutData::ItemLeft - 2) * s.t, s);
    return (FormLayoutData::ItemLeft + 2) * s.t + m.items * item;
}

// The narrowest width that keeps every control at its text's width and a
// finger's size.
double Need(const Group &g, const Style &s)
{
    const Pads pads = PadsOf(g, s);
    double need = g.inner.width * s.t;
    for (int i = 0; i < g.count; ++i) {
        const Designed &m = Member(g, i);
        if (IsControl(m.kind))
            need = std::max(need, g.inner.width * Target(m.rect.width * s.t, s) / m.rect.width);
    }
    return pads.left + need + pads.right;
}

// The strip's frame round its columns; a finger's layout keeps less of it.
double StripInset(const Style &s)
{
    return (s.touch ? 4 : Left) * s.t;
}

struct Sink
{
    void add(const Designed &w, int item, Rect r) const
    {
        if (places)
            places->push_back({&w, item, {x + r.x, y + r.y, r.width, r.height}, inPane});
    }
    FormLayout::List<FormLayout::Place, FormLayout::MaxPlaces> *places;
    double x, y;
    bool inPane;
};

// A group across the given width: places stretched across it, sizes at the
// text scale, each control grown to a finger's size on a touch screen, and
// whatever stands under a control moved down below it. Gives its height.
double Band(const Group &g, double width, const Style &s, const Sink &sink)
{
    const Pads pads = PadsOf(g, s);
    const double stretch = (width - pads.left - pads.right) / g.inner.width;
    Rect done[MaxItems];
    double height = 0;
    for (int i = 0; i < g.count; ++i) {
        const Designed &m = Member(g, i);
        const double left = pads.left + (m.rect.x - g.inner.x) * stretch;
        Rect r{left, pads.top + (m.rect.y - g.inner.y) * s.t, (m.rect.width) * stretch, m.rect.height * s.t};
        if (m.kind == Kind::Label || m.kind == Kind::Plot) {
            r.width = m.rect.width * s.t;
        } else if (IsControl(m.kind) && m.kind != Kind::RadioGroup) {
            r.width = Target(r.width, s);
            r.height = Target(r.height, s);
        }
        const bool beside = m.kind == Kind::RadioGroup && s.touch && r.width >= ItemsBesideWidth(m, s);
        const double caption = FormLayoutData::CaptionHeight * s.t, itemHeight = Target(FormLayoutData::ItemHeight * s.t, s);
        // As the radio group lays out its items: equal rows under the caption.
        const int designedRow = m.items ? (m.rect.height - FormLayoutData::CaptionHeight - FormLayoutData::BottomMargin) / m.items : 0;
        const double row = beside ? 0 : s.touch ? std::max(designedRow * s.t, itemHeight) : designedRow * s.t;
        if (m.kind == Kind::RadioGroup && s.touch)
            r.height = caption + (beside ? itemHeight : m.items * row) + FormLayoutData::BottomMargin * s.t;
        for (int k = 0; k < i; ++k) {
            const Designed &o = Member(g, k);
            // Side by side where they only meet.
            if (done[k].x < r.Right() - 1e-6 && r.x < done[k].Right() - 1e-6) {
                // The designed group at one scale keeps its places, where a
                // label may touch a button by a pixel; stretched, nothing meets.
                const double gap = (m.rect.y - (o.rect.y + o.rect.height)) * s.t;
                const bool uniform = std::abs(stretch - s.t) < 1e-9;
                r.y = std::max(r.y, done[k].Bottom() + (s.touch ? std::max(gap, 2.0) : uniform ? gap : std::max(gap, 0.0)));
            }
        }
        done[i] = r;
        height = std::max(height, r.Bottom());
        sink.add(m, -1, r);
        const double itemLeft = FormLayoutData::ItemLeft * s.t;
        const double item = (r.width - itemLeft - 2 * s.t) / std::max(int(m.items), 1);
        const double offset = s.touch ? (row - itemHeight) / 2 : ((designedRow - FormLayoutData::ItemHeight) / 2) * s.t;
        for (int k = 0; k < m.items; ++k)
            sink.add(m, k,
                     beside ? Rect{r.x + itemLeft + k * item, r.y + caption, item, itemHeight}
                            : Rect{r.x + itemLeft, r.y + caption + k * row + offset, r.width - itemLeft - 2 * s.t, itemHeight});
    }
    height += pads.bottom;
    if (g.frame >= 0) {
        // A bevel keeps its designed distance to the edges of what it is in.
        const FormLayout::Box b = Widgets[g.frame].rect, box = g.box;
        const double fl = (b.x - box.x) * s.t, fr = (box.x + box.width - b.x - b.width) * s.t;
        const double ft = (b.y - box.y) * s.t, fb = (box.y + box.height - b.y - b.height) * s.t;
        sink.add(Widgets[g.frame], -1, {fl, ft, width - fl - fr, height - ft - fb});
    }
    return height;
}

struct Items
{
    const Group *group[MaxItems];
    int count = 0;

    void Add(const Group *g) { group[count++] = g; }
};

struct Output
{
    FormLayout::List<FormLayout::Place, FormLayout::MaxPlaces> *places;
    FormLayout::List<FormLayout::Group, FormLayout::MaxGroups> *groups;
    bool inPane;
};

// Groups in rows across a width, top down: as many side by side as their
// needs fit, each row sharing out the rest; the strip's rows in its frame.
// Gives the bottom.
double Flow(const Items &items, int from, int to, double x, double y, double width, const Style &s, const Output *out)
{
    const double gap = GroupGap * s.t;
    double top = y;
    auto group = [&](std::string_view name, Rect r) {
        if (out)
            out->groups->push_back({name, r, out->inPane});
    };
    for (int i = from; i < to;) {
        const int part = items.group[i]->part;
        int end = i;
        while (end < to && items.group[end]->part == part)
            ++end;
        const bool framed = part == FormLayout::Strip || part == FormLayout::TwoEnds;
        const int frame = part == FormLayout::Strip ? FormLayoutData::StripFrame : FormLayoutData::TwoEndsFrame;
        const double inset = framed ? StripInset(s) : 0, frameTop = top, room = width - 2 * inset;
        if (framed)
            top += 6 * s.t;
        for (int k = i; k < end;) {
            double sum = Need(*items.group[k], s);
            int next = k + 1;
            while (next < end && sum + gap + Need(*items.group[next], s) <= room)
                sum += gap + Need(*items.group[next++], s);
            const double needs = sum - (next - k - 1) * gap, spare = std::max(room - sum, 0.0);
            double at = x + inset, rowHeight = 0;
            for (int q = k; q < next; ++q) {
                const double w = Need(*items.group[q], s) * (1 + spare / needs);
                const double h = Band(*items.group[q], w, s, {out ? out->places : nullptr, at, top, out && out->inPane});
                rowHeight = std::max(rowHeight, h);
                group(items.group[q]->name, {at, top, w, h});
                at += w + gap;
            }
            top += rowHeight + gap;
            k = next;
        }
        top -= gap;
        if (framed) {
            top += 6 * s.t;
            if (out)
                out->places->push_back({&Widgets[frame], -1, {x, frameTop, width, top - frameTop}, out->inPane});
            group(part == FormLayout::Strip ? "strip" : "twoEnds", {x, frameTop, width, top - frameTop});
        }
        top += gap;
        i = end;
    }
    return to > from ? top - gap : y;
}

bool Framed(const Group *g)
{
    return g->part == FormLayout::Strip || g->part == FormLayout::TwoEnds;
}

double NeedOfAll(const Items &items, const Style &s)
{
    double need = 0;
    for (int i = 0; i < items.count; ++i)
        need = std::max(need, Need(*items.group[i], s) + (Framed(items.group[i]) ? 2 * StripInset(s) : 0));
    return need;
}

// The strip has one frame, and so has the panel: no column may start within one.
bool InsideStrip(const Items &items, int at)
{
    return at > 0 && at < items.count && Framed(items.group[at]) && items.group[at - 1]->part == items.group[at]->part;
}

// Beside the controls: the column width, where the columns part (up to
// three), whether the one column scrolls, the parts as bands below.
struct Beside
{
    double plotScale = 0;
    bool scrolls = false;
    double width = 0;
    int splits = 0;
    int split[2] = {0, 0};
    bool bands = false;
};

} // namespace

bool FormLayout::Rect::Overlaps(const Rect &o) const
{
    constexpr double slack = 1e-6;
    return x < o.Right() - slack && o.x < Right() - slack && y < o.Bottom() - slack && o.y < Bottom() - slack;
}

bool FormLayout::Rect::Contains(const Rect &o) const
{
    constexpr double slack = 1e-6;
    return x <= o.x + slack && o.Right() <= Right() + slack && y <= o.y + slack && o.Bottom() <= Bottom() + slack;
}

std::span<const FormLayout::Designed> FormLayout::DesignedWidgets()
{
    return Widgets;
}

const FormLayout::Place *FormLayout::Find(std::string_view name, int item) const
{
    for (const Place &p : Places())
        if (p.widget->name == name && p.item == item)
            return &p;
    return nullptr;
}

FormLayout::Rect FormLayout::PlotLabel(double x, double y) const
{
    const Place *lower = Find(Widgets[FormLayoutData::Plot2].name);
    if (!lower)
        return {};
    const Rect plot = lower->rect;
    return {plot.x + x * plotScale, y >= Picture ? plot.Bottom() + (y - Picture) * textScale : plot.y + y * plotScale, 0, 0};
}

// The rule itself; a class only so that it may fill a FormLayout.
class FormLayoutRule
{
public:
    FormLayoutRule(const FormLayout::Screen &screen, std::optional<FormLayout::Option> only);
    FormLayout result;
    // False where the option asked for is not one the rule weighs here.
    bool weighed = true;

private:
    double BandsHeight(bool bands, const Output *out, double x, double top, double width) const;
    bool BandsFitAcross() const;
    double PlotScaleBeside(double columnsWidth, double bandsHeight) const;
    double TimeScale(double width, double p) const;
    double TimeHeight(double q) const;
    // The time diagram's scale where the pointer diagram shares the width
    // with its picture, and the heads' height at the scale q.
    double PairScale(double q, double width) const;
    double HeadsHeight(double q, double width) const;
    // The pictures heading the columns: the time diagram, the resonance curve.
    int Heads() const { return (screen.diagram ? 1 : 0) + (screen.exciter ? 1 : 0); }
    Beside BestBeside(const Items &column, bool bands) const;
    int BlockPixels(double p, bool stacked) const;
    double Shown(double p, bool stacked) const;
    double Snapped(double p, bool stacked);
    void BuildBeside(const Beside &b, const Items &column);
    void BuildStacked(const Items &all);
    void PlacePlots(double x, double y, double p, double gap);
    void PlaceTime(double x, double top, double q, bool inPane, int caption, int plot);
    // The shown pictures under one another from the top; gives the bottom.
    double PlaceHeads(double x, double top, double q, bool inPane, double gap, double width);
    // The pointer diagram right of the time diagram's picture, level with it.
    void PlacePointers();
    void Round();
    // A widget shown with another part takes the place of one of its form's.
    void StandIns();
    bool PartShown(int part) const;
    // The parts below the form as bands, top down.
    int BandParts(const Group *parts[4]) const;
    // The plots with their end bars, in plot pixels, and the form's margin
    // left of them, in the design's: a left end bar takes part of it.
    double BlockWidth() const { return PlotWidth + EndBar + (screen.twoEnds ? LeftBar : 0); }
    double LeftMargin() const { return Left - (screen.twoEnds ? LeftBar : 0); }
    double LeftBarWidth() const { return screen.twoEnds ? LeftBar : 0; }
    // The plots' scale across the screen, on top: the pictures within the
    // margins, a left end bar in the one at the left where it fits, and the
    // bars in view however the plots' place is rounded.
    double AcrossScale(double margin) const
    {
        return std::min((screen.width - 2 * margin) / (PlotWidth + EndBar),
                        (screen.width - 1 / screen.ratio) / BlockWidth());
    }

    FormLayout::Screen screen;
    Style style{1, false, FormLayout::TouchTarget};
    double plainScale = 0;
    // The designed form as one block, on whole CSS pixels, its inside at
    // the exact factor as before.
    bool shrunk = false;
};

FormLayoutRule::FormLayoutRule(const FormLayout::Screen &s, std::optional<FormLayout::Option> only) : screen(s)
{
    screen.width = std::max(screen.width, 1.0);
    screen.height = std::max(screen.height, 1.0);
    screen.ratio = screen.ratio > 0 ? screen.ratio : 1;
    screen.diagram = screen.diagram && screen.strip;
    screen.twoEnds = screen.twoEnds && screen.strip;
    screen.exciter = screen.exciter && screen.twoEnds;
    screen.pointers = screen.pointers && screen.diagram;
    const double designedWidth = FormLayoutData::PartSizes[0][0];
    const double designedHeight = FormLayoutData::PartSizes[0][1] + (screen.strip ? FormLayoutData::PartSizes[1][1] : 0)
                                  + (screen.diagram ? FormLayoutData::PartSizes[2][1] : 0)
                                  + (screen.twoEnds ? FormLayoutData::PartSizes[3][1] : 0)
                                  + (screen.exciter ? FormLayoutData::PartSizes[4][1] : 0);
    // The designed form as one block would fill the screen at this scale.
    const double fill = std::min(screen.width / designedWidth, screen.height / designedHeight);
    // Text and controls grow with a large screen, by half as much as the
    // plain form would as one block, whatever is shown; a mouse's form may
    // shrink with a small one, a finger's never below what it can read and hit.
    const double grown =
        std::max(1.0, std::min(screen.width / designedWidth, screen.height / FormLayoutData::PartSizes[0][1]) / 2);
    // The panel of "Zwei Enden" and the exciter's make no text smaller: the
    // rule arranges them round the form's text as it is with one end.
    const double textFill =
        screen.twoEnds
            ? std::min(screen.width / designedWidth,
                       screen.height / (designedHeight - FormLayoutData::PartSizes[3][1]
                                        - (screen.exciter ? FormLayoutData::PartSizes[4][1] : 0)))
            : fill;
    style = {screen.touch ? std::max(grown, 1.3) : (textFill < 1 ? std::max(textFill, 0.5) : grown), screen.touch,
             FormLayout::TouchTarget + 1 / screen.ratio};

    if (screen.strip)
        plainScale = FormLayout::For({screen.width, screen.height, screen.ratio, screen.touch}).PlotScale();
    Items form, all;
    for (const Group &g : FormLayoutData::FormGroups) {
        form.Add(&g);
        all.Add(&g);
    }
    if (screen.strip)
        for (const Group &g : FormLayoutData::StripGroups)
            all.Add(&g);
    if (screen.twoEnds)
        for (const Group &g : FormLayoutData::TwoEndsGroups)
            all.Add(&g);
    if (screen.diagram)
        for (const Group &g : FormLayoutData::ProbeGroups)
            all.Add(&g);
    if (screen.exciter)
        for (const Group &g : FormLayoutData::ExciterGroups)
            all.Add(&g);

    // Upright: the plots across the top. A shown strip or diagram makes the
    // designed form taller, so it takes a taller screen to turn. The
    // resonance curve does so only in a mouse's window: a phone held upright
    // turns with it as without it.
    const double turnHeight =
        designedHeight - (screen.touch && screen.exciter ? FormLayoutData::PartSizes[4][1] : 0);
    const bool upright = screen.height > screen.width * std::max(1.0, 1.1 * turnHeight / designedWidth);
    // Upright is a phone's or a tablet's way, and their users' fingers': a
    // finger's sizes there, whatever points.
    if (upright && !screen.touch) {
        screen.touch = true;
        style = {std::max(grown, 1.3), true, FormLayout::TouchTarget + 1 / screen.ratio};
    }
    // A mouse's window smaller than the designed form shows it smaller as
    // one block, as designed, while its text stays readable.
    if (!screen.touch && !upright && fill < 1 && fill >= 0.5 && !screen.twoEnds) {
        weighed = !only;
        shrunk = true;
        BuildBeside({fill, false, NeedOfAll(form, style), 0, {0, 0}, screen.strip}, form);
        PlacePointers();
        StandIns();
        result.textScale = style.t;
        return;
    }
    const Beside columns = upright ? Beside{} : BestBeside(all, false);
    const Beside below = upright || !screen.strip ? Beside{} : BestBeside(form, true);
    // Below the form where they fit across the screen and leave the
    // controls beside the plots without scrolling, and that keeps the
    // plots as large, or nearly so where the controls would scroll
    // otherwise, as at the designed size: as large as shown, on whole
    // device pixels or not.
    const bool belowBest = screen.strip && !upright && !below.scrolls && BandsFitAcross()
                           && (below.plotScale >= columns.plotScale
                               || (columns.scrolls && Shown(below.plotScale, false) >= 0.9 * Shown(columns.plotScale, false)));
    const Beside &best = belowBest ? below : columns;
    // Too narrow for plots beside the controls: they go on top, where they
    // are larger there.
    const double t = style.t;
    const double onTop = std::min(AcrossScale(4 * t),
                                  (screen.height * 0.65 - (4 + LabelRow + Left) * t) / (2 * Picture));
    const bool narrow = best.plotScale * PlotWidth < 0.25 * screen.width;
    using Option = FormLayout::Option;
    const Option chosen = upright || (narrow && onTop > best.plotScale) ? Option::Stacked
                          : belowBest                                   ? Option::Below
                                                                        : Option::Columns;
    const Option option = only.value_or(chosen);
    // Upright, the plots always go on top; on a landscape screen, only where
    // they would be narrow beside the controls.
    weighed = option == Option::Stacked ? upright || narrow : !upright && (option == Option::Columns || screen.strip);
    if (!weighed)
        return;
    if (option == Option::Stacked)
        BuildStacked(all);
    else
        BuildBeside(option == Option::Below ? below : columns, option == Option::Below ? form : all);
    PlacePointers();
    StandIns();
    Round();
}

bool FormLayoutRule::PartShown(int part) const
{
    switch (part) {
    case FormLayout::Strip:
        return screen.strip;
    case FormLayout::Diagram:
        return screen.diagram;
    case FormLayout::TwoEnds:
        return screen.twoEnds;
    case FormLayout::Exciter:
        return screen.exciter;
    default:
        return true;
    }
}

void FormLayoutRule::StandIns()
{
    for (const auto [widget, of] : FormLayoutData::InsteadOf)
        if (PartShown(Widgets[widget].part))
            for (FormLayout::Place &p : result.places)
                if (p.widget == &Widgets[of])
                    p.widget = &Widgets[widget];
}

int FormLayoutRule::BandParts(const Group *parts[4]) const
{
    int count = 0;
    parts[count++] = FormLayoutData::StripWhole;
    if (screen.twoEnds)
        parts[count++] = FormLayoutData::TwoEndsWhole;
    if (screen.diagram)
        parts[count++] = FormLayoutData::DiagramWhole;
    if (screen.exciter)
        parts[count++] = FormLayoutData::ExciterWhole;
    return count;
}

// The strip, the panel and the time diagram as the designed parts below the form.
double FormLayoutRule::BandsHeight(bool bands, const Output *out, double x, double top, double width) const
{
    double height = 0;
    const Group *parts[4];
    const int count = BandParts(parts);
    for (int i = 0; bands && i < count; ++i) {
        // The panel's height is reckoned at its narrowest, where its radio
        // items stand one under the other: laid out across the form, which
        // may be narrower than the screen, it is never taller.
        const bool least = !out && parts[i] == FormLayoutData::TwoEndsWhole;
        const double w = least ? Need(*parts[i], style) : std::max(width, Need(*parts[i], style));
        const double h = Band(*parts[i], w, style, {out ? out->places : nullptr, x, top + height, false});
        if (out)
            out->groups->push_back({parts[i]->name, {x, top + height, w, h}, false});
        height += h;
    }
    return height;
}

bool FormLayoutRule::BandsFitAcross() const
{
    const Group *parts[4];
    const int count = BandParts(parts);
    for (int i = 0; i < count; ++i)
        if (Need(*parts[i], style) > screen.width + 1e-9)
            return false;
    return true;
}

double FormLayoutRule::PlotScaleBeside(double columnsWidth, double bandsHeight) const
{
    const double t = style.t;
    const double wide = (screen.width - (LeftMargin() + ColumnGap + Right) * t - columnsWidth) / BlockWidth();
    const double room = screen.height - bandsHeight - (Top + LabelRow + Bottom + Left) * t;
    return std::min(wide, room / (2 * Picture));
}

// The time diagram across a width, no larger than the plots: in whole
// device pixels where that keeps nine tenths of it.
double FormLayoutRule::TimeScale(double width, double p) const
{
    const double q = std::min(p, width / PlotWidth);
    const double whole = std::floor(q * screen.ratio + 1e-9) / screen.ratio;
    return whole > 0 && whole >= 0.9 * q ? whole : q;
}

// Its caption, its picture and the gap below.
double FormLayoutRule::TimeHeight(double q) const
{
    return DiagramAbovePlot * style.t + Picture * q + GroupGap * style.t;
}

double FormLayoutRule::PairScale(double q, double width) const
{
    if (!screen.pointers)
        return q;
    return TimeScale((width - PointerGap * style.t) * PlotWidth / (PlotWidth + Picture), q);
}

double FormLayoutRule::HeadsHeight(double q, double width) const
{
    return (screen.diagram ? TimeHeight(PairScale(q, width)) : 0) + (screen.exciter ? TimeHeight(q) : 0);
}

// The column width and parting that give the plots the most room: without
// scrolling where that costs them at most a tenth, else one column that
// scrolls.
Beside FormLayoutRule::BestBeside(const Items &column, bool bands) const
{
    const double t = style.t, gap = GroupGap * t;
    const double bandsHeight = BandsHeight(bands, nullptr, 0, 0, screen.width);
    const double height = screen.height - bandsHeight - (ColumnTop + Bottom) * t;
    // The time diagram, where it is no band, heads the controls' columns,
    // so that the plots keep their room.
    const bool timeInColumns = Heads() > 0 && !bands;
    const double least = NeedOfAll(column, style);
    Beside scrolling{PlotScaleBeside(least, bandsHeight), true, least, 0, {0, 0}, bands};
    Beside fitting;
    const int n = column.count;
    for (double w = least; w <= std::max(least, screen.width * 0.6); w += std::max(4.0, screen.width / 200)) {
        for (int a = 0; a < n; ++a) {
            for (int b = a; b < n; ++b) {
                // a == 0: one column; b == a: two.
                const int splits = a == 0 ? 0 : b == a ? 1 : 2;
                if ((a == 0 && b > 0) || (splits == 2 && b <= a) || (splits > 0 && InsideStrip(column, a))
                    || (splits > 1 && InsideStrip(column, b)))
                    continue;
                const double columnsWidth = (splits + 1) * w + splits * gap;
                const Beside candidate{PlotScaleBeside(columnsWidth, bandsHeight), false, w, splits, {a, b}, bands};
                if (candidate.plotScale <= fitting.plotScale)
                    continue;
                const int parts[] = {0, splits > 0 ? a : n, splits > 1 ? b : n, n};
                const double below =
                    timeInColumns ? HeadsHeight(TimeScale(columnsWidth, candidate.plotScale), columnsWidth) : 0;
                bool fits = true;
                for (int k = 0; k <= splits && fits; ++k)
                    fits = Flow(column, parts[k], parts[k + 1], 0, 0, w, style, nullptr) <= height - below;
                if (fits)
                    fitting = candidate;
            }
        }
    }
    return fitting.plotScale >= 0.9 * scrolling.plotScale ? fitting : scrolling;
}

// Whole device pixels per plot pixel where they still give the plots their
// share of the screen, and with the strip shown at least nine tenths of
// their plain size; else the fraction itself.
int FormLayoutRule::BlockPixels(double p, bool stacked) const
{
    const int k = int(std::floor(p * screen.ratio + 1e-9));
    const double whole = k / screen.ratio;
    const bool small = std::min(screen.width, screen.height) < 600;
    const bool reaches = stacked ? whole * PlotWidth >= 0.9 * screen.width
                         : screen.touch && small ? 2 * whole * Picture >= 0.75 * screen.height
                                                 : whole * PlotWidth >= 0.6 * screen.width;
    return k >= 1 && ((reaches && whole >= 0.9 * plainScale) || whole == p) ? k : 0;
}

// The plots' scale as they are shown.
double FormLayoutRule::Shown(double p, bool stacked) const
{
    const int k = BlockPixels(p, stacked);
    return k ? k / screen.ratio : p;
}

double FormLayoutRule::Snapped(double p, bool stacked)
{
    result.blockPixels = BlockPixels(p, stacked);
    result.plotScale = Shown(p, stacked);
    return result.plotScale;
}

void FormLayoutRule::PlacePlots(double x, double y, double p, double gap)
{
    // Each picture from a device pixel, at its exact scale, so that its blocks
    // are the same everywhere; the end bar right against it.
    auto snap = [r = screen.ratio, exact = shrunk](double v) { return exact ? v : std::round(v * r) / r; };
    x = snap(x);
    y = snap(y);
    const double t = style.t, picture = Picture * p, y2 = snap(y + picture + gap);
    for (int i : FormLayoutData::PlotBlock) {
        const Designed &w = Widgets[i];
        if (w.part == FormLayout::TwoEnds && !screen.twoEnds)
            continue;
        const bool upper = w.rect.y < Plot2.y;
        const double plotY = upper ? y : y2;
        Rect r{x + (w.rect.x - Left) * p, plotY, w.rect.width * p, picture};
        if (w.kind == Kind::Label)
            // A node label: where the core puts it along the plot, at the text's size.
            r = {r.x, w.rect.y >= PicturesBottom ? y2 + picture + (w.rect.y - PicturesBottom) * t
                                                 : plotY + (w.rect.y - (upper ? Plot1.y : Plot2.y)) * p,
                 w.rect.width * t, w.rect.height * t};
        result.places.push_back({&w, -1, r, false});
    }
    result.groups.push_back(
        {"plots", {x - LeftBarWidth() * p, y, BlockWidth() * p, y2 + picture + LabelRow * t - y}, false});
}

// The time diagram's caption and picture, the picture from a device pixel.
void FormLayoutRule::PlaceTime(double x, double top, double q, bool inPane, int captionIndex, int plotIndex)
{
    auto snap = [r = screen.ratio](double v) { return std::round(v * r) / r; };
    x = snap(x);
    top = snap(top);
    const double t = style.t;
    const Designed &caption = Widgets[captionIndex], &plot = Widgets[plotIndex];
    result.places.push_back(
        {&caption, -1, {x, top, std::min(caption.rect.width * t, PlotWidth * q), caption.rect.height * t}, inPane});
    result.places.push_back(
        {&plot, -1, {x, snap(top + (plot.rect.y - caption.rect.y) * t), PlotWidth * q, Picture * q}, inPane});
}

double FormLayoutRule::PlaceHeads(double x, double top, double q, bool inPane, double gap, double width)
{
    const double height = DiagramAbovePlot * style.t + Picture * q + gap;
    if (screen.diagram) {
        const double time = PairScale(q, width);
        PlaceTime(x, top, time, inPane, FormLayoutData::TimeCaption, FormLayoutData::TimePlot);
        top += DiagramAbovePlot * style.t + Picture * time + gap;
    }
    if (screen.exciter) {
        PlaceTime(x, top, q, inPane, FormLayoutData::ResonanceCaption, FormLayoutData::ResonancePlot);
        top += height;
    }
    return top;
}

void FormLayoutRule::BuildBeside(const Beside &b, const Items &column)
{
    const double t = style.t, gap = GroupGap * t;
    result.arrangement = FormLayout::Arrangement::Beside;
    const double bandsHeight = BandsHeight(b.bands, nullptr, 0, 0, screen.width);
    const bool timeInColumns = Heads() > 0 && !b.bands;
    const double columnsWidth = (b.splits + 1) * b.width + b.splits * gap;
    const double p = Snapped(b.plotScale, false);
    // What the snapped plots leave is shared out round the form.
    const double used = (LeftMargin() + ColumnGap + Right) * t + BlockWidth() * p + columnsWidth;
    const double x = std::max(0.0, shrunk ? std::round((screen.width - used) / 2) : (screen.width - used) / 2);
    const double room = screen.height - bandsHeight, picture = Picture * p;
    const double fixed = (Top + LabelRow + Bottom) * t + 2 * picture;
    const double plotGap = std::clamp(room - fixed, Left * t, PlotGap * t);
    // The room the plots leave in height, shared out above and below.
    const double top = std::max(0.0, shrunk ? std::round((room - fixed - plotGap) / 2) : (room - fixed - plotGap) / 2);
    PlacePlots(x + LeftMargin() * t + LeftBarWidth() * p, top + Top * t, p, plotGap);

    const Output out{&result.places, &result.groups, b.scrolls};
    double at = x + (LeftMargin() + ColumnGap) * t + BlockWidth() * p;
    // A column that scrolls leaves room beside it, which the diagram takes.
    const double timeWidth = b.scrolls ? std::max(columnsWidth, screen.width - at - Right * t) : columnsWidth;
    const double q = timeInColumns ? TimeScale(timeWidth, p) : 0;
    const double timeHeight = timeInColumns ? HeadsHeight(q, timeWidth) : 0;
    const int parts[] = {0, b.splits > 0 ? b.split[0] : column.count, b.splits > 1 ? b.split[1] : column.count,
                         column.count};
    // The columns move down with the plots where they still fit above the bands.
    double columnTop = top;
    for (int k = 0; k <= b.splits; ++k)
        if (top + timeHeight + Flow(column, parts[k], parts[k + 1], 0, ColumnTop * t, b.width, style, nullptr) + Bottom * t
            > room)
            columnTop = 0;
    if (timeInColumns)
        PlaceHeads(at, columnTop + ColumnTop * t, q, b.scrolls, GroupGap * t, timeWidth);
    for (int k = 0; k <= b.splits; ++k) {
        const double bottom =
            Flow(column, parts[k], parts[k + 1], at, columnTop + ColumnTop * t + timeHeight, b.width, style, &out);
        if (b.scrolls) {
            double plotsRight = 0;
            for (const FormLayout::Place &place : result.places)
                plotsRight = std::max(plotsRight, place.inPane ? 0.0 : place.rect.Right());
            // On a device pixel, so that no rounded edge beside it reaches in.
            const double left =
                std::ceil(std::max(at - ColumnGap * t, plotsRight) * screen.ratio - 1e-9) / screen.ratio;
            result.pane = {left, 0, screen.width - left, room};
            result.paneContent = bottom + Bottom * t;
        }
        at += b.width + gap;
    }
    BandsHeight(b.bands, &out, x, top + fixed + plotGap, used);
}

void FormLayoutRule::PlacePointers()
{
    if (!screen.pointers)
        return;
    FormLayout::Place *time = nullptr, *caption = nullptr;
    for (FormLayout::Place &p : result.places) {
        time = p.widget == &Widgets[FormLayoutData::TimePlot] ? &p : time;
        caption = p.widget == &Widgets[FormLayoutData::TimeCaption] ? &p : caption;
    }
    if (!time || !caption)
        return;
    const double t = style.t, gap = PointerGap * t, r = screen.ratio;
    const double margin = (result.arrangement == FormLayout::Arrangement::Stacked ? 4 : Right) * t;
    // The pair reaches up to what stands right of the picture (the point's
    // controls in a band), else to the screen's margin.
    auto reach = [&](double top, double bottom, double from) {
        double right = screen.width - margin;
        for (const FormLayout::Place &p : result.places)
            if (&p != time && &p != caption && p.inPane == time->inPane && p.rect.x >= from - 1e-9
                && p.rect.y < bottom - 1e-9 && top < p.rect.Bottom() - 1e-9)
                right = std::min(right, p.rect.x - gap);
        return right;
    };
    const double room = reach(time->rect.y, time->rect.Bottom(), time->rect.Right()) - time->rect.x;
    double q = time->rect.width / PlotWidth;
    if (room < (PlotWidth + Picture) * q + gap) {
        // Where there is not room across, the time diagram shares its width.
        q = std::min(q, (room - gap) / (PlotWidth + Picture));
        const double whole = std::floor(q * r + 1e-9) / r;
        q = whole > 0 && whole >= 0.9 * q ? whole : q;
        if (q <= 0)
            return;
        time->rect.width = PlotWidth * q;
        time->rect.height = Picture * q;
        caption->rect.width = std::min(caption->rect.width, PlotWidth * q);
    }
    const double x = shrunk ? time->rect.Right() + gap : std::floor((time->rect.Right() + gap) * r + 1e-9) / r;
    const Designed &plot = Widgets[FormLayoutData::PointerPlot], &title = Widgets[FormLayoutData::PointerCaption];
    const double titleRight = reach(caption->rect.y, caption->rect.Bottom(), x);
    const Rect picture{x, time->rect.y, Picture * q, Picture * q};
    const Rect above{x, caption->rect.y, std::max(std::min(title.rect.width * t, titleRight - x), picture.width),
                     caption->rect.height};
    result.places.push_back({&title, -1, above, time->inPane});
    result.places.push_back({&plot, -1, picture, time->inPane});
    result.groups.push_back({"pointerDiagram",
                             {x, above.y, std::max(above.width, picture.width), picture.Bottom() - above.y},
                             time->inPane});
}

void FormLayoutRule::BuildStacked(const Items &all)
{
    const double t = style.t;
    result.arrangement = FormLayout::Arrangement::Stacked;
    const double margin = 4 * t, gap = Left * t;
    // Across the width; on a squat screen no more than 65 % of its height.
    const double fromWidth = AcrossScale(margin);
    const double fromHeight = (screen.height * 0.65 - margin - (LabelRow + Left) * t) / (2 * Picture);
    const double p = Snapped(std::max(std::min(fromWidth, fromHeight), 0.05), true), picture = Picture * p;
    const double x = (screen.width - BlockWidth() * p) / 2 + LeftBarWidth() * p;
    const double paneTop = margin + 2 * picture + gap + LabelRow * t + gap / 2;
    double top = paneTop + gap / 2;
    PlacePlots(x, margin, p, gap);
    // The time diagram scrolls with the controls.
    top = PlaceHeads(x, top, p, true, gap, screen.width - margin - x);
    const double width = std::max(screen.width - 2 * margin, NeedOfAll(all, style));
    const Output out{&result.places, &result.groups, true};
    const double content = Flow(all, 0, all.count, margin, top, width, style, &out) + margin - paneTop;
    if (content > screen.height - paneTop) {
        result.pane = {0, paneTop, screen.width, screen.height - paneTop};
        result.paneContent = content;
    } else {
        for (FormLayout::Place &place : result.places)
            place.inPane = false;
        for (FormLayout::Group &group : result.groups)
            group.inPane = false;
    }
}

// Edges on whole device pixels, so that neighbours still meet and a whole
// block scale starts its blocks on one.
void FormLayoutRule::Round()
{
    const double r = screen.ratio;
    // Two edges that meet, reckoned along different sums, may differ in the
    // last bits right at a half pixel: a hair's bias rounds both alike.
    auto snap = [r](double v) { return std::round(v * r + 1e-7) / r; };
    auto round = [&](Rect &rect) {
        const double right = snap(rect.Right()), bottom = snap(rect.Bottom());
        rect.x = snap(rect.x);
        rect.y = snap(rect.y);
        rect.width = right - rect.x;
        rect.height = bottom - rect.y;
    };
    for (FormLayout::Place &p : result.places)
        if (p.widget->kind != Kind::Plot && p.widget->kind != Kind::EndBar)
            round(p.rect);
    for (FormLayout::Group &g : result.groups)
        round(g.rect);
    result.paneContent = snap(result.paneContent);
    result.textScale = style.t;
}

FormLayout FormLayout::For(const Screen &screen)
{
    return FormLayoutRule(screen, std::nullopt).result;
}

std::optional<FormLayout> FormLayout::As(const Screen &screen, Option option)
{
    const FormLayoutRule rule(screen, option);
    return rule.weighed ? std::optional(rule.result) : std::nullopt;
}
