#include "formfixture.h"
#include "lessonstrip.h"
#include "lessonview.h"
#include "tform1.h"
#include "timediagram.h"
#include "ttimer.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

// A view opened from its text is the view a user sets by hand, the text
// the window gives back is the one it was opened with, and no text, however
// hostile, takes the window out of its ranges.
class ViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewEqualsTheSameSetByHand_data();
    void viewEqualsTheSameSetByHand();
    void hostileViewsKeepTheWindowInRange_data();
    void hostileViewsKeepTheWindowInRange();
    void openingAViewIsNotRemembered();
    void commandLineNamesTheView();

private:
    QTemporaryDir settingsDir_;
};

namespace {

void ClickBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

QString SamePictures(const TForm1 &a, const TForm1 &b)
{
    if (QString diff = FormFixture::Compare(a.PaintBox1->Image(), b.PaintBox1->Image()); !diff.isEmpty())
        return QStringLiteral("upper: ") + diff;
    if (QString diff = FormFixture::Compare(a.PaintBox2->Image(), b.PaintBox2->Image()); !diff.isEmpty())
        return QStringLiteral("lower: ") + diff;
    if (a.TimeShown() != b.TimeShown())
        return QStringLiteral("time diagram shown differs");
    if (a.TimeShown())
        return FormFixture::Compare(a.Time()->TimePlot->Image(), b.Time()->TimePlot->Image());
    return {};
}

} // namespace

void ViewTest::initTestCase()
{
    QVERIFY(settingsDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void ViewTest::viewEqualsTheSameSetByHand_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain, some steps") << "schritt=17";
    QTest::newRow("open end with the grid") << "ende=offen;schritt=40;gitter";
    QTest::newRow("a prepared lesson") << "unterricht;ende=offen;schritt=12;gitter;einhuellende;tempo=1/10";
    QTest::newRow("waves forming, with the point")
        << "unterricht;aufbau;schritt=120;rot=aus;unten;tempo=1/4;messpunkt=97";
}

void ViewTest::viewEqualsTheSameSetByHand()
{
    QFETCH(QString, text);
    const LessonView view = LessonView::Parse(text.toStdString());
    QCOMPARE(QString::fromStdString(view.Text()), text);

    TForm1 opened;
    QVERIFY(FormFixture::Show(opened));
    opened.ShowView(view);
    QCOMPARE(QString::fromStdString(opened.CurrentView().Text()), text);

    TForm1 byHand;
    QVERIFY(FormFixture::Show(byHand));
    if (view.endType != 0)
        FormFixture::ClickEndType(byHand, view.endType);
    if (view.grid)
        FormFixture::ClickGitter(byHand);
    if (view.strip) {
        byHand.SetLessonShown(true);
        LessonStrip &strip = *byHand.Lesson();
        const LessonOptions &o = view.options;
        for (auto [box, on] : {std::pair{strip.RedBox, o.red}, {strip.BlueBox, o.blue}, {strip.SumBox, o.sum},
                               {strip.BelowBox, o.wavesBelow}, {strip.EnvelopeBox, o.envelope},
                               {strip.TraceBox, o.trace}}) {
            if (box->isChecked() != on)
                ClickBox(box);
        }
        while (strip.Tempo() != view.tempo)
            QTest::keyClick(&byHand, Qt::Key_T);
        if (view.formation)
            ClickBox(strip.FormationBox);
    }
    FormFixture::ClickSteps(byHand, view.steps);
    if (view.probe) {
        ClickBox(byHand.Lesson()->ProbeBox);
        byHand.PlaceProbe(*view.probe, false);
    }
    QCOMPARE(QString::fromStdString(byHand.CurrentView().Text()), text);
    const QString diff = SamePictures(opened, byHand);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The menu's copy is the same text.
    opened.copyView();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void ViewTest::hostileViewsKeepTheWindowInRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("junk") << QByteArray("\xff\xfe;;==;ende=;schritt=-3;messpunkt=9999;tempo=0");
    QTest::newRow("everything twice") << QByteArray("unterricht;unterricht;aufbau;aufbau;schritt=5;schritt=6");
    QTest::newRow("long") << QByteArray(100000, ';') + "gitter";
    QTest::newRow("steps past a formation") << QByteArray("unterricht;aufbau;schritt=999");
}

void ViewTest::hostileViewsKeepTheWindowInRange()
{
    QFETCH(QByteArray, text);
    TForm1 form;
    QVERIFY(FormFixture::Show(form));
    form.ShowView(LessonView::Parse(text.toStdString()));
    const LessonView shown = form.CurrentView();
    QVERIFY(shown.steps >= 0 && shown.steps < 86);
    QVERIFY(!form.Timer->Enabled());
    // What it shows reads back as itself.
    QCOMPARE(LessonView::Parse(shown.Text()), shown);
}

void ViewTest::openingAViewIsNotRemembered()
{
    QSettings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik")).clear();
    TForm1 form;
    form.RememberLesson();
    QVERIFY(FormFixture::Show(form));
    form.ShowView(LessonView::Parse("unterricht"));
    QVERIFY(form.LessonShown());
    QVERIFY(!QSettings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik")).contains(QStringLiteral("lesson/shown")));
    // The user's own choice still is.
    form.SetLessonShown(false);
    QCOMPARE(QSettings(QStringLiteral("Vendrik"), QStringLiteral("Vendrik")).value(QStringLiteral("lesson/shown")).toBool(),
             false);
}

// The help documents the view; asked for, it is all the program does.
void ViewTest::commandLineNamesTheView()
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VENDRIK_BINARY), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(30000));
    const QByteArray help = process.readAllStandardOutput();
    QVERIFY2(help.contains("--ansicht"), help.constData());
    QVERIFY2(help.contains("ende=fest|offen"), help.constData());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(ViewTest)
#include "viewtest.moc"
