#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QObject;
class QWidget;
class ScalingStyle;

// What both ways of laying out a form start from: its children as built,
// and how far a caption's ink reaches at the font it has now.
class FormDesign
{
public:
    struct Child
    {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };

    // The form's own children as they stand now; a plot's picture stays in
    // design pixels from then on, whatever size it is shown at.
    static std::vector<Child> Take(QWidget *form);

    // Where the ink of a caption ends: the last letter may reach a pixel
    // past its advance, which is all a size hint counts.
    static int InkRight(const QWidget *widget, const QString &text);
    // The width that keeps a check box's caption whole, its box included.
    static int CheckBoxWidth(const QCheckBox *box);
    static QFont Scaled(QFont font, double scale);
    // The style that grows indicators with the scale, owned by the owner and
    // set on every widget of the form.
    static ScalingStyle *GrowingStyle(QObject *owner, QWidget *form, std::function<double()> scale);
};
