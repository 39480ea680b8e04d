#pragma once

#include <QCoreApplication>
#include <QString>

class WaveModel;
struct PlotFacts;

// What the two plots show now, in words for a screen reader: the end type,
// how far the waves have moved since they started, and with the grid on
// where the nodes lie, in wavelengths from the end.
class PlotDescription
{
    Q_DECLARE_TR_FUNCTIONS(PlotDescription)

public:
    static QString Upper(const WaveModel &model, int endType);
    static QString Lower(const WaveModel &model, int endType, bool gridOn);

private:
    static QString EndTypeName(int endType);
    static QString Progress(const PlotFacts &facts);
    static QString Nodes(const PlotFacts &facts);
};
