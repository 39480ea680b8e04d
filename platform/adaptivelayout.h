#pragma once

#include "formdesign.h"
#include "formlayout.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QInputDevice;
class QWidget;
class ScalingStyle;

// Lays a form designed for one size out at any size, where the core's
// layout rule puts its widgets for the window's size in logical pixels, its
// device pixel ratio, a touch screen or not and the parts shown. The form's
// children as they stand when this is made are the design: at the designed
// size they stay exactly as built. A part that joins later (the strip, the
// time diagram) is a child whose own children the rule places. Where the
// rule gives a scrolling pane, the wheel, a drag on its background and the
// focus move the controls in it under the plots, which stay in view.
class AdaptiveLayout : public QObject
{
    Q_OBJECT

public:
    explicit AdaptiveLayout(QWidget *form);

    // The text scale of the current layout (1 at the designed size).
    double Scale() const { return scale_; }
    QSize DesignSize() const { return designSize_; }
    // The scale at which the designed form as one block would fill the
    // window, never below 1: a part shown grows the window by as much.
    double Fill() const;
    // The rule's answer for the window as it is now; none at the designed size.
    const std::optional<FormLayout> &Current() const { return layout_; }
    FormLayout::Screen ScreenNow() const;

    // Where a rectangle of the plots' design (a label along the lower plot)
    // stands now: where the rule puts that place, at the text's size.
    QRect Map(const QRect &designed) const;

    // The design grows or shrinks (a part shown or hidden): the window's
    // designed size follows and everything is laid out again.
    void SetDesignSize(QSize size);

    // A child that joins the design later, or moves in it: a part of the
    // rule (its children named as designed), a widget the rule names, or a
    // label along a plot.
    void Place(QWidget *child, const QRect &designed);

    // How far the pane's controls are scrolled, in logical pixels.
    int PaneOffset() const { return paneOffset_; }
    void ScrollPane(int offset);

    // The smallest side of the floor: the rule lays out down to it.
    static constexpr int Floor = 200;

    // Whether the rule lays out for a finger with these devices present:
    // where any is a touch screen, even while the mouse or a touchpad moves
    // the cursor, since a pupil may reach for the screen at any time. A
    // touchpad or a pen alone points as finely as a mouse.
    static bool ForTouch(const QList<const QInputDevice *> &devices);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Built : FormDesign::Child
    {
        bool labelAlongPlot = false;
    };

    void Apply();
    void Restore();
    void LayOut(const FormLayout &layout);
    void SetScale(double scale);
    // Known from now on, its font at the current scale where asked.
    Built *Record(QWidget *widget, bool scaleFont);
    QWidget *Named(const char *name) const;
    bool AtDesignedSize() const;
    bool AlongPlot(const QWidget *widget) const;
    void FollowFocus(QWidget *now);

    QWidget *form_;
    QSize designSize_;
    std::vector<Built> built_;
    std::vector<QPointer<QWidget>> parts_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> alongPlot_;
    std::optional<FormLayout> layout_;
    double scale_ = 1.0;
    int paneOffset_ = 0;
    std::optional<int> dragFrom_; // where a drag on the pane took hold, in its content
    ScalingStyle *style_ = nullptr;
    QWidget *cover_ = nullptr;
    bool applying_ = false;
};
