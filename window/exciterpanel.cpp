#include "exciterpanel.h"

#include "eigenmode.h"
#include "formscaler.h"
#include "keyhooks.h"
#include "waveplots.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>

ExciterPanel::ExciterPanel(WavePlots &plots, QWidget *parent) : QWidget(parent), plots_(plots)
{
    setupUi(this);
    ResonancePlot->ShowPicture(plots.Resonance());
    // The labels stand over the curve and go with it at any size.
    ResonancePlot->installEventFilter(this);
    for (QSlider *slider : {FrequencySlider, DampingSlider})
        connect(slider, &QSlider::valueChanged, this, [this] { Chosen(); });
    connect(FastBox, &QCheckBox::toggled, this, [this] {
        if (onFast_)
            onFast_();
    });
    auto *keys = new KeyHooks(FastBox, {Qt::Key_Return, Qt::Key_Enter});
    keys->SetOnKeyDown([this] { FastBox->click(); });

    // Wherever the focus is in the window, while the panel is shown.
    const auto shortcut = [this](QKeySequence key, auto action) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_N), [this] { StepEigenfrequency(true); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_N), [this] { StepEigenfrequency(false); });
    shortcut(QKeySequence(Qt::Key_V), [this] { FastBox->click(); });

    ShowTexts();
    // Laid out at the form's scale like the form itself.
    new FormScaler(this);
}

ExciterChoice ExciterPanel::Choice() const
{
    return {FrequencySlider->value(), DampingSlider->value()};
}

void ExciterPanel::Show(ExciterChoice choice, bool equalEnds)
{
    equalEnds_ = equalEnds;
    choice = choice.Clamped(equalEnds);
    {
        const QSignalBlocker quietFrequency(FrequencySlider), quietDamping(DampingSlider);
        FrequencySlider->setMaximum(ExciterChoice::MaxFrequency(equalEnds));
        FrequencySlider->setValue(choice.frequency);
        DampingSlider->setValue(choice.damping);
    }
    ShowTexts();
}

void ExciterPanel::StepEigenfrequency(bool up)
{
    FrequencySlider->setValue(ExciterChoice::NextEigenfrequency(FrequencySlider->value(), equalEnds_, up));
}

void ExciterPanel::Chosen()
{
    ShowTexts();
    if (onChoice_)
        onChoice_();
}

void ExciterPanel::ShowTexts()
{
    //: The decimal separator in the exciter's frequency, "f = 2,00 · f₁".
    const QByteArray decimal = tr(",").toUtf8();
    const int damping = DampingSlider->value();
    FrequencyText->setText(QString::fromStdString(ExciterChoice::FrequencyText(
        FrequencySlider->value(), equalEnds_, decimal.isEmpty() ? ',' : decimal.front())));
    FrequencySlider->setAccessibleDescription(FrequencyText->text());
    DampingCaption->setText(tr("Dämpfung: %1 %").arg(damping));
    DampingSlider->setAccessibleDescription(DampingCaption->text());
    // The stroke is the damping's share of one wave, so that the steady
    // wave at resonance is as tall as the sum of two.
    StrokeText->setText(tr("Hub: %1 % der Welle").arg(damping));
}

void ExciterPanel::PlacePeakLabels()
{
    const std::vector<ResonanceCurve::Peak> peaks = Peaks();
    while (peakLabels_.size() < peaks.size()) {
        auto *label = new QLabel(ResonancePlot);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        peakLabels_.push_back(label);
    }
    const PlotPicture &picture = plots_.Resonance();
    const double across = double(ResonancePlot->width()) / picture.Width();
    const double down = double(ResonancePlot->height()) / picture.Height();
    for (std::size_t i = 0; i < peakLabels_.size(); ++i) {
        QLabel *label = peakLabels_[i];
        if (i >= peaks.size()) {
            label->hide();
            continue;
        }
        label->setFont(FrequencyCaption->font());
        label->setText(PeakText(peaks[i].n));
        label->setGeometry(QRect(QPoint(int(peaks[i].place.x * across + 0.5), int(peaks[i].place.y * down + 0.5)),
                                 label->fontMetrics().size(0, label->text())));
        label->show();
    }
}

std::vector<ResonanceCurve::Peak> ExciterPanel::Peaks() const
{
    return plots_.ResonancePeaks(QFontMetrics(font()).size(0, PeakText(Eigenmode::MaxMode)).width());
}

QString ExciterPanel::PeakText(int n)
{
    // Only the first names n, as an axis does: the peaks stand close on a small curve.
    return n == 1 ? tr("n = %1").arg(n) : QString::number(n);
}

bool ExciterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ResonancePlot && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        PlacePeakLabels();
    return QWidget::eventFilter(watched, event);
}
