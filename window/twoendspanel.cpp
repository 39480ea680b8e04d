#include "twoendspanel.h"

#include "endtype.h"
#include "formscaler.h"
#include "keyhooks.h"

#include <QShortcut>

TwoEndsPanel::TwoEndsPanel(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    // The left end bars stand in the form, beside the plots.
    if (parent)
        for (QWidget *bar : {LeftPanel1, LeftPanel2})
            bar->setParent(parent);
    const auto choice = [this] {
        if (onChoice_ && !quiet_)
            onChoice_();
    };
    LeftEndGroup->SetOnClick(choice);
    connect(ModeSlider, &QSlider::valueChanged, this, choice);
    connect(ToneBox, &QCheckBox::toggled, this, [this] {
        if (onTone_)
            onTone_();
    });
    auto *keys = new KeyHooks(ToneBox, {Qt::Key_Return, Qt::Key_Enter});
    keys->SetOnKeyDown([this] { ToneBox->click(); });

    // Wherever the focus is in the window, while the panel is shown.
    const auto shortcut = [this](QKeySequence key, auto action) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
        return shortcut;
    };
    modeKeys_ = {shortcut(QKeySequence(Qt::Key_N), [this] { StepMode(1); }),
                 shortcut(QKeySequence(Qt::SHIFT | Qt::Key_N), [this] { StepMode(-1); })};
    shortcut(QKeySequence(Qt::Key_O), [this] { ToneBox->click(); });

    leftEndTip_ = LeftEndGroup->toolTip();
    modeTip_ = ModeSlider->toolTip();

    // Laid out at the form's scale like the form itself.
    new FormScaler(this);
}

TwoEndsChoice TwoEndsPanel::Choice() const
{
    return {driven_ ? leftEnd_ : LeftEndGroup->ItemIndex(), ModeSlider->value()};
}

void TwoEndsPanel::SetLeftEnd(int endType)
{
    if (driven_) {
        leftEnd_ = endType;
        return;
    }
    quiet_ = true;
    LeftEndGroup->SetItemIndex(endType);
    quiet_ = false;
}

void TwoEndsPanel::SetDriven(bool driven)
{
    if (driven == driven_)
        return;
    if (driven)
        leftEnd_ = LeftEndGroup->ItemIndex();
    driven_ = driven;
    // The driven end reflects as a fixed one.
    quiet_ = true;
    LeftEndGroup->SetItemIndex(driven ? EndType::Fixed : leftEnd_);
    quiet_ = false;
    LeftEndGroup->setEnabled(!driven);
    ModeSlider->setEnabled(!driven);
    LeftEndGroup->setToolTip(driven ? tr("Mit „Erreger“ ist das linke Ende fest") : leftEndTip_);
    ModeSlider->setToolTip(driven ? tr("Mit „Erreger“ wählt die Frequenz die Schwingung") : modeTip_);
    for (QShortcut *key : modeKeys_)
        key->setEnabled(!driven);
}

void TwoEndsPanel::StepMode(int by)
{
    const int low = ModeSlider->minimum(), count = ModeSlider->maximum() - low + 1;
    ModeSlider->setValue(low + ((ModeSlider->value() - low + by) % count + count) % count);
}
