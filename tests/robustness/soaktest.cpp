#include "tform1.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace {

constexpr int StepsEachWay = 100'000;
constexpr int StepsPerCycle = 86;
constexpr int WarmUpSteps = 10'000;

// Growth allowed after warm-up. Leaking even 8 bytes a step would add about
// 1.5 MiB over the remaining 190,000 steps; 256 KiB leaves room for the
// allocator and page granularity without hiding a leak of that size.
constexpr long AllowedGrowthKiB = 256;

// The address sanitizer keeps freed memory in quarantine on purpose, so
// there resident size says nothing about leaks; its own leak check does.
#ifdef __SANITIZE_ADDRESS__
constexpr bool ResidentSizeShowsLeaks = false;
#else
constexpr bool ResidentSizeShowsLeaks = true;
#endif

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files in /proc report a size of 0, so read until the end rather than
    // asking whether it has been reached.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

struct Picture
{
    QImage upper;
    QImage lower;
    bool operator==(const Picture &) const = default;
};

Picture PictureOf(const TForm1 &form)
{
    return {form.PaintBox1->Image(), form.PaintBox2->Image()};
}

} // namespace

// A double lesson of running: a step each way every 100 ms is 72,000 steps
// an hour, so 100,000 each way covers it with room to spare.
class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void stepsComeBackAndMemoryStaysFlat();
};

void SoakTest::stepsComeBackAndMemoryStaysFlat()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    long warmResident = -1;
    int stepsTaken = 0;
    const auto soak = [&](void (TForm1::*step)(), int endType) {
        form.RadioGroup->SetItemIndex(endType);
        QCoreApplication::processEvents();
        const int phase1 = form.Model().Phase1();
        const int phase2 = form.Model().Phase2();
        const Picture start = PictureOf(form);
        for (int i = 1; i <= StepsEachWay; ++i) {
            (form.*step)();
            if (++stepsTaken == WarmUpSteps)
                warmResident = ResidentKiB();
            if (i % StepsPerCycle != 0)
                continue;
            // Let the plots reach the screen as they would between ticks.
            QCoreApplication::processEvents();
            if (form.Model().Phase1() != phase1 || form.Model().Phase2() != phase2)
                QFAIL(qPrintable(QStringLiteral("after %1 steps the phases are %2/%3, not %4/%5")
                                     .arg(i).arg(form.Model().Phase1()).arg(form.Model().Phase2())
                                     .arg(phase1).arg(phase2)));
            if (PictureOf(form) != start)
                QFAIL(qPrintable(QStringLiteral("after %1 steps the picture differs from the start").arg(i)));
        }
    };

    soak(&TForm1::Button3Click, 0);
    if (QTest::currentTestFailed())
        return;
    soak(&TForm1::Button2Click, 1);
    if (QTest::currentTestFailed())
        return;

    if (!ResidentSizeShowsLeaks)
        QSKIP("phases and pictures held; resident size is not measured under the address sanitizer");
    const long endResident = ResidentKiB();
    QVERIFY(warmResident > 0);
    qInfo("resident memory after %d steps: %ld KiB, after %d: %ld KiB", WarmUpSteps, warmResident,
          stepsTaken, endResident);
    QVERIFY2(endResident - warmResident <= AllowedGrowthKiB,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(endResident - warmResident)));
}

QTEST_MAIN(SoakTest)
#include "soaktest.moc"
