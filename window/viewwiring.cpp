#include "viewwiring.h"

#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "tform1.h"
#include "twoendswiring.h"
#include "waveplots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>

#include <utility>

ViewWiring::ViewWiring(TForm1 &form, const WavePlots &plots, LessonStripWiring &strip)
    : form_(form), plots_(plots), strip_(strip)
{
    strip.SetOnShown([this](bool shown) {
        if (!remember_)
            return;
        QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
        settings.setValue(QStringLiteral("lesson/version"), 1);
        settings.setValue(QStringLiteral("lesson/shown"), shown);
    });
}

LessonView ViewWiring::Current() const
{
    return LessonView::Shown(plots_, strip_.Shown(), form_.Gitter->isChecked(), form_.RadioGroup->ItemIndex());
}

void ViewWiring::Show(const LessonView &view)
{
    const bool remember = std::exchange(remember_, false);
    strip_.StopRun();
    form_.RadioGroup->SetItemIndex(view.endType);
    form_.Gitter->setChecked(view.grid);
    strip_.SetShown(view.strip);
    LessonStrip *strip = strip_.Strip();
    if (view.strip) {
        const LessonOptions options = view.options;
        for (auto [box, on] : {std::pair{strip->RedBox, options.red}, {strip->BlueBox, options.blue},
                               {strip->SumBox, options.sum}, {strip->BelowBox, options.wavesBelow},
                               {strip->EnvelopeBox, options.envelope}, {strip->TraceBox, options.trace}})
            box->setChecked(on);
        while (strip->Tempo() != view.tempo)
            strip->NextTempo();
        strip->FormationBox->setChecked(view.formation);
        strip->PointersBox->setChecked(view.pointers);
        strip_.TwoEnds().ShowChoice(view.twoEnds);
    }
    // Controls already as asked leave the waves where they were: from the start.
    if (form_.StepsShown() != 0 || plots_.Part() != 0)
        form_.RadioGroupClick();
    for (int step = 0; step < view.steps; ++step)
        form_.Button3Click();
    if (view.strip)
        strip_.ShowProbe(view.probe);
    remember_ = remember;
}

void ViewWiring::Copy() const
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(Current().Text()));
}

void ViewWiring::RememberLesson()
{
    // Anything but this version's own "true" is the default: hidden.
    const QSettings settings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik"));
    const bool ours = settings.value(QStringLiteral("lesson/version")).toString() == QLatin1String("1");
    const bool shown = ours && settings.value(QStringLiteral("lesson/shown")).toString() == QLatin1String("true");
    strip_.SetShown(shown);
    remember_ = true;
}
