#pragma once

#include "lessonoptions.h"
#include "measuringpoint.h"
#include "plotfacts.h"

#include <QCoreApplication>
#include <QString>

class Experiment;

// What the two plots show now, in words for a screen reader: the end type,
// how far the waves have moved since they started, and with the grid on
// where the nodes lie, in wavelengths from the end; with the lesson strip's
// choices, what is shown and, with the envelope, where the antinodes lie;
// for the measuring point, where it stands and what it does.
class PlotDescription
{
    Q_DECLARE_TR_FUNCTIONS(PlotDescription)

public:
    static QString Upper(const Experiment &experiment, int endType, const LessonOptions &options = {});
    static QString Lower(const Experiment &experiment, int endType, bool gridOn, const LessonOptions &options = {});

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
    static QString Nodes(const PlotFacts &facts);
    static QString Antinodes(const PlotFacts &facts);
    static QString Shown(const std::vector<PlotFacts::Shown> &shown);
    static QString List(const QStringList &items);
};
