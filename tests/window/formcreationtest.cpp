/*
 * Checks a freshly built TForm1 against fixed expectations, through Qt Test. A table of rows
 * drives one comparison function, which looks a control up by object name and checks position,
 * size, visibility, caption, font and colour as far as the row asks for them. Separate tests cover
 * what fixed numbers can't: text-dependent label sizes, the state behind the controls and the
 * keyboard order. Each test run builds and shows its own form, so nothing carries over from one
 * row or test to the next.
 */
#include "formfixture.h"
#include "tform1.h"
#include "ttimer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// The window as a user first sees it: every control where the form puts
// it, with its caption and colours, and the start state behind it.
class FormCreationTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsAfterCreation_data();
    void controlsAfterCreation();
    void labelsFitTheirText();
    void windowAndStartState();
    void tabOrderStartsAtBeenden();
};

namespace {

// The casts yield null for a widget of another class, so the tests run in turn until one fits. A
// widget that is none of the three gives an empty string, which matches the empty caption in the
// rows for plots, panels and bevels.
QString Caption(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    return {};
}

const QString Lambda = QString(QChar(0x03bb));

} // namespace

void FormCreationTest::controlsAfterCreation_data()
{
    // The column types here must match the QFETCH types in controlsAfterCreation, and every row
    // must stream its values in this order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // an empty size means: as wide and tall as its text
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("textColour"); // invalid: the platform's own
    QTest::addColumn<bool>("bold");

    // A default-constructed QColor is invalid and so switches the colour check off. Black is a
    // valid colour, so the node labels really are checked for it.
    const QColor none;
    // Red text is a darker red than the curves: (255, 0, 0) on the face
    // colour falls short of the 4.5:1 contrast text needs.
    const QColor red(192, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);

    // Plots and end bars: FormCreate makes all four 100 px high.
    QTest::newRow("upper plot") << "PaintBox1" << QRect(8, 16, 256, 100) << true << "" << none << false;
    QTest::newRow("lower plot") << "PaintBox2" << QRect(8, 168, 256, 100) << true << "" << none << false;
    // The bar starts where its plot ends: 8 + 256 = 264.
    QTest::newRow("upper end bar") << "Panel1" << QRect(264, 16, 10, 100) << true << "" << none << false;
    QTest::newRow("lower end bar") << "Panel2" << QRect(264, 168, 10, 100) << true << "" << none << false;

    // Node labels: one row under the lower plot, two pixels right of their line, hidden.
    QTest::newRow("label 3λ/2") << "Label1" << QRect(74, 270, 0, 0) << false << "3" + Lambda + "/2" << black << false;
    // Distances count leftwards from the plots' right edge at 264, with 128 px to one λ. So this
    // label sits at 264 - 128 + 2 = 138, and the one for 7λ/4 at 264 - 224 + 2 = 42.
    QTest::newRow("label λ") << "Label2" << QRect(138, 270, 0, 0) << false << Lambda << black << false;
    QTest::newRow("label λ/2") << "Label3" << QRect(202, 270, 0, 0) << false << Lambda + "/2" << black << false;
    QTest::newRow("label 7λ/4") << "Label8" << QRect(42, 270, 0, 0) << false << "7" + Lambda + "/4" << black << false;
    QTest::newRow("label 5λ/4") << "Label9" << QRect(106, 270, 0, 0) << false << "5" + Lambda + "/4" << black << false;
    QTest::newRow("label 3λ/4") << "Label10" << QRect(170, 270, 0, 0) << false << "3" + Lambda + "/4" << black << false;
    QTest::newRow("label λ/4") << "Label11" << QRect(234, 270, 0, 0) << false << Lambda + "/4" << black << false;

    // Arrows: under "<<" and "<" red runs left and blue right; under ">" and ">>" the reverse.
    // They grow to their text like the node labels.
    QTest::newRow("arrow red right") << "Label4" << QRect(336, 40, 0, 0) << true << "---->" << red << true;
    QTest::newRow("arrow blue left") << "Label5" << QRect(336, 56, 0, 0) << true << "<----" << blue << true;
    QTest::newRow("arrow red left") << "Label6" << QRect(296, 40, 0, 0) << true << "<----" << red << true;
    QTest::newRow("arrow blue right") << "Label7" << QRect(296, 56, 0, 0) << true << "---->" << blue << true;

    // The three frames share their left edge and width and are stacked 7 px apart: 8 + 65 + 7 = 80
    // and 80 + 105 + 7 = 192.
    QTest::newRow("bevel step buttons") << "Bevel1" << QRect(280, 8, 105, 65) << true << "" << none << false;
    QTest::newRow("bevel end and grid") << "Bevel2" << QRect(280, 80, 105, 105) << true << "" << none << false;
    QTest::newRow("bevel quit") << "Bevel3" << QRect(280, 192, 105, 73) << true << "" << none << false;

    QTest::newRow("quit button") << "Ende" << QRect(296, 216, 75, 25) << true << "Beenden" << none << false;
    // The four step buttons touch each other: 288 + 22 = 310, then 332 and 354.
    QTest::newRow("run backward") << "Button1" << QRect(288, 16, 22, 25) << true << "<<" << red << false;
    QTest::newRow("step backward") << "Button2" << QRect(310, 16, 22, 25) << true << "<" << red << false;
    QTest::newRow("step forward") << "Button3" << QRect(332, 16, 22, 25) << true << ">" << red << false;
    QTest::newRow("run forward") << "Button4" << QRect(354, 16, 22, 25) << true << ">>" << red << false;
    QTest::newRow("end type group") << "RadioGroup" << QRect(296, 88, 73, 65) << true << "Refl.-Ende:" << none << false;
    QTest::newRow("grid box") << "Gitter" << QRect(312, 160, 50, 17) << true << "Gitter" << none << false;
}

