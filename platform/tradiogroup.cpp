#include "tradiogroup.h"

#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// Item rows start under the caption and share the remaining height.
constexpr int ItemLeft = 8;
constexpr int CaptionHeight = 16;
constexpr int BottomMargin = 4;
constexpr int ItemHeight = 17;

} // namespace

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    buttons_.setExclusive(true);
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        UpdateTabStop();
        if (onClick_)
            onClick_();
    });
}

void TRadioGroup::SetItems(const QStringList &items)
{
    // The same number of items is a new wording (a translation): the buttons
    // keep their selection and only change their text.
    if (items.size() == items_.size()) {
        items_ = items;
        for (int i = 0; i < items_.size(); ++i)
            buttons_.button(i)->setText(items_[i]);
        return;
    }
    for (QAbstractButton *button : buttons_.buttons()) {
        buttons_.removeButton(button);
        delete button;
    }
    items_ = items;
    // New buttons join the tab order where the group stands, also when the
    // form placed the group before its items came. The group itself takes no
    // focus, and setTabOrder ignores such widgets: start from the last one
    // before it that does.
    QWidget *previous = previousInFocusChain();
    while (previous != this && previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    for (int i = 0; i < items_.size(); ++i) {
        auto *button = new QRadioButton(items_[i], this);
        buttons_.addButton(button, i);
        setTabOrder(previous, button);
        previous = button;
        button->show();
    }
    LayOutItems();
    // A form sets its translated items after the index it was designed with.
    if (QAbstractButton *button = buttons_.button(pendingIndex_))
        button->setChecked(true);
    pendingIndex_ = -1;
    UpdateTabStop();
}

void TRadioGroup::SetItemIndex(int index)
{
    pendingIndex_ = items_.isEmpty() ? index : -1;
    if (QAbstractButton *button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: an exclusive group refuses to uncheck its last button.
    if (QAbstractButton *checked = buttons_.checkedButton()) {
        buttons_.setExclusive(false);
        checked->setChecked(false);
        buttons_.setExclusive(true);
    }
    UpdateTabStop();
}

void TRadioGroup::UpdateTabStop()
{
    // Qt gives the tab stop to a radio button only once it has had the
    // focus, so before that, or after a change that did not come by focus,
    // Tab and Shift+Tab would land on whichever item is next in the chain.
    // With nothing selected, the first item takes it.
    const int stop = std::max(ItemIndex(), 0);
    for (QAbstractButton *button : buttons_.buttons()) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(buttons_.id(button) == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                           : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void TRadioGroup::SetScale(double scale)
{
    scale_ = scale;
    LayOutItems();
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    LayOutItems();
}

void TRadioGroup::LayOutItems()
{
    const int count = static_cast<int>(items_.size());
    if (count == 0)
        return;
    const auto scaled = [this](int length) { return static_cast<int>(std::lround(length * scale_)); };
    const int captionHeight = scaled(CaptionHeight);
    const int itemHeight = scaled(ItemHeight);
    const int itemLeft = scaled(ItemLeft);
    const int rowHeight = (height() - captionHeight - scaled(BottomMargin)) / count;
    for (int i = 0; i < count; ++i) {
        QAbstractButton *button = buttons_.button(i);
        const int top = captionHeight + i * rowHeight + (rowHeight - itemHeight) / 2;
        button->setGeometry(itemLeft, top, width() - itemLeft - scaled(2), itemHeight);
    }
}

void TRadioGroup::paintEvent(QPaintEvent *)
{
    // A plain etched frame with the caption in its top edge. The style's own
    // group frame is a picture whose loading pulls in every image plugin at
    // start-up.
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    const QRect frame(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
