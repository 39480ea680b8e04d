#pragma once

#include <QList>
#include <QString>

#include <utility>

class ExpectedPicture;
class QAbstractButton;
class QCheckBox;
class QImage;
class QRect;
class QWidget;
class TForm1;

// Helpers shared by the window tests: showing the form as a user first sees
// it, comparing its plots with the expected picture, reading its phases.
class FormFixture
{
public:
    // Shows the form and waits until its first paint has happened.
    static bool Show(TForm1 &form);
    // Shown, and active, so that its shortcuts reach it.
    static bool ShowActive(TForm1 &form);

    // Empty when both plots equal the reference images and show the
    // expected facts; otherwise what differs.
    static QString CheckPlots(const TForm1 &form, const ExpectedPicture &expected);

    // Empty when the images are equal, otherwise the first differing pixel.
    static QString Compare(const QImage &seen, const QImage &expected);

    static std::pair<int, int> Phases(const TForm1 &form);

    // A control by its object name; "fest" and "offen" are the group's items.
    static QWidget *Control(TForm1 &form, const QString &name);

    // Handles events until the phases have changed count times, and returns
    // them after each change. A single processEvents() delivers at most one
    // tick, so each record is one tick, however late the ticks come.
    static QList<std::pair<int, int>> WatchTicks(const TForm1 &form, int count);

    // Empty when each record is exactly one step on from the one before.
    static QString CheckOneStepPerTick(std::pair<int, int> from, const QList<std::pair<int, int>> &ticks,
                                       bool forward);

    // Real mouse clicks on the controls, as a user makes them.
    static void ClickEndType(TForm1 &form, int index);
    static void ClickGitter(TForm1 &form);
    static void ClickSteps(TForm1 &form, int steps); // forward if positive, backward if negative
    // A click where a box takes it, on its indicator and text; a radio item's on its indicator.
    static void ClickBox(QCheckBox *box);
    static void ClickItem(QAbstractButton *item);

    // Where the layout rule puts the named widget in the window as it is
    // now, its edges on whole pixels; empty at the designed size.
    static QRect RulePlace(const TForm1 &form, const char *name);

    // Where the widget stands in the form.
    static QRect InForm(const TForm1 &form, const QWidget *widget);

    // Number of pixels of exactly this colour.
    static int Count(const QImage &image, unsigned int rgb);
};
