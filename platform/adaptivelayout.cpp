#include "adaptivelayout.h"

#include "formdesign.h"
#include "scalingstyle.h"
#include "tradiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QInputDevice>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The largest font, no larger than the label's own, whose caption's ink
// ends within the width.
void FitFont(QLabel *label, int width)
{
    QFont font = label->font();
    while (FormDesign::InkRight(label, label->text()) > width && font.pointSizeF() > 1) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        label->setFont(font);
    }
}

// Edges are rounded, not sizes, so that neighbours that meet in the rule
// still meet on screen.
QRect Pixels(const FormLayout::Rect &r, double down)
{
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y - down));
    return QRect(left, top, static_cast<int>(std::lround(r.Right())) - left,
                 static_cast<int>(std::lround(r.Bottom() - down)) - top);
}

// Where a group's caption starts in its frame's top edge.
constexpr int TitleMargin = 8;

// One wheel notch moves the pane by this many lines of its text.
constexpr int LinesPerNotch = 3;

} // namespace

AdaptiveLayout::AdaptiveLayout(QWidget *form) : QObject(form), form_(form), designSize_(form->size())
{
    for (const FormDesign::Child &child : FormDesign::Take(form))
        built_.push_back({child});
    form->setMinimumSize(Floor, Floor);
    form->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { FollowFocus(now); });
}

bool AdaptiveLayout::ForTouch(const QList<const QInputDevice *> &devices)
{
    return std::any_of(devices.begin(), devices.end(),
                       [](const QInputDevice *d) { return d->type() == QInputDevice::DeviceType::TouchScreen; });
}

FormLayout::Screen AdaptiveLayout::ScreenNow() const
{
    FormLayout::Screen screen{double(form_->width()), double(form_->height()), form_->devicePixelRatioF(),
                              ForTouch(QInputDevice::devices())};
    // A part shown is the strip, the time diagram, the panel of "Zwei
    // Enden", the exciter's or the pointer diagram by the widgets it holds.
    const auto designs = FormLayout::DesignedWidgets();
    for (const QPointer<QWidget> &part : parts_) {
        if (!part || !part->isVisibleTo(form_))
            continue;
        const auto held = std::find_if(designs.begin(), designs.end(), [&part](const FormLayout::Designed &d) {
            return d.part != FormLayout::Form && part->findChild<QWidget *>(QString::fromLatin1(d.name));
        });
        if (held != designs.end())
            (held->part == FormLayout::Strip      ? screen.strip
             : held->part == FormLayout::Diagram  ? screen.diagram
             : held->part == FormLayout::Exciter  ? screen.exciter
             : held->part == FormLayout::Pointers ? screen.pointers
                                                  : screen.twoEnds) = true;
    }
    return screen;
}

// The node labels stand where the core puts them along the lower plot,
// which is not their place in the form's file: they go with the plot.
bool AdaptiveLayout::AlongPlot(const QWidget *widget) const
{
    if (!qobject_cast<const QLabel *>(widget) || widget->parentWidget() != form_)
        return false;
    const QWidget *plot = Named("PaintBox2");
    const auto known = std::find_if(built_.begin(), built_.end(), [widget](const Built &b) { return b.widget == widget; });
    const auto lower = std::find_if(built_.begin(), built_.end(), [plot](const Built &b) { return b.widget == plot; });
    if (!plot || known == built_.end() || lower == built_.end())
        return false;
    return known->geometry.left() >= lower->geometry.left() && known->geometry.left() < lower->geometry.right()
           && known->geometry.top() >= lower->geometry.top();
}

double AdaptiveLayout::Fill() const
{
    return std::max(1.0, std::min(double(form_->width()) / designSize_.width(),
                                  double(form_->height()) / designSize_.height()));
}

bool AdaptiveLayout::AtDesignedSize() const
{
    return form_->size() == designSize_;
}

QWidget *AdaptiveLayout::Named(const char *name) const
{
    return form_->findChild<QWidget *>(QString::fromLatin1(name));
}

