/*
 * Keeps a panel in step with the form that holds it, and copies its contents into a worksheet
 * picture. The first SetShown that asks for the panel creates it and records its parts' design
 * geometry and fonts; until then there is nothing to update or draw. PictureRect and AddToPicture
 * lay out from those records, so the window's scale does not reach the picture, while texts,
 * colours and the plot's image are read from the widgets as they are now.
 */
#include "timediagramwiring.h"

#include "adaptivelayout.h"
#include "timediagram.h"
#include "tpaintbox.h"
#include "worksheetpicture.h"

#include <QLabel>
#include <QTextLayout>

#include <initializer_list>

TimeDiagramWiring::TimeDiagramWiring(QWidget *form, WavePlots &plots, std::function<void(int column)> onMoved)
    : form_(form), plots_(plots), onMoved_(std::move(onMoved))
{
}

bool TimeDiagramWiring::Shown() const
{
    // Asked relative to the form, so the panel counts as shown even while the window itself is
    // hidden.
    return panel_ && panel_->isVisibleTo(form_);
}

void TimeDiagramWiring::SetShown(bool shown, AdaptiveLayout &scaler, int designTop, QWidget *tabBefore)
{
    if (shown && !panel_) {
        // Made when first asked for, like the strip.
        panel_ = new TimeDiagram(plots_, form_);
        panel_->SetOnMoved([this](int column) { onMoved_(column); });
        // Its parts for the worksheet picture, as designed, before any scale.
        for (QWidget *part : std::initializer_list<QWidget *>{panel_->TimeCaption, panel_->TimePlot,
                                                              panel_->ProbePlace, panel_->ProbeMotion})
            pictureParts_.push_back({part, part->geometry(), part->font()});
        designed_ = QRect(QPoint(0, designTop), panel_->size());
        scaler.Place(panel_, designed_);
        QWidget::setTabOrder(tabBefore, panel_->ProbeSlider);
    }
    // Under the panel of "Zwei Enden" while that is shown.
    if (panel_ && designTop != designed_.top()) {
        // Done for a hidden panel too, so its place is already right when it is shown again.
        designed_.moveTop(designTop);
        scaler.Place(panel_, designed_);
    }
    if (panel_) {
        panel_->setVisible(shown);
        if (shown)
            panel_->Show();
    }
}

void TimeDiagramWiring::Show()
{
    if (Shown())
        panel_->Show();
}

void TimeDiagramWiring::UpdatePlot()
{
    if (Shown())
        panel_->TimePlot->update();
}

namespace {

QRect Shifted(const PicturePart &part, int textShift)
{
    return qobject_cast<const TPaintBox *>(part.widget) ? part.rect : part.rect.translated(textShift, 0);
}

} // namespace

QRect TimeDiagramWiring::PictureRect(int textShift) const
{
    QRect rect;
    // Uniting with a null rectangle gives the other one, so the first part sets the bounds;
    // without a panel the result stays null.
    for (const PicturePart &part : pictureParts_)
        rect |= Shifted(part, textShift);
    return rect;
}

void TimeDiagramWiring::AddToPicture(WorksheetPicture &picture, QPoint offset, int textShift) const
{
    for (const PicturePart &part : pictureParts_) {
        const QRect rect = Shifted(part, textShift).translated(offset);
        if (const auto *plot = qobject_cast<const TPaintBox *>(part.widget)) {
            picture.AddImage(rect.topLeft(), plot->Image());
            continue;
        }
        const auto *label = static_cast<const QLabel *>(part.widget);
        const QColor color = label->palette().color(QPalette::WindowText);
        if (!label->wordWrap()) {
            picture.AddLabel({rect, label->text(), part.font, color});
            continue;
        }
        // A picture's label is one line: a wrapped text is broken as the
        // panel breaks it, its lines centred in the label's height.
        QTextLayout layout(label->text(), part.font, form_);
        layout.beginLayout();
        // Each line needs its width before the next is created, as that decides where the next one
        // starts; an invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(rect.width());
        layout.endLayout();
        const int lineHeight = QFontMetrics(part.font).height();
        // Two lines of 15 in a label 40 high start (40 - 30) / 2 = 5 below its top.
        int top = rect.top() + (rect.height() - layout.lineCount() * lineHeight) / 2;
        for (int i = 0; i < layout.lineCount(); ++i, top += lineHeight) {
            const QTextLine line = layout.lineAt(i);
            // The space at a break belongs to the line before it, so it is trimmed off.
            const QString text = label->text().mid(line.textStart(), line.textLength()).trimmed();
            picture.AddLabel({QRect(rect.left(), top, rect.width(), lineHeight), text, part.font, color});
        }
    }
}
