#include "adaptivelayout.h"
#include "expectedpicture.h"
#include "formlayout.h"
#include "formfixture.h"
#include "lessonstrip.h"
#include "tform1.h"
#include "timediagram.h"
#include "ttimer.h"

#include <QInputDevice>
#include <QLabel>
#include <QPointingDevice>
#include <QSlider>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

// The window made larger, for a projector or a whiteboard: the plots take
// the room the layout rule gives them and stretch their design-size
// pictures pixel for pixel, text and boxes grow at the rule's text scale,
// and every control still works where it now stands.
class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsGrowOnALargeWindow();
    void textAndBoxesGrowByTheFormsFactor_data();
    void textAndBoxesGrowByTheFormsFactor();
    void plotsAtTwiceTheSizeAreTheDesignEnlarged();
    void plotPixelsAtANonIntegerScale();
    void plotsFillAWideWindow();
    void controlsWorkAtEveryScale_data();
    void controlsWorkAtEveryScale();
    void windowIsNeverSmallerThanTheFloor();
    void paneScrollsUnderThePlots();
    void fullScreenKeys();
    void fullScreenKeysKeepAMaximisedWindow_data();
    void fullScreenKeysKeepAMaximisedWindow();
    void touchWhereAnyDeviceIsATouchScreen_data();
    void touchWhereAnyDeviceIsATouchScreen();
    void windowLaysOutForTheDevicesPresent_data();
    void windowLaysOutForTheDevicesPresent();
};

using DeviceKinds = QList<QInputDevice::DeviceType>;

namespace {

constexpr QSize DesignSize(395, 291);

using Phases = std::pair<int, int>;

// Where every child stands at the designed size, by name.
std::map<QString, QRect> DesignedGeometries(const TForm1 &form)
{
    std::map<QString, QRect> geometries;
    for (const QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->objectName().isEmpty())
            geometries[child->objectName()] = child->geometry();
    return geometries;
}

QSize Scaled(double scale)
{
    return QSize(static_cast<int>(std::lround(DesignSize.width() * scale)),
                 static_cast<int>(std::lround(DesignSize.height() * scale)));
}

bool ResizeTo(TForm1 &form, QSize size)
{
    form.resize(size);
    QCoreApplication::processEvents();
    return form.size() == size;
}

QImage Grab(QWidget &widget, const QRect &area)
{
    return widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a control's centre stands in the window now.
QPoint CentreIn(const TForm1 &form, const QWidget *widget)
{
    return widget->mapTo(&form, widget->rect().center());
}

// Lets the timer run until it has stepped once more, or gives up.
bool WaitForTick(const TForm1 &form)
{
    const Phases before = FormFixture::Phases(form);
    return QTest::qWaitFor([&] { return FormFixture::Phases(form) != before; }, 5000);
}

} // namespace

void ScalingTest::controlsGrowOnALargeWindow()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const auto designed = DesignedGeometries(form);
    QVERIFY(designed.size() >= 20);
    const auto indicator = [](const QAbstractButton *button, QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(element, &option, button).size();
    };
    const QSize box = indicator(form.Gitter, QStyle::SE_CheckBoxIndicator);
    const QSize radio = indicator(form.RadioGroup->ItemButton(0), QStyle::SE_RadioButtonIndicator);

    // A window three times as large: the plots take the room, text and the
    // boxes a finger taps grow by the rule's text scale, set anew.
    QVERIFY(ResizeTo(form, 3 * DesignSize));
    const double scale = form.Scaler().Scale();
    QVERIFY(scale >= 1.4);
    QVERIFY(form.PaintBox1->width() >= 3 * 256);
    for (const auto &[name, rect] : designed) {
        const QWidget *child = form.findChild<QWidget *>(name);
        if (qobject_cast<const QLabel *>(child))
            continue; // a label's box is its text's
        QVERIFY2(child->width() >= rect.width() * scale - 1 && child->height() >= rect.height() * scale - 1,
                 qPrintable(name));
    }
    QCOMPARE(form.Ende->font().pointSizeF(), 8.0 * scale);
    QCOMPARE(form.Label4->font().pointSizeF(), 8.0 * scale);
    QVERIFY(form.Label4->font().bold());
    QCOMPARE(form.RadioGroup->ItemButton(1)->font().pointSizeF(), 8.0 * scale);
    const QSize grownBox = indicator(form.Gitter, QStyle::SE_CheckBoxIndicator);
    const QSize grownRadio = indicator(form.RadioGroup->ItemButton(0), QStyle::SE_RadioButtonIndicator);
    QVERIFY(std::abs(grownBox.width() - box.width() * scale) <= 1);
    QVERIFY(std::abs(grownRadio.width() - radio.width() * scale) <= 1);