AdaptiveLayout::Built *AdaptiveLayout::Record(QWidget *widget, bool scaleFont)
{
    auto known = std::find_if(built_.begin(), built_.end(), [widget](const Built &b) { return b.widget == widget; });
    if (known != built_.end())
        return &*known;
    built_.push_back({{widget, widget->geometry(), widget->font()}});
    if (style_)
        widget->setStyle(style_);
    if (scaleFont && scale_ != 1.0)
        widget->setFont(FormDesign::Scaled(widget->font(), scale_));
    return &built_.back();
}

QRect AdaptiveLayout::Map(const QRect &designed) const
{
    const QWidget *lower = Named("PaintBox2");
    const FormLayout::Place *plot = layout_ ? layout_->Find("PaintBox2") : nullptr;
    if (!plot || !lower)
        return designed;
    QRect built = lower->geometry();
    for (const Built &b : built_)
        if (b.widget == lower)
            built = b.geometry;
    const FormLayout::Rect at = layout_->PlotLabel(designed.x() - built.x(), designed.y() - built.y());
    return Pixels(FormLayout::Rect{at.x, at.y, designed.width() * scale_, designed.height() * scale_},
                  plot->inPane ? paneOffset_ : 0);
}

void AdaptiveLayout::SetDesignSize(QSize size)
{
    if (size == designSize_)
        return;
    designSize_ = size;
    Apply();
}

