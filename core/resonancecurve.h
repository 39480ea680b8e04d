#pragma once

#include "color.h"
#include "exciterchoice.h"
#include "pixelcanvas.h"
#include "plotpicture.h"

#include <array>
#include <optional>
#include <vector>

// "Resonanzkurve": the rope's steady largest swing against the exciter's
// frequency over the slider's range, for the ends and the damping, with the
// frequency now and the amplitude the rope has now. The values are the
// driven rope's own; the picture has the plots' pixel rules.
class ResonanceCurve
{
public:
    // The time diagram's size.
    static constexpr int Width = 256;
    static constexpr int Height = 100;
    // Twice a wave's amplitude, the steady swing at an eigenfrequency, is
    // drawn at PeakRow, under room for the labels; zero on the bottom line.
    static constexpr int LabelHeight = 13;
    static constexpr int PeakRow = 16;
    static constexpr int ZeroRow = Height - 1;
    static constexpr Color CurveColor = clGreen;

    // Each eigenfrequency's label "n = 1", "n = 2", ...: its top left, just
    // above its peak and centred on it, so that neighbours never meet where
    // the last one is kept inside the plot.
    struct Peak
    {
        Point place;
        int n;

        bool operator==(const Peak &) const = default;
    };

    // midY: the plots' zero line, which gives a wave's amplitude.
    explicit ResonanceCurve(int midY);

    // Column c stands for Min + (Max − Min) · c / 255 hundredths of f1, and a
    // frequency for the nearest column.
    static int ColumnOf(int frequency, bool equalEnds);
    static double FrequencyAt(int column, bool equalEnds);
    // The curve at each column: the largest steady swing of any frequency
    // (in hundredths) the column stands for, so that a narrow peak keeps its
    // height. Worked out once per ends and damping.
    using Values = std::array<double, Width>;
    const Values &ValuesFor(int rightEnd, int damping) const;
    // The steady largest swing at one frequency: where the amplitude now
    // settles, on or under its column's value.
    double ValueAt(int rightEnd, const ExciterChoice &exciter) const;
    // The row an amplitude (pixels) is drawn at.
    int RowOf(double amplitude) const;

    // textWidth keeps a label inside the plot.
    std::vector<Peak> Peaks(int rightEnd, int damping, int textWidth = 0) const;

    // Frame, curve, the frequency as a dotted line and a 5 × 5 point for the
    // amplitude now.
    void Draw(PlotPicture &picture, Color face, int rightEnd, const ExciterChoice &exciter,
              double amplitudeNow) const;

private:
    struct Known
    {
        int rightEnd;
        int damping;
        Values values;
    };

    int midY_;
    double peak_;
    mutable std::optional<Known> known_;
};
