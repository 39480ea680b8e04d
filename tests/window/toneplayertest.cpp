#include "formfixture.h"
#include "tform1.h"
#include "toneplayer.h"
#include "tonesamples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <vector>

// The tone on a sound server of the test's own: a null sink whose monitor
// is recorded while TonePlayer plays, retunes and stops, the recording
// checked by its zero crossings and for silence after the stop. A start
// maps no audio library; without a server, a device or the module there is
// no tone, and the window goes on.
class TonePlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startMapsNoSoundLibrary();
    void toneIsRecordedAtItsPitchAndEndsInSilence();
    void serverGoingAwayEndsTheTone();
    void serverWithoutADeviceRefusesTheTone();
    void withoutTheModuleThereIsNoTone();
    void cleanupTestCase();

private:
    bool Server(const QStringList &arguments);
    bool StartServer(const QStringList &modules);
    QProcess *StartRecording();
    qint64 Recorded() const { return QFileInfo(recording_).size(); }
    bool WaitRecorded(qint64 bytes);

    QTemporaryDir runtime_;
    QString recording_;
    TForm1 form_;
};

namespace {

constexpr int Rate = 44100;
constexpr qint64 BytesPerSecond = Rate * 2;

QStringList Loaded(const QString &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(part) && !found.contains(path))
            found << path;
    }
    return found;
}

std::vector<double> ReadS16(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<double> samples(std::size_t(bytes.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = std::uint8_t(bytes[qsizetype(2 * i)]);
        const auto high = std::uint8_t(bytes[qsizetype(2 * i + 1)]);
        samples[i] = std::int16_t(std::uint16_t(low | high << 8)) / 32768.0;
    }
    return samples;
}

double UpwardCrossingHz(const std::vector<double> &samples, std::size_t from, std::size_t to)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            const double at = double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * Rate / (last - first);
}

} // namespace

bool TonePlayerTest::Server(const QStringList &arguments)
{
    QProcess server;
    server.start(QStringLiteral("pulseaudio"), arguments);
    return server.waitForFinished(30000) && server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0;
}

// A server with only these modules, once it answers. It ends itself a
// while after its last client, should the test not get to end it.
bool TonePlayerTest::StartServer(const QStringList &modules)
{
    QStringList arguments{QStringLiteral("-n"), QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=20")};
    for (const QString &module : modules)
        arguments << QStringLiteral("--load=") + module;
    return Server(arguments) && QTest::qWaitFor([] {
        QProcess info;
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return info.waitForFinished(10000) && info.exitCode() == 0;
    }, 30000);
}

void TonePlayerTest::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(),
             "pulseaudio and pulseaudio-utils are needed (scripts/deps test)");
    // A private runtime folder, where the server puts its socket; the
    // player and the recorder are pointed at it.
    QVERIFY(QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    qputenv("HOME", runtime_.path().toUtf8());
    qputenv("PULSE_SERVER", ("unix:" + runtime_.filePath(QStringLiteral("pulse/native"))).toUtf8());
    qunsetenv("PULSE_SINK");
    QVERIFY(StartServer({QStringLiteral("module-null-sink sink_name=nul"), QStringLiteral("module-native-protocol-unix")}));
    recording_ = runtime_.filePath(QStringLiteral("nul.raw"));
    QVERIFY(FormFixture::Show(form_));
}

void TonePlayerTest::cleanupTestCase()
{
    // The server may have gone already; then there is nothing to end.
    Server({QStringLiteral("--kill")});
}

