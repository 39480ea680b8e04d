#include "tonesamples.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The tone's samples: the pitch by its zero crossings, its amplitude, fades
// in and out with no jump, a retune that keeps the wave whole, and silence
// after a stop.
class ToneSamplesTest : public QObject
{
    Q_OBJECT

private slots:
    void sineOfTurnIsTheSine();
    void toneHasItsPitchAndFadesWithoutAJump_data();
    void toneHasItsPitchAndFadesWithoutAJump();
    void retuneKeepsTheWaveWhole_data();
    void retuneKeepsTheWaveWhole();
    void startDuringTheFadeOutFadesBackIn();
};

namespace {

using Samples = std::vector<float>;

void Append(ToneSamples &tone, Samples &samples, int count)
{
    const std::size_t at = samples.size();
    samples.resize(at + std::size_t(count));
    tone.Write(samples.data() + at, count);
}

// The pitch by the upward zero crossings in [from, to): crossings counted
// between the first and the last, placed between samples by interpolation.
double UpwardCrossingHz(const Samples &samples, std::size_t from, std::size_t to, int rate)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            const double at = double(i - 1) + samples[i - 1] / double(samples[i - 1] - samples[i]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * rate / (last - first);
}

float LargestStep(const Samples &samples, std::size_t from = 0)
{
    float largest = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

float Peak(const Samples &samples, std::size_t from, std::size_t to)
{
    float peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The most a faded sine at hz may move from one sample to the next.
double StepBound(double hz, int rate)
{
    const double fadeSamples = rate * ToneSamples::FadeMilliseconds / 1000.0;
    return ToneSamples::Amplitude * (2 * M_PI * hz / rate + 1 / fadeSamples) * 1.001 + 1e-6;
}

std::size_t Milliseconds(int rate, int ms)
{
    return std::size_t(rate) * std::size_t(ms) / 1000;
}

} // namespace

void ToneSamplesTest::sineOfTurnIsTheSine()
{
    double worst = 0;
    for (std::uint64_t turn = 0; turn < (1ULL << 32); turn += 65537)
        worst = std::max(worst, std::abs(ToneSamples::SineOfTurn(std::uint32_t(turn))
                                         - std::sin(2 * M_PI * double(turn) / 4294967296.0)));
    QVERIFY2(worst < 1e-8, qPrintable(QString::number(worst)));
    QCOMPARE(ToneSamples::SineOfTurn(0), 0.0);
    QVERIFY(std::abs(ToneSamples::SineOfTurn(1u << 30) - 1) < 1e-9);
    // Odd, to the last bit, so the wave's halves are mirror images.
    for (const std::uint32_t turn : {1u, 12345u, 1u << 29, 0x7fffffffu, 0x9abcdef0u})
        QCOMPARE(ToneSamples::SineOfTurn(0u - turn), -ToneSamples::SineOfTurn(turn));
}

void ToneSamplesTest::toneHasItsPitchAndFadesWithoutAJump_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("stopAfter");

    // The modes' pitches: n · 220 Hz between equal ends, (2n − 1) · 110 Hz
    // between unequal ones, each stopped at another point of its wave.
    for (const int rate : {44100, 48000})
        for (int n = 1; n <= 6; ++n) {
            QTest::addRow("%d Hz at %d", 220 * n, rate) << 220.0 * n << rate << 500 * rate / 1000 + 37 * n;
            QTest::addRow("%d Hz at %d", 110 * (2 * n - 1), rate) << 110.0 * (2 * n - 1) << rate
                                                                  << 500 * rate / 1000 + 53 * n;
        }
}

void ToneSamplesTest::toneHasItsPitchAndFadesWithoutAJump()
{
    QFETCH(double, hz);
    QFETCH(int, rate);
    QFETCH(int, stopAfter);

    ToneSamples tone(rate);
    QVERIFY(!tone.Sounding());
    Samples silent;
    Append(tone, silent, 256);
    QCOMPARE(Peak(silent, 0, silent.size()), 0.0f);

    tone.Start(hz);
    QVERIFY(tone.Sounding());
    Samples samples;
    // In blocks of uneven sizes, as a sound output asks for them.
    while (samples.size() < std::size_t(stopAfter))
        Append(tone, samples, std::min<int>(stopAfter - int(samples.size()), 300 + int(samples.size() % 97)));
    tone.Stop();
    const std::size_t stoppedAt = samples.size();
    Append(tone, samples, int(Milliseconds(rate, 100)));

    const std::size_t full = Milliseconds(rate, ToneSamples::FadeMilliseconds);
    QVERIFY(std::abs(UpwardCrossingHz(samples, full, stoppedAt, rate) - hz) < 0.05);
    const float peak = Peak(samples, full, stoppedAt);
    QVERIFY2(peak <= ToneSamples::Amplitude * (1 + 1e-6) && peak >= ToneSamples::Amplitude * 0.99,
             qPrintable(QString::number(peak)));
    // The fade-in: a tenth of the way in, at most a tenth of the amplitude.
    QVERIFY(Peak(samples, 0, full / 10) <= ToneSamples::Amplitude * 0.11);
    QVERIFY2(LargestStep(samples) <= StepBound(hz, rate),
             qPrintable(QStringLiteral("%1 > %2").arg(LargestStep(samples)).arg(StepBound(hz, rate))));
    // The fade-out takes its time, then everything is silence.
    QVERIFY(Peak(samples, stoppedAt + full / 2, stoppedAt + full / 2 + full / 10) > 0);
    QCOMPARE(Peak(samples, stoppedAt + full, samples.size()), 0.0f);
    QVERIFY(!tone.Sounding());
}

void ToneSamplesTest::retuneKeepsTheWaveWhole_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("changeAfter");