    // Back at the designed size everything stands where it was built.
    QVERIFY(ResizeTo(form, DesignSize));
    QCOMPARE(DesignedGeometries(form), designed);
    QCOMPARE(form.Ende->font().pointSizeF(), 8.0);
    QCOMPARE(indicator(form.Gitter, QStyle::SE_CheckBoxIndicator), box);
}

void ScalingTest::textAndBoxesGrowByTheFormsFactor_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("1.7") << 1.7;
    QTest::newRow("3") << 3.0;
}

// At any factor, not only a whole one, text grows as much as the form
// around it, and so do the boxes a finger taps and the gap beside them.
void ScalingTest::textAndBoxesGrowByTheFormsFactor()
{
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QList<QWidget *> captioned = {form.Ende, form.Button1, form.Button2, form.Button3, form.Button4,
                                        form.Label4, form.Label8, form.Gitter, form.RadioGroup,
                                        form.RadioGroup->ItemButton(1)};
    std::map<QWidget *, double> designedPoints;
    for (QWidget *widget : captioned)
        designedPoints[widget] = widget->font().pointSizeF();
    // Indicator size and the step from its edge to the caption, as the style lays them out.
    const auto indicator = [](const QAbstractButton *button) {
        const bool box = qobject_cast<const QCheckBox *>(button);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect mark = button->style()->subElementRect(
            box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
        const QRect text = button->style()->subElementRect(
            box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        return std::pair(mark.width(), text.left() - mark.right());
    };
    const QList<QAbstractButton *> marked = {form.Gitter, form.RadioGroup->ItemButton(0)};
    std::map<QAbstractButton *, std::pair<int, int>> designedMarks;
    for (QAbstractButton *button : marked)
        designedMarks[button] = indicator(button);
    const QRect designedItem = form.RadioGroup->ItemButton(1)->geometry();

    QVERIFY(ResizeTo(form, Scaled(scale)));
    const double factor = form.Scaler().Scale();
    QVERIFY(factor >= 1 && factor < scale);
    for (QWidget *widget : captioned)
        QVERIFY2(std::abs(widget->font().pointSizeF() - designedPoints[widget] * factor) < 0.01,
                 qPrintable(QStringLiteral("%1: %2 pt").arg(widget->objectName()).arg(widget->font().pointSizeF())));
    // Whole pixels: a pixel either way is rounding; the gap may lose one more
    // to the style's own fixed pixel beside the indicator.
    for (QAbstractButton *button : marked) {
        const auto [width, gap] = indicator(button);
        const auto [designedWidth, designedGap] = designedMarks[button];
        QVERIFY2(std::abs(width - designedWidth * factor) <= 1 && std::abs(gap - designedGap * factor) <= 2,
                 qPrintable(QStringLiteral("%1: indicator %2 px, gap %3 px; designed %4 and %5")
                                .arg(button->text()).arg(width).arg(gap).arg(designedWidth).arg(designedGap)));
    }
    // The group's items keep their height, grown with the text.
    const QRect item = form.RadioGroup->ItemButton(1)->geometry();
    QVERIFY2(std::abs(item.height() - designedItem.height() * factor) <= 1,
             qPrintable(QStringLiteral("item %1 high; designed %2").arg(item.height()).arg(designedItem.height())));
}

void ScalingTest::plotsAtTwiceTheSizeAreTheDesignEnlarged()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    FormFixture::ClickSteps(form, 5);
    FormFixture::ClickGitter(form);
    // Plot and end bar side by side, for each plot.
    const QRect upper = form.PaintBox1->geometry().united(form.Panel1->geometry());
    const QRect lower = form.PaintBox2->geometry().united(form.Panel2->geometry());
    const QImage upperAtOne = Grab(form, upper);
    const QImage lowerAtOne = Grab(form, lower);
    const QImage pictureAtOne = form.PaintBox1->Image();

    // Where whole blocks of two still give the plots their room, the rule
    // keeps them: each plot and its end bar the design enlarged.
    QVERIFY(ResizeTo(form, QSize(672, 495)));
    QCOMPARE(form.Scaler().Current()->BlockPixels(), 2);
    QCOMPARE(form.PaintBox1->Image(), pictureAtOne);
    const auto enlarged = [](const QImage &image) { return image.scaled(2 * image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation); };
    const QRect upperNow = form.PaintBox1->geometry().united(form.Panel1->geometry());
    const QRect lowerNow = form.PaintBox2->geometry().united(form.Panel2->geometry());
    QCOMPARE(upperNow.size(), 2 * upper.size());
    QCOMPARE(lowerNow.size(), 2 * lower.size());
    QString diff = FormFixture::Compare(Grab(form, upperNow), enlarged(upperAtOne));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("upper plot: ") + diff));
    diff = FormFixture::Compare(Grab(form, lowerNow), enlarged(lowerAtOne));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("lower plot: ") + diff));

    // A step at scale 2 draws into the design-size pictures as before.
    FormFixture::ClickSteps(form, 1);
    const Phases phases = FormFixture::Phases(form);
    diff = FormFixture::CheckPlots(form, ExpectedPicture(phases.first, phases.second, true, 0, TForm1::FaceColor()));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void ScalingTest::plotPixelsAtANonIntegerScale()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    FormFixture::ClickSteps(form, 7);
    // A window where the rule shows the plots at a fraction between two
    // and three, as it says where whole blocks would cost them too much.
    FormLayout::Screen screen = form.Scaler().ScreenNow();
    QSize size;
    for (int width = 600; width <= 1600 && size.isEmpty(); width += 10) {
        screen.width = width;
        screen.height = width * 582 / 790;
        const FormLayout layout = FormLayout::For(screen);
        if (layout.BlockPixels() == 0 && layout.PlotScale() > 2 && layout.PlotScale() < 3)
            size = QSize(width, width * 582 / 790);
    }
    QVERIFY(!size.isEmpty());
    QVERIFY(ResizeTo(form, size));
    QCOMPARE(form.Scaler().Current()->BlockPixels(), 0);
    QVERIFY(form.PaintBox1->width() > 2 * 256 && form.PaintBox1->width() < 3 * 256);

    for (TPaintBox *box : {form.PaintBox1, form.PaintBox2}) {
        const QImage &picture = box->Image();
        QCOMPARE(picture.size(), QSize(256, 100));
        const QImage shown = Grab(*box, box->rect());
        const double rx = double(shown.width()) / picture.width();
        const double ry = double(shown.height()) / picture.height();
        // The picture pixels a device pixel overlaps: one, or two where a
        // block edge falls inside it.
        const auto covered = [](int d, double ratio, int limit) {
            const int first = static_cast<int>(std::floor(d / ratio + 1e-9));
            const int last = std::min(static_cast<int>(std::ceil((d + 1) / ratio - 1e-9)) - 1, limit - 1);
            return std::pair(first, last);
        };
        for (int dy = 0; dy < shown.height(); ++dy) {
            const auto [y0, y1] = covered(dy, ry, picture.height());
            for (int dx = 0; dx < shown.width(); ++dx) {
                const auto [x0, x1] = covered(dx, rx, picture.width());
                const QRgb seen = shown.pixel(dx, dy);
                bool found = false;
                for (int y = y0; y <= y1 && !found; ++y)
                    for (int x = x0; x <= x1 && !found; ++x)
                        found = picture.pixel(x, y) == seen;
                QVERIFY2(found, qPrintable(QStringLiteral("%1: device pixel (%2, %3) is %4, no picture pixel under it")
                                               .arg(box->objectName()).arg(dx).arg(dy).arg(QColor(seen).name())));
            }
        }
    }
}

