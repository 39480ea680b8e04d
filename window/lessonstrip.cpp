#include "lessonstrip.h"

#include "formscaler.h"
#include "keyhooks.h"
#include "slowmotion.h"

#include <QShortcut>

LessonStrip::LessonStrip(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    connect(RunButton, &QPushButton::clicked, this, [this] {
        if (onRun_)
            onRun_();
    });
    TempoGroup->SetOnClick([this] {
        if (onTempo_)
            onTempo_();
    });
    for (QCheckBox *box : {RedBox, BlueBox, SumBox, BelowBox, EnvelopeBox, TraceBox})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (onOptions_)
                onOptions_();
        });
    connect(FormationBox, &QCheckBox::toggled, this, [this] {
        if (onFormation_)
            onFormation_();
    });
    connect(ProbeBox, &QCheckBox::toggled, this, [this] {
        if (onProbe_)
            onProbe_();
    });
    connect(TwoEndsBox, &QCheckBox::toggled, this, [this] {
        if (onTwoEnds_)
            onTwoEnds_();
    });
    connect(ExciterBox, &QCheckBox::toggled, this, [this] {
        if (onExciter_)
            onExciter_();
    });

    // Return and Enter press the button and switch the boxes, as on the form.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             RunButton, FormationBox, RedBox, BlueBox, SumBox, BelowBox, EnvelopeBox, TraceBox, ProbeBox, TwoEndsBox,
             ExciterBox}) {
        auto *keys = new KeyHooks(button, {Qt::Key_Return, Qt::Key_Enter});
        keys->SetOnKeyDown([button] { button->click(); });
    }

    // The keys wherever the focus is in the window, but only while the strip
    // is shown: a shortcut of a hidden widget does not fire.
    const auto shortcut = [this](Qt::Key key, auto action) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    shortcut(Qt::Key_L, [this] { RunButton->click(); });
    shortcut(Qt::Key_T, [this] { NextTempo(); });
    shortcut(Qt::Key_R, [this] { RedBox->click(); });
    shortcut(Qt::Key_B, [this] { BlueBox->click(); });
    shortcut(Qt::Key_S, [this] { SumBox->click(); });
    shortcut(Qt::Key_U, [this] { BelowBox->click(); });
    shortcut(Qt::Key_H, [this] { EnvelopeBox->click(); });
    shortcut(Qt::Key_P, [this] { TraceBox->click(); });
    shortcut(Qt::Key_A, [this] { FormationBox->click(); });
    shortcut(Qt::Key_M, [this] { ProbeBox->click(); });
    shortcut(Qt::Key_Z, [this] { TwoEndsBox->click(); });
    // Only while the box is shown, in "Zwei Enden".
    auto *exciter = new QShortcut(QKeySequence(Qt::Key_E), ExciterBox);
    exciter->setAutoRepeat(false);
    connect(exciter, &QShortcut::activated, this, [this] { ExciterBox->click(); });

    // The strip is laid out at the form's scale like the form itself.
    new FormScaler(this);
}

LessonOptions LessonStrip::Options() const
{
    return {RedBox->isChecked(),   BlueBox->isChecked(),     SumBox->isChecked(),
            BelowBox->isChecked(), EnvelopeBox->isChecked(), TraceBox->isChecked()};
}

int LessonStrip::Tempo() const
{
    const int index = TempoGroup->ItemIndex();
    return index >= 0 && index < int(SlowMotion::Divisors.size()) ? SlowMotion::Divisors[index] : 1;
}

void LessonStrip::NextTempo()
{
    TempoGroup->SetItemIndex((TempoGroup->ItemIndex() + 1) % int(SlowMotion::Divisors.size()));
}

void LessonStrip::ShowRunning(bool running)
{
    const QString text = running ? tr("Anhalten") : tr("Laufen lassen");
    RunButton->setText(text);
    RunButton->setAccessibleName(text);
}
