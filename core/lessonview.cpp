#include "lessonview.h"

#include "eigenmode.h"
#include "endtype.h"
#include "exciterchoice.h"
#include "formation.h"
#include "slowmotion.h"
#include "twoends.h"
#include "waveplots.h"
#include "wavetable.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// A whole number of at most so many digits as it is written: no sign, no
// leading zero.
std::optional<int> Number(std::string_view text, std::size_t digits = 3)
{
    if (text.empty() || text.size() > digits || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A frequency in hundredths, written with '.' and always two decimals: "2.00".
std::optional<int> Hundredths(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || text.size() != point + 3)
        return std::nullopt;
    const auto whole = Number(text.substr(0, point), 2);
    const std::string_view decimals = text.substr(point + 1);
    if (!whole || decimals[0] < '0' || decimals[0] > '9' || decimals[1] < '0' || decimals[1] > '9')
        return std::nullopt;
    return *whole * 100 + (decimals[0] - '0') * 10 + (decimals[1] - '0');
}

std::string HundredthsText(int hundredths)
{
    const std::string decimals = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + '.' + (decimals.size() < 2 ? "0" : "") + decimals;
}

std::optional<bool> OnOff(std::string_view text)
{
    if (text == "an")
        return true;
    if (text == "aus")
        return false;
    return std::nullopt;
}

// The parts by name, with the value after "=" or nothing. A name given more
// than once is no clear choice, so it is left out entirely.
std::map<std::string_view, std::optional<std::string_view>> Parts(std::string_view text)
{
    std::map<std::string_view, std::optional<std::string_view>> parts;
    std::map<std::string_view, int> seen;
    if (text.size() > LessonView::MaxLength) {
        // Only whole parts: what the cut splits is dropped.
        text = text.substr(0, LessonView::MaxLength);
        const std::size_t last = text.rfind(';');
        text = last == std::string_view::npos ? std::string_view() : text.substr(0, last);
    }
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (part.empty())
            continue;
        const std::size_t equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = part.substr(equals + 1);
        if (++seen[name] == 1)
            parts[name] = value;
        else
            parts.erase(name);
    }
    return parts;
}

std::optional<int> EndNamed(std::string_view name)
{
    if (name == "fest")
        return EndType::Fixed;
    if (name == "offen")
        return EndType::Open;
    return std::nullopt;
}

std::string EndName(int endType)
{
    return endType == EndType::Open ? "offen" : "fest";
}

struct Box
{
    const char *name;
    bool LessonOptions::*field;
};

// The boxes shown by default are written "=aus" when off, the others bare when on.
constexpr std::array<Box, 6> Boxes{{{"rot", &LessonOptions::red},
                                    {"blau", &LessonOptions::blue},
                                    {"summe", &LessonOptions::sum},
                                    {"unten", &LessonOptions::wavesBelow},
                                    {"einhuellende", &LessonOptions::envelope},
                                    {"spur", &LessonOptions::trace}}};

} // namespace