// A wide window of a whiteboard or projector: the plots take most of its
// width, not the middle of it, face colour round them.
void ScalingTest::plotsFillAWideWindow()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(2560, 1080)}) {
        QVERIFY(ResizeTo(form, size));
        QVERIFY2(form.PaintBox1->width() >= 0.6 * size.width() || form.PaintBox1->height() * 2 >= 0.75 * size.height(),
                 qPrintable(QStringLiteral("%1 wide in %2 x %3").arg(form.PaintBox1->width()).arg(size.width()).arg(size.height())));
        QVERIFY(form.Ende->geometry().right() < size.width());
        QCOMPARE(Grab(form, QRect(2, 2, 1, 1)).pixel(0, 0), TForm1::FaceColor().rgb());
    }
}

void ScalingTest::controlsWorkAtEveryScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
    QTest::newRow("3") << 3.0;
}

// Mouse events go to the window at scaled points, so Qt finds the control
// under the pointer and routes the release through its grab, as on screen.
void ScalingTest::controlsWorkAtEveryScale()
{
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const auto designed = DesignedGeometries(form);
    QVERIFY(ResizeTo(form, Scaled(scale)));
    QWindow *window = form.windowHandle();
    const auto at = [&](const char *name) { return CentreIn(form, form.findChild<QWidget *>(QLatin1String(name))); };

    QTest::mouseClick(window, Qt::LeftButton, {}, at("Button3"));
    QCOMPARE(FormFixture::Phases(form), Phases(255, 3));
    QTest::mouseClick(window, Qt::LeftButton, {}, at("Button2"));
    QCOMPARE(FormFixture::Phases(form), Phases(0, 0));

    // Hold ">>", let it run a step, release far away over the lower plot.
    QTest::mousePress(window, Qt::LeftButton, {}, at("Button4"));
    QVERIFY(form.Timer->Enabled());
    QVERIFY(WaitForTick(form));
    QTest::mouseMove(window, at("PaintBox2"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at("PaintBox2"));
    QVERIFY(!form.Timer->Enabled());
    // "<<" runs backward until released over itself.
    QTest::mousePress(window, Qt::LeftButton, {}, at("Button1"));
    QVERIFY(form.Timer->Enabled());
    QVERIFY(!form.Model().RunForward());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at("Button1"));
    QVERIFY(!form.Timer->Enabled());

    // The group's second item and the grid box, each at its scaled place.
    const QRect group = form.RadioGroup->geometry();
    const QRect item = form.RadioGroup->ItemButton(1)->geometry();
    const QPoint itemInForm = form.RadioGroup->mapTo(&form, item.topLeft() + QPoint(item.height() / 2, item.height() / 2));
    QVERIFY(group.contains(itemInForm));
    QTest::mouseClick(window, Qt::LeftButton, {}, itemInForm);
    QCOMPARE(form.RadioGroup->ItemIndex(), 1);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 63));
    QTest::mouseClick(window, Qt::LeftButton, {}, at("Gitter"));
    QVERIFY(form.Gitter->isChecked());
    QVERIFY(form.Label8->isVisible());

    // Tab order and the group's arrow keys.
    form.Ende->setFocus();
    for (QWidget *next : {static_cast<QWidget *>(form.Button1), static_cast<QWidget *>(form.Button2)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    form.RadioGroup->ItemButton(1)->setFocus();
    QTest::keyClick(form.RadioGroup->ItemButton(1), Qt::Key_Up);
    QCOMPARE(form.RadioGroup->ItemIndex(), 0);
    QCOMPARE(FormFixture::Phases(form), Phases(0, 0));

    QTest::mouseClick(window, Qt::LeftButton, {}, at("Ende"));
    QVERIFY(!form.isVisible());
}

// Smaller than designed the rule lays the form out down to its floor;
// back at the designed size it is as built.
void ScalingTest::windowIsNeverSmallerThanTheFloor()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QCOMPARE(form.minimumSize(), QSize(AdaptiveLayout::Floor, AdaptiveLayout::Floor));
    const auto designed = DesignedGeometries(form);
    form.resize(120, 90);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), QSize(AdaptiveLayout::Floor, AdaptiveLayout::Floor));
    for (const QWidget *control : {static_cast<QWidget *>(form.Ende), static_cast<QWidget *>(form.Gitter),
                                   static_cast<QWidget *>(form.PaintBox2)})
        QVERIFY2(form.rect().contains(control->geometry()), qPrintable(control->objectName()));
    QVERIFY(ResizeTo(form, DesignSize));
    QCOMPARE(DesignedGeometries(form), designed);
}