void AdaptiveLayout::Place(QWidget *child, const QRect &designed)
{
    const auto designs = FormLayout::DesignedWidgets();
    const bool part = std::any_of(designs.begin(), designs.end(), [child](const FormLayout::Designed &d) {
        return d.part > 0 && child->findChild<QWidget *>(QString::fromLatin1(d.name));
    });
    if (part && std::find(parts_.begin(), parts_.end(), child) == parts_.end()) {
        parts_.push_back(child);
        // Its own children as built, before anything of it is set anew.
        for (QWidget *inner : child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            Record(inner, true);
        if (style_)
            for (QWidget *inner : child->findChildren<QWidget *>())
                inner->setStyle(style_);
        // Its floor is its design's; the rule may give it less. Its own
        // scaler must not undo what the rule gives, so its resizes stop here.
        child->setMinimumSize(0, 0);
        child->installEventFilter(this);
    }
    // A widget the rule names itself (a left end bar) goes where it puts it.
    const bool ruled = std::any_of(designs.begin(), designs.end(), [child](const FormLayout::Designed &d) {
        return child->objectName() == QLatin1String(d.name);
    });
    Built &built = *Record(child, !part && !ruled);
    built.geometry = designed;
    built.labelAlongPlot = !part && !ruled;
    if (layout_)
        LayOut(*layout_);
    else if (AtDesignedSize())
        child->setGeometry(designed);
    else
        Apply();
}

void AdaptiveLayout::ScrollPane(int offset)
{
    if (!layout_)
        return;
    const int most = std::max(0, static_cast<int>(std::lround(layout_->PaneContentHeight() - layout_->Pane().height)));
    offset = std::clamp(offset, 0, most);
    if (offset == paneOffset_)
        return;
    paneOffset_ = offset;
    LayOut(*layout_);
}

bool AdaptiveLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form_) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal:
            Apply();
            break;
        case QEvent::Show:
            // Groups lay out their items as they are first shown; the rule's go over them.
            if (layout_)
                LayOut(*layout_);
            break;
        // A drag from the pane's background, with a finger or the mouse,
        // moves it; a control takes its own presses as before.
        case QEvent::MouseButtonPress:
            if (const auto *mouse = static_cast<QMouseEvent *>(event);
                layout_ && layout_->Pane().height > 0 && mouse->button() == Qt::LeftButton
                && Pixels(layout_->Pane(), 0).contains(mouse->position().toPoint())) {
                dragFrom_ = static_cast<int>(mouse->position().y()) + paneOffset_;
            }
            break;
        case QEvent::MouseMove:
            if (const auto *mouse = static_cast<QMouseEvent *>(event); dragFrom_ && (mouse->buttons() & Qt::LeftButton)) {
                ScrollPane(*dragFrom_ - static_cast<int>(mouse->position().y()));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            dragFrom_.reset();
            break;
        case QEvent::Wheel:
            if (layout_ && layout_->Pane().height > 0) {
                const auto *wheel = static_cast<QWheelEvent *>(event);
                const QRect pane = Pixels(layout_->Pane(), 0);
                if (pane.contains(wheel->position().toPoint())) {
                    const int line = QFontMetrics(FormDesign::Scaled(form_->font(), scale_)).height();
                    ScrollPane(paneOffset_ - wheel->angleDelta().y() * LinesPerNotch * line / 120);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize && !AtDesignedSize())
        return true;
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        Apply();
    return QObject::eventFilter(watched, event);
}

void AdaptiveLayout::Apply()
{
    if (applying_)
        return;
    if (AtDesignedSize()) {
        if (layout_)
            Restore();
        return;
    }
    layout_ = FormLayout::For(ScreenNow());
    LayOut(*layout_);
}

void AdaptiveLayout::SetScale(double scale)
{
    const bool rescaled = scale != scale_;
    scale_ = scale;
    // The style that grows indicators comes with the first change of scale,
    // so the form at its designed size is built and drawn exactly as before.
    if (rescaled && !style_)
        style_ = FormDesign::GrowingStyle(this, form_, [this] { return scale_; });
    if (!rescaled)
        return;
    for (const Built &b : built_) {
        if (!b.widget || std::find(parts_.begin(), parts_.end(), b.widget) != parts_.end())
            continue;
        b.widget->setFont(FormDesign::Scaled(b.font, scale_));
        if (auto *group = qobject_cast<TRadioGroup *>(b.widget.data()))
            group->SetScale(scale_);
    }
}

void AdaptiveLayout::Restore()
{
    applying_ = true;
    layout_.reset();
    paneOffset_ = 0;
    SetScale(1.0);
    if (cover_)
        cover_->hide();
    for (const Built &b : built_) {
        if (!b.widget)
            continue;
        b.widget->setGeometry(b.geometry);
        b.widget->clearMask();
    }
    applying_ = false;
}

void AdaptiveLayout::LayOut(const FormLayout &layout)
{
    applying_ = true;
    SetScale(layout.TextScale());
    const FormLayout::Rect paneRect = layout.Pane();
    const bool scrolls = paneRect.height > 0;
    paneOffset_ = scrolls ? std::clamp(paneOffset_, 0, std::max(0, static_cast<int>(std::lround(
                                                                       layout.PaneContentHeight() - paneRect.height))))
                          : 0;

    // The widgets' places in the form, and each part round its own.
    struct Laid
    {
        QWidget *widget;
        const FormLayout::Place *place;
        QRect rect;
    };
    std::vector<Laid> laid;
    std::vector<std::pair<QWidget *, QRect>> partRects;
    std::vector<std::pair<QWidget *, bool>> partInView; // a part with a place outside the pane
    for (const FormLayout::Place &place : layout.Places()) {
        QWidget *widget = place.item >= 0 ? nullptr : Named(place.widget->name);
        if (AlongPlot(widget))
            continue;
        if (place.item >= 0)
            if (auto *group = qobject_cast<TRadioGroup *>(Named(place.widget->name)))
                widget = group->ItemButton(place.item);
        if (!widget)
            continue;
        const QRect rect = Pixels(place.rect, place.inPane ? paneOffset_ : 0);
        laid.push_back({widget, &place, rect});
        QWidget *parent = widget->parentWidget();
        if (place.item < 0 && parent != form_ && std::find(parts_.begin(), parts_.end(), parent) != parts_.end()) {
            auto known = std::find_if(partRects.begin(), partRects.end(), [parent](auto &p) { return p.first == parent; });
            if (known == partRects.end())
                partRects.push_back({parent, rect});
            else
                known->second |= rect;
            auto seen = std::find_if(partInView.begin(), partInView.end(), [parent](auto &p) { return p.first == parent; });
            if (seen == partInView.end())
                partInView.push_back({parent, !place.inPane});
            else
                seen->second = seen->second || !place.inPane;
        }
    }
    for (const auto &[part, rect] : partRects)
        part->setGeometry(rect);

    std::vector<QWidget *> inView;
    for (const Laid &l : laid) {
        QWidget *widget = l.widget;
        QRect rect = l.rect;
        QWidget *parent = widget->parentWidget();
        if (parent != form_)
            rect.translate(-parent->mapTo(form_, QPoint(0, 0)));
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap()) {
            // In a very narrow window a caption may be wider than the window
            // at the text scale: it is set smaller to stay whole in its box.
            // A caption set smaller in a narrower window is tried at the
            // text scale again first.
            const auto known = std::find_if(built_.begin(), built_.end(), [label](const Built &b) { return b.widget == label; });
            if (known != built_.end() && label->font() != FormDesign::Scaled(known->font, scale_))
                label->setFont(FormDesign::Scaled(known->font, scale_));
            const int left = parent == form_ ? rect.left() : rect.left() + parent->mapTo(form_, QPoint(0, 0)).x();
            if (FormDesign::InkRight(label, label->text()) > form_->width() - left)
                FitFont(label, rect.width());
            // Text does not grow exactly in step with its font: a label keeps
            // its caption whole by a pixel or two more than the rule's box.
            rect.setSize(rect.size().expandedTo(label->sizeHint()));
            rect.setWidth(std::max(rect.width(), FormDesign::InkRight(label, label->text())));
        } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
            rect.setWidth(std::max(rect.width(), FormDesign::CheckBoxWidth(box)));
            // A box designed as low as its text keeps the text's height
            // when its edges are rounded.
            rect.setHeight(std::max(rect.height(), static_cast<int>(std::ceil(QFontMetricsF(box->font(), box).height()))));
        } else if (auto *group = qobject_cast<TRadioGroup *>(widget)) {
            // Its caption in the frame's top edge, between the frame's corners.
            rect.setWidth(std::max(rect.width(), TitleMargin + FormDesign::InkRight(group, group->title()) + TitleMargin / 2));
        }
        widget->setGeometry(rect);
        if (parent == form_ && !l.place->inPane)
            inView.push_back(widget);
    }
    for (const Built &b : built_)
        if (b.widget && (b.labelAlongPlot || AlongPlot(b.widget))) {
            b.widget->setGeometry(Map(b.geometry));
            inView.push_back(b.widget);
        }

    // A part spread over the form lets what lies between its widgets show
    // and take the pointer.
    for (const auto &[part, rect] : partRects) {
        QRegion shape;
        for (QWidget *child : part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(part))
                shape |= child->geometry();
        part->setMask(shape);
    }

    // The pane's controls scroll under the plots and the parts beside it:
    // a cover over everything outside the pane, with those above it.
    if (scrolls) {
        if (!cover_) {
            cover_ = new QWidget(form_);
            cover_->setObjectName(QStringLiteral("paneCover"));
            cover_->setAutoFillBackground(true);
        }
        cover_->setGeometry(form_->rect());
        cover_->setMask(QRegion(form_->rect()) - QRegion(Pixels(paneRect, 0)));
        cover_->show();
        cover_->raise();
        for (const Built &b : built_)
            if (b.widget && std::find(inView.begin(), inView.end(), b.widget) != inView.end())
                b.widget->raise();
        for (const auto &[part, outside] : partInView)
            if (outside)
                part->raise();
    } else if (cover_) {
        cover_->hide();
    }
    applying_ = false;
}

void AdaptiveLayout::FollowFocus(QWidget *now)
{
    if (!now || !layout_ || layout_->Pane().height <= 0 || !form_->isAncestorOf(now))
        return;
    // Only a control in the pane moves: one outside it is in view.
    const bool inPane = std::any_of(layout_->Places().begin(), layout_->Places().end(), [&](const FormLayout::Place &p) {
        QWidget *w = p.item < 0 ? Named(p.widget->name) : nullptr;
        return p.inPane && w && (w == now || w->isAncestorOf(now));
    });
    if (!inPane)
        return;
    const QRect pane = Pixels(layout_->Pane(), 0);
    const QRect at(now->mapTo(form_, QPoint(0, 0)), now->size());
    if (at.top() < pane.top())
        ScrollPane(paneOffset_ - (pane.top() - at.top()));
    else if (at.bottom() > pane.bottom())
        ScrollPane(paneOffset_ + (at.bottom() - pane.bottom()));
}