LessonView LessonView::Parse(std::string_view text)
{
    LessonView view;
    const auto parts = Parts(text);
    const auto flag = [&parts](std::string_view name) {
        const auto part = parts.find(name);
        return part != parts.end() && !part->second;
    };
    const auto value = [&parts](std::string_view name) -> std::optional<std::string_view> {
        const auto part = parts.find(name);
        return part != parts.end() ? part->second : std::nullopt;
    };

    view.strip = flag("unterricht");
    view.grid = flag("gitter");
    view.formation = flag("aufbau");
    view.pointers = flag("zeiger");
    if (const auto end = value("ende"); end && EndNamed(*end))
        view.endType = *EndNamed(*end);
    if (const auto ends = value("enden")) {
        const std::size_t dash = ends->find('-');
        const auto left = EndNamed(ends->substr(0, dash));
        const auto right = dash == std::string_view::npos ? std::nullopt : EndNamed(ends->substr(dash + 1));
        if (left && right) {
            view.twoEnds = TwoEndsChoice{*left, 1};
            view.endType = *right;
        }
    }
    if (const auto mode = value("mode"); view.twoEnds && mode && Number(*mode) && *Number(*mode) >= 1
                                          && *Number(*mode) <= Eigenmode::MaxMode)
        view.twoEnds->mode = *Number(*mode);
    // "Erreger": its frequency and damping count only with it, each in its
    // range for the ends in effect (the driven left end is fixed).
    if (view.twoEnds && flag("erreger")) {
        ExciterChoice exciter;
        const bool equalEnds = view.endType == EndType::Fixed;
        if (const auto frequency = value("frequenz"); frequency && Hundredths(*frequency)
                                                      && *Hundredths(*frequency) >= ExciterChoice::MinFrequency
                                                      && *Hundredths(*frequency) <= ExciterChoice::MaxFrequency(equalEnds))
            exciter.frequency = *Hundredths(*frequency);
        if (const auto damping = value("daempfung"); damping && Number(*damping)
                                                     && *Number(*damping) >= ExciterChoice::MinDamping
                                                     && *Number(*damping) <= ExciterChoice::MaxDamping)
            exciter.damping = *Number(*damping);
        view.twoEnds->exciter = exciter;
    }
    // "Zwei Enden" has no formation; its cycle is the fundamental's period,
    // and the exciter counts its steps from rest.
    if (view.twoEnds)
        view.formation = false;
    const bool driven = view.twoEnds && view.twoEnds->exciter;
    const int stepLimit = driven          ? ExciterSteps
                          : view.formation ? Formation::CountedSteps
                          : view.twoEnds ? TwoEnds::CycleStepsOf(Eigenmode(view.twoEnds->leftEnd, view.endType, 1))
                                         : WaveModel::CycleSteps;
    if (const auto step = value("schritt")) {
        if (const auto steps = Number(*step, driven ? 4 : 3); steps && *steps < stepLimit)
            view.steps = *steps;
    }
    for (const Box &box : Boxes) {
        const bool shownByDefault = LessonOptions{}.*box.field;
        if (shownByDefault) {
            if (const auto setting = value(box.name); setting && OnOff(*setting))
                view.options.*box.field = *OnOff(*setting);
        } else {
            view.options.*box.field = flag(box.name);
        }
    }
    if (const auto tempo = value("tempo")) {
        for (const int divisor : SlowMotion::Divisors) {
            if (*tempo == (divisor == 1 ? std::string("1") : "1/" + std::to_string(divisor)))
                view.tempo = divisor;
        }
    }
    if (const auto probe = value("messpunkt"); probe && Number(*probe) && *Number(*probe) < WaveTable::Columns)
        view.probe = *Number(*probe);
    return view;
}

std::string LessonView::Text() const
{
    std::string text;
    const auto add = [&text](const std::string &part) {
        if (!text.empty())
            text += ';';
        text += part;
    };
    if (strip)
        add("unterricht");
    if (twoEnds) {
        add("enden=" + EndName(twoEnds->leftEnd) + "-" + EndName(endType));
        if (twoEnds->mode != 1)
            add("mode=" + std::to_string(twoEnds->mode));
        if (const auto &exciter = twoEnds->exciter) {
            add("erreger");
            if (exciter->frequency != ExciterChoice::DefaultFrequency)
                add("frequenz=" + HundredthsText(exciter->frequency));
            if (exciter->damping != ExciterChoice::DefaultDamping)
                add("daempfung=" + std::to_string(exciter->damping));
        }
    } else if (endType == EndType::Open) {
        add("ende=offen");
    }
    if (formation)
        add("aufbau");
    if (steps != 0)
        add("schritt=" + std::to_string(steps));
    if (grid)
        add("gitter");
    for (const Box &box : Boxes) {
        const bool shownByDefault = LessonOptions{}.*box.field;
        const bool on = options.*box.field;
        if (on != shownByDefault)
            add(shownByDefault ? std::string(box.name) + "=aus" : std::string(box.name));
    }
    if (pointers)
        add("zeiger");
    if (tempo != 1)
        add("tempo=1/" + std::to_string(tempo));
    if (probe)
        add("messpunkt=" + std::to_string(*probe));
    return text;
}

LessonView LessonView::Shown(const WavePlots &plots, bool strip, bool grid, int endType)
{
    LessonView view;
    view.strip = strip;
    view.endType = endType == EndType::Open ? EndType::Open : EndType::Fixed;
    view.grid = grid;
    if (strip) {
        view.options = plots.Options();
        view.tempo = plots.Tempo();
        view.twoEnds = plots.TwoEndsChosen();
        // The exciter's rope starts at rest, but it is no "Aufbau".
        view.formation = plots.FormationOn() && !view.twoEnds;
        view.probe = plots.Probe();
        view.pointers = plots.PointersOn();
    }
    // A slow run between two states counts the one it left; the exciter's
    // steps since rest as far as a view can say them, its last step beyond.
    if (strip && plots.Exciter())
        view.steps = std::min(plots.FormationSteps(), ExciterSteps - 1);
    else
        view.steps = view.formation ? plots.FormationSteps() : plots.CurrentExperiment().StepsInCycle();
    return view;
}