QProcess *TonePlayerTest::StartRecording()
{
    auto *recorder = new QProcess(this);
    recorder->setStandardOutputFile(recording_, QIODevice::Truncate);
    recorder->start(QStringLiteral("parec"),
                    {QStringLiteral("-d"), QStringLiteral("nul.monitor"), QStringLiteral("--latency-msec=20"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                     QStringLiteral("--rate=%1").arg(Rate)});
    return recorder;
}

bool TonePlayerTest::WaitRecorded(qint64 bytes)
{
    return QTest::qWaitFor([&] { return Recorded() >= bytes; }, 30000);
}

void TonePlayerTest::startMapsNoSoundLibrary()
{
    QVERIFY(form_.isVisible());
    QCOMPARE(Loaded(QStringLiteral("libpulse")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("vendrik_tone")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("libasound")), QStringList());
}

void TonePlayerTest::toneIsRecordedAtItsPitchAndEndsInSilence()
{
    QProcess *recorder = StartRecording();
    QVERIFY(recorder->waitForStarted());
    // The null sink's monitor runs always: once it gives data, it records.
    QVERIFY(WaitRecorded(BytesPerSecond / 10));

    TonePlayer player;
    player.SetModule(QStringLiteral(VENDRIK_TONE_MODULE_FILE));
    QVERIFY(player.Available());
    QElapsedTimer starting;
    starting.start();
    QVERIFY2(player.Play(220), qPrintable(player.Problem()));
    qInfo("The first tone, the module loaded and a stream opened, after %lld µs", starting.nsecsElapsed() / 1000);
    QVERIFY(player.Sounding());
    // Now it is loaded: what a start must not map is really there to see.
    QVERIFY(!Loaded(QStringLiteral("libpulse-simple")).isEmpty());
    QVERIFY(WaitRecorded(Recorded() + BytesPerSecond * 6 / 10));
    QVERIFY(player.Play(660));
    QVERIFY(WaitRecorded(Recorded() + BytesPerSecond * 6 / 10));
    QElapsedTimer stopping;
    stopping.start();
    player.Stop();
    qInfo("Stop returned after %lld µs", stopping.nsecsElapsed() / 1000);
    QVERIFY(QTest::qWaitFor([&] { return !player.Sounding(); }, 10000));
    QVERIFY(WaitRecorded(Recorded() + BytesPerSecond * 4 / 10));
    ::kill(pid_t(recorder->processId()), SIGINT);
    QVERIFY(recorder->waitForFinished(10000));

    const std::vector<double> samples = ReadS16(recording_);
    const double quiet = 1.5 / 32768;
    const auto loud = [quiet](double s) { return std::abs(s) > quiet; };
    const auto first = std::size_t(std::find_if(samples.begin(), samples.end(), loud) - samples.begin());
    const auto last = samples.size() - 1 - std::size_t(std::find_if(samples.rbegin(), samples.rend(), loud) - samples.rbegin());
    QVERIFY2(first < samples.size() && last > first + Rate, qPrintable(QStringLiteral("tone %1 ... %2 of %3")
                                                                         .arg(first).arg(last).arg(samples.size())));
    const double before = UpwardCrossingHz(samples, first + Rate / 10, first + Rate / 2);
    const double after = UpwardCrossingHz(samples, last - Rate / 2, last - Rate / 10);
    QVERIFY2(std::abs(before - 220) < 0.5 && std::abs(after - 660) < 0.5,
             qPrintable(QStringLiteral("%1 Hz, then %2 Hz").arg(before).arg(after)));
    // The sink rewinds to mix a new stream in at once, and its monitor may
    // miss the stream's first milliseconds: the steps are checked after them.
    const std::size_t settled = first + Rate * 30 / 1000;
    double peak = 0, step = 0;
    std::size_t stepAt = settled;
    for (std::size_t i = settled; i <= last + 1 && i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
        if (std::abs(samples[i] - samples[i - 1]) > step) {
            step = std::abs(samples[i] - samples[i - 1]);
            stepAt = i;
        }
    }
    QVERIFY2(std::abs(peak - ToneSamples::Amplitude) < 0.01, qPrintable(QString::number(peak)));
    // No click at the retune or the stop: no step beyond the faster wave's.
    const double bound = ToneSamples::Amplitude * (2 * M_PI * 660 / Rate + 1000.0 / (Rate * ToneSamples::FadeMilliseconds))
                         + 2.0 / 32768;
    QVERIFY2(step <= bound, qPrintable(QStringLiteral("a step of %1 > %2 at %3 s into the tone")
                                              .arg(step).arg(bound).arg(double(stepAt - first) / Rate)));
    // The stop ends in silence, which goes on.
    QVERIFY2(samples.size() - last > std::size_t(Rate / 4),
             qPrintable(QStringLiteral("%1 samples after the tone").arg(samples.size() - last)));
}

void TonePlayerTest::serverGoingAwayEndsTheTone()
{
    TonePlayer player;
    player.SetModule(QStringLiteral(VENDRIK_TONE_MODULE_FILE));
    QVERIFY2(player.Play(440), qPrintable(player.Problem()));
    // Started again at once after a fade-out, while its stream may still
    // be draining: a stream of its own.
    player.Stop();
    QVERIFY(QTest::qWaitFor([&] { return !player.Sounding(); }, 10000));
    QVERIFY2(player.Play(440), qPrintable(player.Problem()));
    QVERIFY(player.Sounding());
    QVERIFY(Server({QStringLiteral("--kill")}));
    QVERIFY(QTest::qWaitFor([&] { return !player.Sounding(); }, 30000));
    QVERIFY(QTest::qWaitFor([this] { return !QFile::exists(runtime_.filePath(QStringLiteral("pulse/native"))); }, 30000));
    // No server: refused, said why, and the window goes on.
    QVERIFY(!player.Play(440));
    QVERIFY(!player.Problem().isEmpty());
    QVERIFY(!player.Available());
    QVERIFY(!player.Sounding());
    player.Stop();
    QVERIFY(!player.Play(220));
    const auto phases = FormFixture::Phases(form_);
    FormFixture::ClickSteps(form_, 1);
    QVERIFY(FormFixture::Phases(form_) != phases);
}

void TonePlayerTest::serverWithoutADeviceRefusesTheTone()
{
    QVERIFY(StartServer({QStringLiteral("module-native-protocol-unix")}));
    TonePlayer player;
    player.SetModule(QStringLiteral(VENDRIK_TONE_MODULE_FILE));
    QVERIFY(!player.Play(220));
    QVERIFY(!player.Problem().isEmpty());
    qInfo("Without a device: %s", qPrintable(player.Problem()));
    QVERIFY(!player.Sounding());
    QVERIFY(!player.Available());
    QVERIFY(Server({QStringLiteral("--kill")}));
}

void TonePlayerTest::withoutTheModuleThereIsNoTone()
{
    TonePlayer player;
    player.SetModule(runtime_.filePath(QStringLiteral("libnothing.so")));
    QVERIFY(!player.Available());
    QVERIFY(!player.Play(220));
    QVERIFY(!player.Problem().isEmpty());
    QVERIFY(!player.Sounding());
    player.Stop();
    QCOMPARE(QFileInfo(TonePlayer::ModuleBeside(QFileInfo(QStringLiteral(VENDRIK_BINARY)).absolutePath()))
                 .canonicalFilePath(),
             QFileInfo(QStringLiteral(VENDRIK_TONE_MODULE_FILE)).canonicalFilePath());
}

QTEST_MAIN(TonePlayerTest)

#include "toneplayertest.moc"
