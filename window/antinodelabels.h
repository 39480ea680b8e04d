#pragma once

#include "envelope.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class AdaptiveLayout;
class QLabel;
class QWidget;
class WavePlots;
class WorksheetPicture;

// The antinodes' labels under the lower plot, in the envelope's colour,
// shown with the envelope and the grid. Made as first needed and laid out
// in the design like the node labels, so they grow with the form.
class AntinodeLabels
{
public:
    // lowerPlotPlace is the lower plot's top-left corner in the design.
    AntinodeLabels(QWidget *form, const WavePlots &plots, QPoint lowerPlotPlace);

    // Left to right.
    const std::vector<QLabel *> &Labels() const { return labels_; }

    // Shown or hidden as the plots' envelope and the grid are now.
    void Place(bool grid, AdaptiveLayout &scaler);
    // The labels at their designed places, moved by offset.
    void AddToPicture(WorksheetPicture &picture, QPoint offset, bool grid) const;

private:
    std::vector<Envelope::Antinode> Shown(bool grid) const;
    QRect Rect(const Envelope::Antinode &antinode, const QString &text) const;

    QWidget *form_;
    const WavePlots &plots_;
    QPoint lowerPlotPlace_;
    std::vector<QLabel *> labels_;
};