// Upright with the strip and the time diagram, the controls that do not fit
// under the plots scroll under them by the wheel and to a control given the
// focus; the plots stay. A run latched before goes on through every layout.
void ScalingTest::paneScrollsUnderThePlots()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.SetLessonShown(true);
    form.Lesson()->ProbeBox->click();
    QVERIFY(form.TimeShown());
    form.Lesson()->RunButton->click();
    QVERIFY(form.LatchedRun());
    QVERIFY(ResizeTo(form, QSize(360, 640)));
    QVERIFY(form.Scaler().Current());
    const FormLayout &layout = *form.Scaler().Current();
    QCOMPARE(layout.Arranged(), FormLayout::Arrangement::Stacked);
    const QRect pane(qRound(layout.Pane().x), qRound(layout.Pane().y), qRound(layout.Pane().width), qRound(layout.Pane().height));
    QVERIFY(layout.PaneContentHeight() > pane.height());
    const QRect plot = form.PaintBox1->geometry();
    QVERIFY(plot.bottom() < pane.top());
    QWidget *lowest = nullptr;
    for (const FormLayout::Place &place : layout.Places())
        if (place.inPane && place.item < 0)
            if (auto *w = form.findChild<QWidget *>(QLatin1String(place.widget->name));
                w && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QSlider *>(w))
                && (!lowest || w->mapTo(&form, QPoint(0, w->height())).y() > lowest->mapTo(&form, QPoint(0, lowest->height())).y()))
                lowest = w;
    QVERIFY(lowest);
    const int lowestAt = lowest->mapTo(&form, QPoint(0, 0)).y();
    QVERIFY(lowestAt + lowest->height() > form.height());

    const QPoint inPane = pane.center();
    QWheelEvent down(inPane, form.mapToGlobal(inPane), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &down);
    QVERIFY(form.Scaler().PaneOffset() > 0);
    QCOMPARE(lowest->mapTo(&form, QPoint(0, 0)).y(), lowestAt - form.Scaler().PaneOffset());
    QCOMPARE(form.PaintBox1->geometry(), plot);
    QWheelEvent up(inPane, form.mapToGlobal(inPane), {}, QPoint(0, 1200), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &up);
    QCOMPARE(form.Scaler().PaneOffset(), 0);

    // A drag on the pane's background, beside its controls, moves it with
    // the pointer, as a finger's does.
    QWindow *window = form.windowHandle();
    const QPoint background(pane.left() + 1, pane.center().y());
    QCOMPARE(form.childAt(background), nullptr);
    QTest::mousePress(window, Qt::LeftButton, {}, background);
    QTest::mouseMove(window, background - QPoint(0, 40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, background - QPoint(0, 40));
    QCOMPARE(form.Scaler().PaneOffset(), 40);
    QCOMPARE(lowest->mapTo(&form, QPoint(0, 0)).y(), lowestAt - 40);
    QApplication::sendEvent(&form, &up);
    QCOMPARE(form.Scaler().PaneOffset(), 0);

    // The focus on the lowest control brings it into the pane, whole.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    lowest->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.Scaler().PaneOffset() > 0);
    const QRect seen(lowest->mapTo(&form, QPoint(0, 0)), lowest->size());
    QVERIFY2(pane.contains(seen), qPrintable(lowest->objectName()));
    QCOMPARE(form.PaintBox1->geometry(), plot);

    for (const QSize size : {QSize(1366, 768), QSize(640, 360), DesignSize * 2, QSize(395, 491)}) {
        QVERIFY(ResizeTo(form, size));
        QVERIFY(form.LatchedRun());
        QVERIFY(form.Timer->Enabled());
    }
}

