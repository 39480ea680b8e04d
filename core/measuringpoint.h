#pragma once

#include <string>
#include <string_view>
#include <vector>

// One point of the rope, followed through time: where it stands, how the
// keys move it, where a pointer's place snaps to, and what the point does.
class MeasuringPoint
{
public:
    // A pointer this close to a node or antinode line means that line.
    static constexpr int SnapDistance = 3;

    // The column a pointer at column means: inside the plot, and on a line
    // if one is near.
    static int Placed(int column, const std::vector<int> &lines, int plotWidth);

    enum class Move { Left, Right, QuarterLeft, QuarterRight, ToEnd, ToFarEdge };
    // One column, a quarter wavelength, or all the way to the end (right)
    // or the far edge (left); never off the plot. The plot holds so many
    // quarter wavelengths: two wavelengths with one end.
    static constexpr int OneEndQuarters = 8;
    static int Moved(int column, Move move, int plotWidth, int quartersInPlot = OneEndQuarters);

    // The distance from the end in wavelengths, as the node labels count:
    // whole quarters where it is one, else hundredths, rounded.
    struct Place
    {
        bool onQuarter;
        int quarters;
        int hundredths;

        bool operator==(const Place &) const = default;
    };
    static Place PlaceOf(int column, int plotWidth, int quartersInPlot = OneEndQuarters);
    // The place as the point's texts write it, in UTF-8: on a quarter as the
    // labels do ("3λ/4"), else the hundredths as a decimal with the
    // language's separator ("0,62 λ", "0.62 λ").
    static std::string DistanceText(const Place &place, std::string_view decimalSeparator);

    // What the point does over the last cycle, against the largest swing
    // the standing wave has anywhere.
    enum class Motion { NotReached, Node, Antinode, Share };
    struct Swing
    {
        Motion motion;
        int percent; // of the largest swing, rounded

        bool operator==(const Swing &) const = default;
    };
    // A node swings at most this share, an antinode at least that one.
    static constexpr int NodePercent = 10;
    static constexpr int AntinodePercent = 90;
    // Not reached: no wave has come to the point yet. Not settled: the last
    // cycle still holds part of the formation, so it is neither node nor
    // antinode yet, only a share.
    static Swing SwingOf(int swing, int largestSwing, bool reached, bool settled);
};
