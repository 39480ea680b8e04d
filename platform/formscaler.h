#pragma once

#include "formdesign.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;
class ScalingStyle;

// Shows a form that was designed for one size at any larger size. The
// form's children, as they stand when the scaler is made, are the design:
// on every resize each child is laid out again at one uniform scale, the
// largest at which the design fits, centred in the form, its font scaled
// with it so that text is set anew rather than enlarged. Plots keep their
// pictures at the designed size and stretch them. The form cannot be made
// smaller than designed. A part of the window (the strip, the time diagram)
// keeps one for its own design; away from the window's designed size the
// window's AdaptiveLayout places the part's widgets and holds back its resizes.
class FormScaler : public QObject
{
    Q_OBJECT

public:
    explicit FormScaler(QWidget *form);

    double Scale() const { return scale_; }
    QSize DesignSize() const { return designSize_; }

    // Where a rectangle of the design stands in the form now.
    QRect Map(const QRect &designed) const;

    // The design grows or shrinks (a part of the form shown or hidden): the
    // form's floor follows and everything is laid out again.
    void SetDesignSize(QSize size);

    // A child that joins the design later, or moves in it: laid out at once
    // at the current scale, its font taken as designed the first time.
    void Place(QWidget *child, const QRect &designed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Designed = FormDesign::Child;

    void Apply();
    void Lay(const Designed &designed, bool rescaled);
    int MapX(int x) const;
    int MapY(int y) const;

    QWidget *form_;
    QSize designSize_;
    std::vector<Designed> children_;
    double scale_ = 1.0;
    QPoint offset_;
    ScalingStyle *style_ = nullptr;
};