void ScalingTest::fullScreenKeys()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isFullScreen());
    QTest::keyClick(&form, Qt::Key_F11);
    QVERIFY(form.isFullScreen());
    QTest::keyClick(&form, Qt::Key_F11);
    QVERIFY(!form.isFullScreen());
    QTest::keyClick(&form, Qt::Key_F11);
    QVERIFY(form.isFullScreen());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isFullScreen());
}

void ScalingTest::fullScreenKeysKeepAMaximisedWindow_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape};
    QTest::newRow("F11 and F11 again") << QList<int>{Qt::Key_F11, Qt::Key_F11};
    QTest::newRow("F11 and Escape") << QList<int>{Qt::Key_F11, Qt::Key_Escape};
}

// A window maximised for the projector stays so: Escape alone leaves it
// alone, and leaving full screen comes back to it, not to the small window.
void ScalingTest::fullScreenKeysKeepAMaximisedWindow()
{
    QFETCH(QList<int>, keys);
    TForm1 form;
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(form.isMaximized());
    const QSize maximised = form.size();
    QVERIFY(maximised.width() > DesignSize.width());

    for (const int key : keys) {
        QTest::keyClick(&form, Qt::Key(key));
        QCoreApplication::processEvents();
    }
    QVERIFY(!form.isFullScreen());
    QVERIFY(form.isMaximized());
    QTRY_COMPARE(form.size(), maximised);
}

