#include "formdesign.h"

#include "scalingstyle.h"
#include "tpaintbox.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

std::vector<FormDesign::Child> FormDesign::Take(QWidget *form)
{
    std::vector<Child> children;
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        children.push_back({child, child->geometry(), child->font()});
        if (auto *box = qobject_cast<TPaintBox *>(child))
            box->PinPictureSize(child->size());
    }
    return children;
}

int FormDesign::InkRight(const QWidget *widget, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(widget->font(), widget).tightBoundingRect(text).right()));
}

int FormDesign::CheckBoxWidth(const QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const int captionLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    return captionLeft + InkRight(box, box->text());
}

ScalingStyle *FormDesign::GrowingStyle(QObject *owner, QWidget *form, std::function<double()> scale)
{
    auto *style = new ScalingStyle(std::move(scale));
    style->setParent(owner);
    for (QWidget *widget : form->findChildren<QWidget *>())
        if (!widget->isWindow())
            widget->setStyle(style);
    return style;
}

QFont FormDesign::Scaled(QFont font, double scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
