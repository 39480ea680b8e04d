#include "formfixture.h"
#include "tform1.h"

#include <QAccessible>
#include <QTest>

// What a screen reader finds: every control's role, German name and
// description, the plots as pictures that say what they show, and the node
// labels only while they are shown.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasRoleAndName_data();
    void everyControlHasRoleAndName();
    void plotDescriptions_data();
    void plotDescriptions();
    void gridChangesTheLowerDescriptionAtOnce_data();
    void gridChangesTheLowerDescriptionAtOnce();
    void nodeLabelsAreReadOnlyWhenShown();
};

namespace {

QString Text(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(which) : QStringLiteral("(no interface)");
}

const QString Start = QStringLiteral("0 Schritte seit dem Start, 0 % eines Umlaufs von 86 Schritten.");
const QString Waves = QStringLiteral("Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück.");

} // namespace

void AccessibilityTest::everyControlHasRoleAndName_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut"); // named in the description, which is the tooltip

    QTest::newRow("Beenden") << "Ende" << QAccessible::Button << "Programm beenden" << "Strg+Q";
    QTest::newRow("<<") << "Button1" << QAccessible::Button << "Rückwärts laufen lassen, solange gedrückt"
                        << "Strg+Komma";
    QTest::newRow("<") << "Button2" << QAccessible::Button << "Einen Schritt rückwärts" << "Komma";
    QTest::newRow(">") << "Button3" << QAccessible::Button << "Einen Schritt vorwärts" << "Punkt";
    QTest::newRow(">>") << "Button4" << QAccessible::Button << "Vorwärts laufen lassen, solange gedrückt"
                        << "Strg+Punkt";
    QTest::newRow("group keeps its caption") << "RadioGroup" << QAccessible::Grouping << "Refl.-Ende:" << "Strg+E";
    QTest::newRow("item fest") << "fest" << QAccessible::RadioButton << "fest" << "";
    QTest::newRow("item offen") << "offen" << QAccessible::RadioButton << "offen" << "";
    QTest::newRow("box keeps its caption") << "Gitter" << QAccessible::CheckBox << "Gitter" << "Strg+G";
    QTest::newRow("upper plot") << "PaintBox1" << QAccessible::Graphic << "Hinlaufende und reflektierte Welle" << "";
    QTest::newRow("lower plot") << "PaintBox2" << QAccessible::Graphic << "Summe: stehende Welle" << "";
    QTest::newRow("arrow red right") << "Label4" << QAccessible::StaticText
                                     << "Vorwärts läuft die rote Welle nach rechts" << "";
    QTest::newRow("arrow blue left") << "Label5" << QAccessible::StaticText
                                     << "Vorwärts läuft die blaue Welle nach links" << "";
    QTest::newRow("arrow red left") << "Label6" << QAccessible::StaticText
                                    << "Rückwärts läuft die rote Welle nach links" << "";
    QTest::newRow("arrow blue right") << "Label7" << QAccessible::StaticText
                                      << "Rückwärts läuft die blaue Welle nach rechts" << "";
    QTest::newRow("upper end bar") << "Panel1" << QAccessible::Border << "Reflektierendes Ende" << "";
}

void AccessibilityTest::everyControlHasRoleAndName()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, shortcut);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    QWidget *widget = FormFixture::Control(form, control);
    QVERIFY(widget);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->state().invisible);
    if (!shortcut.isEmpty()) {
        const QString description = iface->text(QAccessible::Description);
        QVERIFY2(description.contains(QLatin1Char('(') + shortcut), qPrintable(description));
        QCOMPARE(widget->toolTip(), description);
    }
    // Reachable from the window, where a screen reader looks.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QAccessibleInterface *parent = iface->parent();
    while (parent && parent != window)
        parent = parent->parent();
    QCOMPARE(parent, window);
}

void AccessibilityTest::plotDescriptions_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps"); // negative: backward
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("start") << 0 << 0 << false << "Festes Ende. " + Waves + " " + Start
                           << "Summe beider Wellen. Festes Ende. " + Start;
    QTest::newRow("one step, fixed end, grid on")
        << 0 << 1 << true
        << "Festes Ende. " + Waves + " 1 Schritt seit dem Start, 1 % eines Umlaufs von 86 Schritten."
        << "Summe beider Wellen. Festes Ende. 1 Schritt seit dem Start, 1 % eines Umlaufs von 86 Schritten. "
           "Knoten bei 1/2, 1 und 3/2 Wellenlängen vom Ende.";
    QTest::newRow("half a cycle, open end, grid on")
        << 1 << 43 << true
        << "Offenes Ende. " + Waves + " 43 Schritte seit dem Start, 50 % eines Umlaufs von 86 Schritten."
        << "Summe beider Wellen. Offenes Ende. 43 Schritte seit dem Start, 50 % eines Umlaufs von 86 Schritten. "
           "Knoten bei 1/4, 3/4, 5/4 und 7/4 Wellenlängen vom Ende.";
    QTest::newRow("one step back, open end, grid off")
        << 1 << -1 << false
        << "Offenes Ende. " + Waves + " 85 Schritte seit dem Start, 99 % eines Umlaufs von 86 Schritten."
        << "Summe beider Wellen. Offenes Ende. 85 Schritte seit dem Start, 99 % eines Umlaufs von 86 Schritten.";
}

