#pragma once

#include "eigenmode.h"
#include "lessonoptions.h"
#include "measuringpoint.h"
#include "plotfacts.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

class Experiment;

// What the two plots show now, in words for a screen reader: the end type
// (in "Zwei Enden" both ends and the mode),
// how far the waves have moved since they started, and with the grid on
// where the nodes lie, in wavelengths from the end; with the lesson strip's
// choices, what is shown and, with the envelope, where the antinodes lie;
// for the measuring point, where it stands and what it does.
class PlotDescription
{
    Q_DECLARE_TR_FUNCTIONS(PlotDescription)

public:
    // mode: the rope's mode in "Zwei Enden", none in "Ein Ende"; exciter:
    // "Erreger" driving the rope between them, which the mode waits for.
    static QString Upper(const Experiment &experiment, int endType, const LessonOptions &options = {},
                         const std::optional<Eigenmode> &mode = std::nullopt,
                         const std::optional<PlotFacts::Exciter> &exciter = std::nullopt);
    static QString Lower(const Experiment &experiment, int endType, bool gridOn, const LessonOptions &options = {},
                         const std::optional<Eigenmode> &mode = std::nullopt,
                         const std::optional<PlotFacts::Exciter> &exciter = std::nullopt);
    // "Erreger bei f = 2,00 · f₁, Dämpfung 15 %: keine Eigenfrequenz".
    static QString Driven(const PlotFacts::Exciter &exciter);
    // "Amplitude bei 45 % des Endwerts".
    static QString AmplitudeShare(const PlotFacts::Exciter &exciter);
    // The resonance curve in one sentence: the exciter and where the
    // amplitude has come.
    static QString Resonance(const PlotFacts::Exciter &exciter);
    // "Grundschwingung", "1. Oberschwingung", ...
    static QString ModeName(const Eigenmode &mode);
    // The name with its numbers: "2. Oberschwingung: f₃ = 3 · f₁, L = 3 · λ/2".
    static QString ModeWithNumbers(const Eigenmode &mode);
    // "Zwei Enden, links fest, rechts offen".
    static QString EndsName(const Eigenmode &mode);

    // The point's place in wavelengths from the end: "3λ/4 vom Ende" on a
    // quarter, else to a hundredth, "0,62 λ vom Ende".
    static QString ProbePlace(const MeasuringPoint::Place &place);
    // What the point does over the last cycle, as the time diagram shows it.
    static QString ProbeMotion(const MeasuringPoint::Swing &swing);
    // The time diagram in one sentence.
    static QString Time(const MeasuringPoint::Place &place, const MeasuringPoint::Swing &swing);

private:
    static QString EndTypeName(int endType);
    static QString Progress(const PlotFacts &facts);
    static QString DrivenProgress(const PlotFacts &facts, const PlotFacts::Exciter &exciter);
    static QString Nodes(const PlotFacts &facts);
    static QString Antinodes(const PlotFacts &facts);
    static QString Shown(const std::vector<PlotFacts::Shown> &shown);
    static QString List(const QStringList &items);
};