namespace {

// A device as the platform lists it: a pointing device with the pointer a
// user holds (a touchpad's is a finger, as Qt reports it), or a keyboard.
std::unique_ptr<QInputDevice> Device(QInputDevice::DeviceType kind, qint64 id)
{
    using Type = QInputDevice::DeviceType;
    using Pointer = QPointingDevice::PointerType;
    const QString name = QStringLiteral("device %1").arg(id);
    if (kind == Type::Keyboard)
        return std::make_unique<QInputDevice>(name, id, kind);
    const Pointer pointer = kind == Type::TouchScreen || kind == Type::TouchPad ? Pointer::Finger
                            : kind == Type::Stylus || kind == Type::Airbrush  ? Pointer::Pen
                            : kind == Type::Puck                               ? Pointer::Cursor
                                                                               : Pointer::Generic;
    const int points = pointer == Pointer::Finger ? 10 : 1;
    return std::make_unique<QPointingDevice>(name, id, kind, pointer, QInputDevice::Capability::Position, points, 3);
}

} // namespace

void ScalingTest::touchWhereAnyDeviceIsATouchScreen_data()
{
    using Type = QInputDevice::DeviceType;
    QTest::addColumn<DeviceKinds>("kinds"); // in the order the platform lists them
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse only") << DeviceKinds{Type::Mouse, Type::Keyboard} << false;
    QTest::newRow("touch screen only") << DeviceKinds{Type::TouchScreen} << true;
    QTest::newRow("mouse first, touch screen beside") << DeviceKinds{Type::Mouse, Type::Keyboard, Type::TouchScreen} << true;
    QTest::newRow("touch screen first, mouse beside") << DeviceKinds{Type::TouchScreen, Type::Mouse, Type::Keyboard} << true;
    QTest::newRow("touchpad only") << DeviceKinds{Type::TouchPad, Type::Keyboard} << false;
    QTest::newRow("touchpad and touch screen") << DeviceKinds{Type::TouchPad, Type::Keyboard, Type::TouchScreen} << true;
    QTest::newRow("pen only") << DeviceKinds{Type::Stylus} << false;
    QTest::newRow("mouse and pen tablet") << DeviceKinds{Type::Mouse, Type::Stylus, Type::Airbrush, Type::Puck} << false;
    QTest::newRow("pen first, touch screen beside") << DeviceKinds{Type::Stylus, Type::TouchScreen} << true;
    QTest::newRow("keyboard only") << DeviceKinds{Type::Keyboard} << false;
    QTest::newRow("no device") << DeviceKinds{} << false;
}

