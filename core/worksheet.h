#pragma once

#include "color.h"
#include "exciterchoice.h"
#include "experiment.h"
#include "pixelcanvas.h"
#include "twoendschoice.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A worksheet to print: four moments of the red and the blue wave, each
// above an empty plot with the zero line and the node lines where pupils
// draw the sum; a second page with the sums drawn. Both pages are A4 SVG
// documents made by the SVG writer from the plots' own pictures, so paper
// shows exactly the plots' pixels, as shapes. The shell gives the texts in
// the user's language and prints or saves the pages by its own means.
class Worksheet
{
public:
    static constexpr int Moments = 4;
    // An A4 page in points.
    static constexpr int PageWidth = 595;
    static constexpr int PageHeight = 842;

    struct Texts
    {
        std::string title;          // the tasks' page
        std::string task;           // what to do, under the title
        std::string solutionsTitle; // the second page
        std::array<std::string, Moments> captions; // one per moment
        std::string fontFamily;
    };

    struct Panel
    {
        int steps; // from the start, or from rest with the formation
        std::vector<Color> waves;  // the upper plot, width * height
        std::vector<Color> empty;  // the lower plot without the sum
        std::vector<Color> solved; // the lower plot with it
    };

    // From the current state, the moments spread over half a cycle; with the
    // formation, its four stages: red front halfway, at the end, reflection
    // halfway, complete.
    static std::array<int, Moments> MomentSteps(int currentSteps, bool formation);
    // In "Zwei Enden", over half a period of the mode shown.
    static std::array<int, Moments> MomentSteps(int currentSteps, int endType, const TwoEndsChoice &twoEnds);
    // With the exciter, from rest: red's front halfway, blue's halfway back,
    // after three round trips, and the steady state: after 60 round trips,
    // or more until the damping leaves under 1 % of the build-up to come.
    static std::array<int, Moments> MomentSteps(const ExciterChoice &exciter);
    static constexpr int SteadyRoundTrips = 60;

    // twoEnds: the sheet of "Zwei Enden" in that choice, with endType its right end.
    Worksheet(int endType, bool formation, int currentSteps, Color face,
              std::optional<TwoEndsChoice> twoEnds = std::nullopt);

    // The variant "Zeiger": one moment with five marked points along the
    // rope; at each, a pointer diagram with the red and the blue pointer
    // given, where pupils draw the green one. The solutions' page draws it,
    // and the sum with the green pointers at the points. The moment is the
    // current state's; the formation's when it is complete, the exciter's
    // once steady.
    static constexpr int Points = 5;
    struct PointerPanel
    {
        int column;
        std::vector<Color> task;   // the pointer diagram without green
        std::vector<Color> solved; // with it
    };
    static Worksheet Pointers(int endType, bool formation, int currentSteps, Color face,
                              std::optional<TwoEndsChoice> twoEnds = std::nullopt);
    bool PointerVariant() const { return pointerVariant_; }
    // The variant's moment is Panels()[0]: its upper plot with the points
    // marked, the lower one without and with the sum and green pointers.
    const std::array<PointerPanel, Points> &PointerPanels() const { return pointerPanels_; }
    int DiagramSize() const { return height_; }
    // The points, left to right: two to six eighths of a wavelength from
    // the reflecting end where the rope holds them (an antinode or node,
    // between, the other, between, the first), else spread evenly.
    static std::array<int, Points> PointColumns(const Experiment &experiment);

    const std::array<Panel, Moments> &Panels() const { return panels_; }
    int PlotWidth() const { return width_; }
    int PlotHeight() const { return height_; }

    // Where a moment's two plots stand on its page, in points from the
    // page's top-left corner.
    struct Place
    {
        int left;
        int upperTop;
        int lowerTop;
    };
    static Place PanelPlace(int moment);
    // The variant's: its plots, and each point's diagram's top-left corner.
    static Place PointerPlotsPlace();
    static Point DiagramPlace(int point);

    // Page 0 holds the tasks, page 1 the solutions.
    std::string Page(int page, const Texts &texts) const;

private:
    Worksheet(Color face, int endType, bool twoEnds);
    std::string PointerPage(int page, const Texts &texts) const;
    // The node labels under the lower plot, as the plots place them.
    void LabelNodes(int endType, std::optional<TwoEndsChoice> twoEnds);

    bool pointerVariant_ = false;
    std::array<PointerPanel, Points> pointerPanels_{};
    int endType_;
    bool twoEnds_ = false; // a bar at each end
    int width_ = 256;
    int height_ = 100;
    Color face_;
    std::array<Panel, Moments> panels_;
    std::vector<std::string> nodeLabels_;
    std::vector<int> nodeLabelX_;
    int nodeLabelY_ = 0;
};
