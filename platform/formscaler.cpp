#include "formscaler.h"

#include "scalingstyle.h"
#include "tradiogroup.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

FormScaler::FormScaler(QWidget *form)
    : QObject(form), form_(form), designSize_(form->size()), children_(FormDesign::Take(form))
{
    form->setMinimumSize(designSize_);
    form->installEventFilter(this);
}

QRect FormScaler::Map(const QRect &designed) const
{
    // Edges are mapped, not sizes, so that neighbours that touch in the
    // design (a plot and its end bar) still touch at any scale.
    const int left = MapX(designed.x());
    const int top = MapY(designed.y());
    return QRect(left, top, MapX(designed.x() + designed.width()) - left,
                 MapY(designed.y() + designed.height()) - top);
}

int FormScaler::MapX(int x) const
{
    return offset_.x() + static_cast<int>(std::lround(x * scale_));
}

int FormScaler::MapY(int y) const
{
    return offset_.y() + static_cast<int>(std::lround(y * scale_));
}

bool FormScaler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form_ && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}

void FormScaler::Apply()
{
    const QSize size = form_->size();
    const double scale = std::max(1.0, std::min(double(size.width()) / designSize_.width(),
                                                double(size.height()) / designSize_.height()));
    const QPoint offset((size.width() - static_cast<int>(std::lround(designSize_.width() * scale))) / 2,
                        (size.height() - static_cast<int>(std::lround(designSize_.height() * scale))) / 2);
    // At the designed size nothing moves: the form stays exactly as built.
    if (scale == scale_ && offset == offset_)
        return;
    const bool rescaled = scale != scale_;
    scale_ = scale;
    offset_ = offset;
    // The style that grows indicators comes with the first change of scale,
    // so the form at its designed size is built and drawn exactly as before.
    if (rescaled && !style_)
        style_ = FormDesign::GrowingStyle(this, form_, [this] { return scale_; });

    for (const Designed &designed : children_)
        Lay(designed, rescaled);
}

void FormScaler::Lay(const Designed &designed, bool rescaled)
{
    QWidget *child = designed.widget;
    if (!child)
        return;
    if (rescaled) {
        child->setFont(FormDesign::Scaled(designed.font, scale_));
        if (auto *group = qobject_cast<TRadioGroup *>(child))
            group->SetScale(scale_);
    }
    QRect geometry = Map(designed.geometry);
    // Text does not always grow exactly in step with its font: a label
    // or a check box may need a pixel more than its scaled width to
    // keep its caption whole. At the designed size it stands as built.
    const bool enlarged = scale_ > 1.0;
    // A wrapped label keeps its room, which grows with its font: its text
    // is broken into lines there, not widened to one.
    if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap()) {
        geometry.setSize(geometry.size().expandedTo(label->sizeHint()));
        if (enlarged)
            geometry.setWidth(std::max(geometry.width(), FormDesign::InkRight(label, label->text())));
    } else if (auto *box = qobject_cast<QCheckBox *>(child); box && enlarged) {
        geometry.setWidth(std::max(geometry.width(), FormDesign::CheckBoxWidth(box)));
    }
    child->setGeometry(geometry);
}

void FormScaler::SetDesignSize(QSize size)
{
    if (size == designSize_)
        return;
    designSize_ = size;
    form_->setMinimumSize(designSize_);
    // A form smaller than its new floor grows to it and is laid out on its
    // resize; otherwise lay it out here.
    if (form_->width() >= size.width() && form_->height() >= size.height())
        Apply();
}

void FormScaler::Place(QWidget *child, const QRect &designed)
{
    auto known = std::find_if(children_.begin(), children_.end(),
                              [child](const Designed &d) { return d.widget == child; });
    if (known == children_.end()) {
        children_.push_back({child, designed, child->font()});
        known = children_.end() - 1;
        if (style_) {
            child->setStyle(style_);
            for (QWidget *widget : child->findChildren<QWidget *>())
                widget->setStyle(style_);
        }
    }
    known->geometry = designed;
    Lay(*known, scale_ != 1.0);
}