void FormCreationTest::controlsAfterCreation()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    QFETCH(QColor, textColour);
    QFETCH(bool, bold);

    TForm1 form;
    // The form has to be shown before the comparisons, because isVisible() is false for any child
    // of a hidden window.
    QVERIFY(FormFixture::Show(form));
    const auto *widget = form.findChild<QWidget *>(name);
    // A failed check returns from the function, so a missing control never reaches the
    // dereferences below.
    QVERIFY2(widget, qPrintable(name));

    // pos() is relative to the parent widget, not to the screen.
    QCOMPARE(widget->pos(), geometry.topLeft());
    if (!geometry.size().isEmpty())
        QCOMPARE(widget->size(), geometry.size());
    QCOMPARE(widget->isVisible(), visible);
    QCOMPARE(Caption(widget), caption);
    // Without a caption the font is not examined, so the bold value in such rows has no effect.
    if (!caption.isEmpty()) {
        QCOMPARE(widget->font().pointSize(), 8);
        QCOMPARE(widget->font().bold(), bold);
    }
    // foregroundRole() picks the palette entry the widget draws its text with, which can differ
    // between labels and buttons.
    if (textColour.isValid())
        QCOMPARE(widget->palette().color(widget->foregroundRole()), textColour);
}

void FormCreationTest::labelsFitTheirText()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    for (QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10, form.Label11,
                          form.Label4, form.Label5, form.Label6, form.Label7}) {
        // This is only a lower bound: a label may be larger than its text needs, but not smaller.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->text()));
    }
    // Grown arrows still stand apart and inside their frame.
    QVERIFY(form.Label6->geometry().right() < form.Label4->x());
    // right() is x + width - 1, so labels may touch but not overlap. From x = 296, a width of 40
    // gives 335 and passes against 336, while 41 fails.
    QVERIFY(form.Label7->geometry().right() < form.Label5->x());
    QVERIFY(form.Bevel1->geometry().contains(form.Label4->geometry()));
    QVERIFY(form.Bevel1->geometry().contains(form.Label5->geometry()));
}

void FormCreationTest::windowAndStartState()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));

    QCOMPARE(form.windowTitle(), QStringLiteral("Vendrik"));
    QCOMPARE(form.size(), QSize(395, 291));
    QVERIFY(!form.windowIcon().isNull());

    // The timer is stopped, yet its interval must already be set.
    QVERIFY(!form.Timer->Enabled());
    QCOMPARE(form.Timer->Interval(), 100);

    QCOMPARE(form.RadioGroup->Items(), QStringList({"fest", "offen"}));
    QCOMPARE(form.RadioGroup->ItemIndex(), 0);
    QCOMPARE(form.RadioGroup->ItemButton(0)->text(), QStringLiteral("fest"));
    QCOMPARE(form.RadioGroup->ItemButton(1)->text(), QStringLiteral("offen"));
    QVERIFY(form.RadioGroup->ItemButton(0)->isVisible());
    QVERIFY(form.RadioGroup->ItemButton(1)->isVisible());
    QVERIFY(!form.Gitter->isChecked());

    QCOMPARE(FormFixture::Phases(form), std::make_pair(0, 0));
    QCOMPARE(form.Model().RunForward(), false);
}

void FormCreationTest::tabOrderStartsAtBeenden()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.activateWindow();
    // Keyboard focus is only dependable once the window is active, and activation may arrive
    // asynchronously, hence the wait before focusWidget() is read.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.Ende);

    // Tab walks the controls in the designed order and comes back to the start.
    const QList<QWidget *> expected = {form.Button1, form.Button2, form.Button3, form.Button4,
                                       form.RadioGroup->ItemButton(0), form.Gitter, form.Ende};
    QList<QWidget *> seen;
    // Seven presses for seven entries: the first leaves Ende for Button1, the last returns from
    // Gitter to Ende. Of the radio group only the first button, selected at start, is expected as
    // a stop.
    for (int i = 0; i < expected.size(); ++i) {
        // The focus widget is looked up afresh for each press, so the key goes to wherever the
        // previous Tab landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget();
    }
    QCOMPARE(seen, expected);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(FormCreationTest)
#include "formcreationtest.moc"
