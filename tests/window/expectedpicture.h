#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

// What the two plots must show for a given state, worked out in the test
// from the wave table and the drawing rules rather than by calling the
// window's own routines. It gives two things:
// - reference images drawn with the canvas, to compare pixel for pixel;
// - checks of facts that hold whatever the line algorithm: every curve
//   sample point in its colour, nothing outside a curve's reach but frame,
//   zero line, node lines and face colour.
class ExpectedPicture
{
public:
    static constexpr int Width = 256;
    static constexpr int Height = 100;
    static constexpr int ZeroRow = 50;

    static const QRgb Red;
    static const QRgb Blue;
    static const QRgb Green;
    static const QRgb Black;

    ExpectedPicture(int phase1, int phase2, bool grid, int endType, QColor face);

    const QImage &Upper() const { return upper_; }
    const QImage &Lower() const { return lower_; }

    // Empty when the image shows the plot as it must, otherwise the first
    // pixel that is wrong and why.
    QString CheckUpperFacts(const QImage &image) const;
    QString CheckLowerFacts(const QImage &image) const;

    // Rows of a wave for plot columns 0..255: column 0 and 1 share the first
    // sample, then one sample per column, wrapping from 255 to 0.
    static std::array<int, Width> WaveRows(int phase);
    static std::array<int, Width> SumRows(int phase1, int phase2);

    // Node lines of the lower plot (W = 256), left to right.
    static std::vector<int> NodeLinesFor(int endType);

    // The phases after one step by the step rule; the wrap sets 0 or 255.
    static std::pair<int, int> StepForward(std::pair<int, int> phases);
    static std::pair<int, int> StepBackward(std::pair<int, int> phases);

private:
    struct Curve
    {
        std::array<int, Width> rows;
        QRgb colour;
    };

    static QImage Draw(const std::vector<Curve> &curves, const std::vector<int> &nodeLines, QColor face);
    static QString CheckFacts(const QImage &image, const std::vector<Curve> &curves,
                              const std::vector<int> &nodeLines, QRgb face);

    std::vector<Curve> upperCurves_;
    std::vector<Curve> lowerCurves_;
    std::vector<int> nodeLines_;
    QRgb face_;
    QImage upper_;
    QImage lower_;
};
