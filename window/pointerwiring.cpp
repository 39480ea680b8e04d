#include "pointerwiring.h"

#include "adaptivelayout.h"
#include "pointerdiagram.h"
#include "tpaintbox.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QEvent>
#include <QLabel>

#include <initializer_list>

namespace {

// Tells of a widget's resizes; it belongs to the widget.
class ResizeWatch : public QObject
{
public:
    ResizeWatch(QWidget *watched, std::function<void()> onResized)
        : QObject(watched), onResized_(std::move(onResized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            onResized_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onResized_;
};

} // namespace

void PointerWiring::WatchResizes(QWidget *plot, std::function<void()> onResized)
{
    new ResizeWatch(plot, std::move(onResized));
}

PointerWiring::PointerWiring(QWidget *form, WavePlots &plots) : form_(form), plots_(plots)
{
}

void PointerWiring::SetPointers(bool on)
{
    plots_.SetPointers(on);
}

bool PointerWiring::FollowScale(int shownWidth)
{
    return plots_.SetShownScale(double(shownWidth) / plots_.Upper().Width());
}

bool PointerWiring::Shown() const
{
    return panel_ && panel_->isVisibleTo(form_);
}

void PointerWiring::SetShown(bool shown, AdaptiveLayout &scaler, QPoint inBand, int bandTop)
{
    inBand_ = inBand;
    const QPoint designed = inBand + QPoint(0, bandTop);
    if (shown && !panel_) {
        // Made when first asked for, like the time diagram.
        panel_ = new PointerDiagram(plots_, form_);
        designed_ = QRect(designed, panel_->size());
        for (QWidget *part : std::initializer_list<QWidget *>{panel_->PointerCaption, panel_->PointerPlot})
            pictureParts_.push_back({part, part->geometry(), part->font()});
        scaler.Place(panel_, designed_);
    }
    // Under the panel of "Zwei Enden" while that is shown.
    if (panel_ && designed != designed_.topLeft()) {
        designed_.moveTopLeft(designed);
        scaler.Place(panel_, designed_);
    }
    if (panel_) {
        panel_->setVisible(shown);
        if (shown)
            panel_->Show();
    }
}

void PointerWiring::Show()
{
    if (Shown())
        panel_->Show();
}

void PointerWiring::UpdatePlot()
{
    if (Shown())
        panel_->PointerPlot->update();
}

QRect PointerWiring::PictureRect() const
{
    QRect rect;
    for (const PicturePart &part : pictureParts_)
        rect |= part.rect;
    return rect.translated(inBand_);
}

void PointerWiring::AddToPicture(WorksheetPicture &picture, QPoint offset) const
{
    for (const PicturePart &part : pictureParts_) {
        const QRect rect = part.rect.translated(inBand_ + offset);
        if (const auto *plot = qobject_cast<const TPaintBox *>(part.widget)) {
            picture.AddImage(rect.topLeft(), plot->Image());
            continue;
        }
        const auto *label = static_cast<const QLabel *>(part.widget);
        picture.AddLabel({rect, label->text(), part.font, label->palette().color(QPalette::WindowText)});
    }
}