    // Changed at several points of the wave, up and down.
    for (const int changeAfter : {20000, 20050, 20100, 20150})
        for (const auto &[from, to] : {std::pair{220.0, 660.0}, std::pair{1320.0, 110.0}, std::pair{550.0, 770.0}})
            QTest::addRow("%g to %g after %d", from, to, changeAfter) << from << to << changeAfter;
}

void ToneSamplesTest::retuneKeepsTheWaveWhole()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, changeAfter);
    const int rate = 44100;

    ToneSamples tone(rate);
    tone.Start(from);
    Samples samples;
    Append(tone, samples, changeAfter);
    tone.Start(to);
    QCOMPARE(tone.Hz(), to);
    Append(tone, samples, rate / 2);

    // At once: the first samples after the change already move at the new pitch.
    const std::size_t change = std::size_t(changeAfter);
    QVERIFY(std::abs(UpwardCrossingHz(samples, change - rate / 4, change, rate) - from) < 0.05);
    QVERIFY(std::abs(UpwardCrossingHz(samples, change, samples.size(), rate) - to) < 0.05);
    QVERIFY2(LargestStep(samples, change - 100) <= StepBound(std::max(from, to), rate),
             qPrintable(QString::number(LargestStep(samples, change - 100))));
    QVERIFY(Peak(samples, change, change + 400) >= ToneSamples::Amplitude * 0.9);
}

void ToneSamplesTest::startDuringTheFadeOutFadesBackIn()
{
    const int rate = 48000;
    ToneSamples tone(rate);
    tone.Start(440);
    Samples samples;
    Append(tone, samples, rate / 10);
    tone.Stop();
    Append(tone, samples, int(Milliseconds(rate, ToneSamples::FadeMilliseconds / 2)));
    tone.Start(440);
    Append(tone, samples, rate / 10);
    QVERIFY(LargestStep(samples) <= StepBound(440, rate));
    QVERIFY(Peak(samples, samples.size() - 400, samples.size()) >= ToneSamples::Amplitude * 0.99);
    QVERIFY(tone.Sounding());
}

QTEST_APPLESS_MAIN(ToneSamplesTest)

#include "tonesamplestest.moc"