// Laid out for a finger where any device is a touch screen, whichever comes
// first or moves the cursor; a touchpad or a pen points as finely as a mouse.
void ScalingTest::touchWhereAnyDeviceIsATouchScreen()
{
    QFETCH(DeviceKinds, kinds);
    QFETCH(bool, touch);
    std::vector<std::unique_ptr<QInputDevice>> owned;
    QList<const QInputDevice *> devices;
    for (const QInputDevice::DeviceType kind : kinds) {
        owned.push_back(Device(kind, 0x7000 + qint64(owned.size())));
        devices.append(owned.back().get());
    }
    QCOMPARE(AdaptiveLayout::ForTouch(devices), touch);
}

void ScalingTest::windowLaysOutForTheDevicesPresent_data()
{
    using Type = QInputDevice::DeviceType;
    QTest::addColumn<DeviceKinds>("added"); // beside the platform's own mouse and keyboard
    QTest::addColumn<bool>("touch");
    QTest::newRow("mouse only") << DeviceKinds{} << false;
    QTest::newRow("mouse and a touch screen") << DeviceKinds{Type::TouchScreen} << true;
    QTest::newRow("mouse and a touchpad") << DeviceKinds{Type::TouchPad} << false;
    QTest::newRow("mouse and a pen") << DeviceKinds{Type::Stylus} << false;
    QTest::newRow("mouse, a pen and a touch screen") << DeviceKinds{Type::Stylus, Type::TouchScreen} << true;
}

// A laptop's window with the devices present: a touch screen beside the
// mouse, which stays the primary pointer, gives every control a finger's
// size; the rest keep the mouse's layout. Each device goes again at the end.
void ScalingTest::windowLaysOutForTheDevicesPresent()
{
    QFETCH(DeviceKinds, added);
    QFETCH(bool, touch);
    std::vector<std::unique_ptr<QPointingDevice>> devices;
    for (const QInputDevice::DeviceType kind : added)
        devices.emplace_back(QTest::createTouchDevice(kind));
    QCOMPARE(QPointingDevice::primaryPointingDevice()->type(), QInputDevice::DeviceType::Mouse);

    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QSize laptop(1366, 768);
    QVERIFY(ResizeTo(form, laptop));
    QVERIFY(form.Scaler().Current());
    QCOMPARE(form.Scaler().ScreenNow().touch, touch);

    // Each control where the rule puts it for that answer, and the two
    // answers differ here, so a wrong one shows.
    FormLayout::Screen screen{double(laptop.width()), double(laptop.height()), form.devicePixelRatioF(), touch};
    const FormLayout expected = FormLayout::For(screen);
    screen.touch = !touch;
    const FormLayout other = FormLayout::For(screen);
    const auto pixels = [](const FormLayout::Rect &r) {
        const auto edge = [](double v) { return static_cast<int>(std::lround(v)); };
        return QRect(edge(r.x), edge(r.y), edge(r.Right()) - edge(r.x), edge(r.Bottom()) - edge(r.y));
    };
    struct Control
    {
        QWidget *widget;
        const char *name;
        int item;
    };
    const Control controls[] = {{form.Button1, "Button1", -1}, {form.Button2, "Button2", -1},
                                {form.Button3, "Button3", -1}, {form.Button4, "Button4", -1},
                                {form.Ende, "Ende", -1},       {form.RadioGroup->ItemButton(0), "RadioGroup", 0},
                                {form.RadioGroup->ItemButton(1), "RadioGroup", 1}};
    for (const Control &control : controls) {
        const FormLayout::Place *want = expected.Find(control.name, control.item);
        QVERIFY(want && other.Find(control.name, control.item));
        const QRect at = FormFixture::InForm(form, control.widget);
        const QString where = QStringLiteral("%1 %2 at %3,%4 %5x%6")
                                  .arg(QLatin1String(control.name))
                                  .arg(control.item)
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height());
        QVERIFY2(at == pixels(want->rect), qPrintable(where));
        if (touch)
            QVERIFY2(at.width() >= FormLayout::TouchTarget && at.height() >= FormLayout::TouchTarget, qPrintable(where));
    }
    QVERIFY(pixels(expected.Find("RadioGroup", 0)->rect) != pixels(other.Find("RadioGroup", 0)->rect));
}

QTEST_MAIN(ScalingTest)
#include "scalingtest.moc"
