#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Where the plots, the groups of controls, the lesson strip, the panel of
// "Zwei Enden", the time diagram with the pointer diagram beside it and the
// exciter's resonance curve go on a screen, for both shells: a pure rule from the screen's
// size in CSS (logical) pixels, its device pixel ratio, touch or not and
// the parts shown, to rectangles, a text scale and the plots' pixel scale.
// It starts from the designer's places (generated from the .ui files), so
// at the designed size it gives them back exactly.
class FormLayout
{
public:
    enum class Kind : std::uint8_t { Plot, EndBar, Bevel, Label, WrapLabel, Button, RadioGroup, CheckBox, Slider };
    enum Part { Form = 0, Strip = 1, Diagram = 2, TwoEnds = 3, Exciter = 4, Pointers = 5 };
    // Small types: the page carries these tables.
    struct Box
    {
        std::int16_t x, y, width, height;
    };
    // One widget as the .ui file places it in its part.
    struct Designed
    {
        const char *name;
        Kind kind;
        std::int8_t part;
        std::int8_t items; // a radio group's
        Box rect;
    };

    struct Rect
    {
        double x = 0, y = 0, width = 0, height = 0;

        double Right() const { return x + width; }
        double Bottom() const { return y + height; }
        bool Overlaps(const Rect &other) const;
        bool Contains(const Rect &other) const;
        bool operator==(const Rect &) const = default;
    };

    struct Screen
    {
        double width;
        double height;
        double ratio = 1;
        bool touch = false;
        bool strip = false;
        bool diagram = false;
        // "Zwei Enden": its panel under the strip, and an end bar left of
        // each plot too.
        bool twoEnds = false;
        // "Erreger" between two ends: the resonance curve and its controls.
        bool exciter = false;
        // "Zeiger" with the time diagram: the pointer diagram beside its picture.
        bool pointers = false;
    };

    // A widget's place, or one item of a radio group (item ≥ 0).
    struct Place
    {
        const Designed *widget;
        int item;
        Rect rect;
        bool inPane; // scrolls with the pane
    };
    struct Group
    {
        std::string_view name; // its bevel's or its first control's
        Rect rect;
        bool inPane;
    };

    enum class Arrangement { Beside, Stacked };

    // A finger's target, in CSS pixels.
    static constexpr double TouchTarget = 44;

    static FormLayout For(const Screen &screen);
    // The ways of laying out a screen the rule weighs: the strip and the
    // time diagram in the controls' columns beside the plots, below the
    // form, or the plots on top. For gives one of them.
    enum class Option : std::uint8_t { Columns, Below, Stacked };
    // The screen laid out as that option, or nothing where the rule does
    // not weigh it there.
    static std::optional<FormLayout> As(const Screen &screen, Option option);

    // Every shown widget and radio item.
    std::span<const Place> Places() const { return {places.items.data(), places.count}; }
    // Groups: the plots, each bevel, the strip and its columns, the time
    // diagram's controls.
    std::span<const Group> Groups() const { return {groups.items.data(), groups.count}; }
    const Place *Find(std::string_view name, int item = -1) const;
    static std::span<const Designed> DesignedWidgets();

    Arrangement Arranged() const { return arrangement; }
    // Text and controls against the design.
    double TextScale() const { return textScale; }
    // CSS pixels per plot pixel, and whole device pixels per plot pixel
    // where that is the scale (else 0: nearest neighbour at a fraction).
    double PlotScale() const { return plotScale; }
    int BlockPixels() const { return blockPixels; }
    // The part of the screen that scrolls (empty: nothing does), and the
    // height of what it holds; places in it are given unscrolled.
    Rect Pane() const { return pane; }
    // Where a label the core places at (x, y) of the lower plot's picture
    // stands: along the plot at its scale, below it at the text's.
    Rect PlotLabel(double x, double y) const;
    double PaneContentHeight() const { return paneContent; }

    static constexpr std::size_t MaxPlaces = 80, MaxGroups = 28;

    // A list of fixed room: a layout is a plain value, and the page's
    // small layout module needs no heap.
    template <typename T, std::size_t Capacity>
    struct List
    {
        std::array<T, Capacity> items{};
        std::size_t count = 0;

        void push_back(const T &item)
        {
            if (count < Capacity)
                items[count++] = item;
        }
        T *begin() { return items.data(); }
        T *end() { return items.data() + count; }
    };

private:
    List<Place, MaxPlaces> places;
    List<Group, MaxGroups> groups;
    Arrangement arrangement = Arrangement::Beside;
    double textScale = 1;
    double plotScale = 1;
    int blockPixels = 1;
    Rect pane;
    double paneContent = 0;

    friend class FormLayoutRule;
};
