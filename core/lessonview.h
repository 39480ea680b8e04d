#pragma once

#include "lessonoptions.h"
#include "twoendschoice.h"

#include <optional>
#include <string>
#include <string_view>

class WavePlots;

// A view of the program as one short, readable text, for a link or a
// shortcut: "unterricht;ende=offen;gitter;tempo=1/10;schritt=12". Parts are
// separated by ";", each a word or word=value, in German and in ASCII so
// that an address carries them unchanged. Reading it is strict and never
// fails: an unknown, malformed, repeated or out-of-range part is left out,
// and what it would have set keeps its default.
struct LessonView
{
    bool strip = false; // the lesson strip shown
    int endType = 0;    // 0 fixed, 1 open
    bool formation = false;
    int steps = 0; // forward steps from the start (or from rest, with the formation)
    bool grid = false;
    LessonOptions options;
    int tempo = 1; // divisor: 1, 4 or 10
    std::optional<int> probe; // the measuring point's column
    bool pointers = false;    // "zeiger"
    // "Zwei Enden": "enden=fest-offen" names the left end, then the right
    // one (endType); "mode=3" its mode. Without it, "Ein Ende". Its exciter:
    // "erreger", with "frequenz=2.15" (hundredths of the fundamental, two
    // decimals) and "daempfung=15" (percent).
    std::optional<TwoEndsChoice> twoEnds;

    bool operator==(const LessonView &) const = default;

    // Text beyond this is cut off before reading: the longest view is far
    // shorter, and nothing long reaches the parts.
    static constexpr std::size_t MaxLength = 256;
    // With the exciter "schritt" counts from rest, in up to four digits: a
    // hundred round trips.
    static constexpr int ExciterSteps = 10000;

    static LessonView Parse(std::string_view text);
    // The parts that differ from the defaults, in a fixed order.
    std::string Text() const;

    // The view the plots show, with the strip, the grid and the end as the
    // shell's controls say. The strip's parts count only while it is shown;
    // without "aufbau" the steps are counted from the start, so the text
    // opens the waves where they stand, also while a hidden strip still
    // lets them form. "Zwei Enden" is the strip's too: hidden, the form is
    // "Ein Ende".
    static LessonView Shown(const WavePlots &plots, bool strip, bool grid, int endType);
};