void AccessibilityTest::plotDescriptions()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    QFETCH(bool, grid);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    // Steps under the other end type first: switching starts the count again.
    FormFixture::ClickSteps(form, 5);
    FormFixture::ClickEndType(form, 1 - endType);
    FormFixture::ClickEndType(form, endType);
    if (grid)
        FormFixture::ClickGitter(form);

    QString before = Text(form.PaintBox1, QAccessible::Description);
    for (int i = 0; i < std::abs(steps); ++i) {
        FormFixture::ClickSteps(form, steps > 0 ? 1 : -1);
        // Every step says something new.
        const QString now = Text(form.PaintBox1, QAccessible::Description);
        QVERIFY2(now != before, qPrintable(now));
        before = now;
    }
    QCOMPARE(Text(form.PaintBox1, QAccessible::Description), upper);
    QCOMPARE(Text(form.PaintBox2, QAccessible::Description), lower);
}

void AccessibilityTest::gridChangesTheLowerDescriptionAtOnce_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<QString>("lower"); // with the grid off
    QTest::addColumn<QString>("nodes"); // added while it is on
    QTest::newRow("fixed end") << 0 << "Summe beider Wellen. Festes Ende. " + Start
                               << " Knoten bei 1/2, 1 und 3/2 Wellenlängen vom Ende.";
    QTest::newRow("open end") << 1 << "Summe beider Wellen. Offenes Ende. " + Start
                              << " Knoten bei 1/4, 3/4, 5/4 und 7/4 Wellenlängen vom Ende.";
}

// The nodes are spoken from the moment the grid shows them, not from the
// next step on; clearing the box takes them out again at once.
void AccessibilityTest::gridChangesTheLowerDescriptionAtOnce()
{
    QFETCH(int, endType);
    QFETCH(QString, lower);
    QFETCH(QString, nodes);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    if (endType != form.RadioGroup->ItemIndex())
        FormFixture::ClickEndType(form, endType);
    const QString upper = Text(form.PaintBox1, QAccessible::Description);
    QCOMPARE(Text(form.PaintBox2, QAccessible::Description), lower);

    FormFixture::ClickGitter(form);
    QCOMPARE(Text(form.PaintBox2, QAccessible::Description), lower + nodes);
    FormFixture::ClickGitter(form);
    QCOMPARE(Text(form.PaintBox2, QAccessible::Description), lower);
    QCOMPARE(Text(form.PaintBox1, QAccessible::Description), upper);
}

void AccessibilityTest::nodeLabelsAreReadOnlyWhenShown()
{
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    const QList<QLabel *> fixed = {form.Label1, form.Label2, form.Label3};
    const QList<QLabel *> open = {form.Label8, form.Label9, form.Label10, form.Label11};
    const auto invisible = [](QLabel *label) {
        return QAccessible::queryAccessibleInterface(label)->state().invisible;
    };
    for (QLabel *label : fixed + open)
        QVERIFY2(invisible(label), qPrintable(label->objectName()));

    FormFixture::ClickGitter(form);
    const QStringList fixedNames = {"Knotenlinie bei 3/2 Wellenlängen vom Ende", "Knotenlinie bei 1 Wellenlänge vom Ende",
                                    "Knotenlinie bei 1/2 Wellenlänge vom Ende"};
    for (int i = 0; i < fixed.size(); ++i) {
        QVERIFY(!invisible(fixed[i]));
        QCOMPARE(Text(fixed[i], QAccessible::Name), fixedNames[i]);
    }
    for (QLabel *label : open)
        QVERIFY2(invisible(label), qPrintable(label->objectName()));

    FormFixture::ClickEndType(form, 1);
    for (QLabel *label : fixed)
        QVERIFY2(invisible(label), qPrintable(label->objectName()));
    for (QLabel *label : open)
        QVERIFY2(!invisible(label), qPrintable(label->objectName()));
    QCOMPARE(Text(form.Label8, QAccessible::Name), QStringLiteral("Knotenlinie bei 7/4 Wellenlängen vom Ende"));
    QCOMPARE(Text(form.Label11, QAccessible::Name), QStringLiteral("Knotenlinie bei 1/4 Wellenlänge vom Ende"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibilitytest.moc"
