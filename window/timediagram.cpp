#include "timediagram.h"

#include "formscaler.h"
#include "measuringpoint.h"
#include "plotdescription.h"
#include "waveplots.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <optional>

namespace {

// The slider's keys as the marker's moves; Home goes to the end, which is
// where the plots have it, on the right.
std::optional<MeasuringPoint::Move> MoveFor(const QKeyEvent &key)
{
    using Move = MeasuringPoint::Move;
    const bool quarter = key.modifiers() & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return quarter ? Move::QuarterLeft : Move::Left;
    case Qt::Key_Right:
    case Qt::Key_Up:
        return quarter ? Move::QuarterRight : Move::Right;
    case Qt::Key_PageDown:
        return Move::QuarterLeft;
    case Qt::Key_PageUp:
        return Move::QuarterRight;
    case Qt::Key_Home:
        return Move::ToEnd;
    case Qt::Key_End:
        return Move::ToFarEdge;
    default:
        return std::nullopt;
    }
}

} // namespace

TimeDiagram::TimeDiagram(WavePlots &plots, QWidget *parent) : QWidget(parent), plots_(plots)
{
    setupUi(this);
    TimePlot->ShowPicture(plots.Time());
    ProbeSlider->setMaximum(plots.Time().Width() - 1);
    // The slider's own key steps would be arithmetic of its own; the
    // marker's moves are the core's.
    ProbeSlider->installEventFilter(this);
    connect(ProbeSlider, &QSlider::valueChanged, this, [this](int column) { Move(column); });

    // Laid out at the form's scale like the form and the strip.
    new FormScaler(this);
}

void TimeDiagram::Move(int column)
{
    if (onMoved_)
        onMoved_(column);
}

bool TimeDiagram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ProbeSlider && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (const auto move = MoveFor(*key)) {
            Move(plots_.ProbeMoved(ProbeSlider->value(), *move));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TimeDiagram::Show()
{
    TimePlot->update();
    const std::optional<int> probe = plots_.Probe();
    if (!probe)
        return;
    {
        const QSignalBlocker quiet(ProbeSlider);
        ProbeSlider->setValue(*probe);
    }
    const MeasuringPoint::Place place = plots_.PlaceOf(*probe);
    const MeasuringPoint::Swing swing = plots_.ProbeSwing();
    ProbePlace->setText(PlotDescription::ProbePlace(place));
    ProbeMotion->setText(PlotDescription::ProbeMotion(swing));
    // A new description tells a screen reader that the point's motion
    // changed; with the pointers, what they show there follows.
    QString description = PlotDescription::Time(place, swing);
    if (plots_.PointersOn()) {
        const QString pointers = PlotDescription::Pointers(
            PlotFacts::Pointers::Of(plots_.CurrentExperiment(), *probe, plots_.Part()));
        if (!pointers.isEmpty())
            description += QLatin1Char(' ') + pointers + QLatin1Char('.');
    }
    TimePlot->setAccessibleDescription(description);
    ProbeSlider->setAccessibleDescription(ProbePlace->text());
}
