#include "tonesamples.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

// The tone's samples are the same bits from the native core and from the
// core as WebAssembly under Node.js (tonestates.mjs plays the same table).
class ToneSamplesIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void sameTonesGiveSameSamples();
};

namespace {

QStringList NativeTable()
{
    QStringList lines;
    std::optional<ToneSamples> tone;
    const auto block = [&](const QString &name, int count) {
        std::vector<float> samples(std::size_t(count), 0.0f);
        tone->Write(samples.data(), count);
        const QByteArray bytes(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * sizeof(float)));
        lines << name + QStringLiteral(" %1 ").arg(count)
                     + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    };
    // As the page's exports: a new tone only for a new sample rate.
    const auto start = [&](int rate, double hz) {
        if (!tone || tone->SampleRate() != rate)
            tone.emplace(rate);
        tone->Start(hz);
    };
    for (const int rate : {44100, 48000}) {
        for (const auto &[hz, retune] : {std::pair{220.0, 660.0}, std::pair{110.0, 1210.0}, std::pair{1320.0, 330.0},
                                         std::pair{987.654321, 261.6255653}}) {
            const QString name = QStringLiteral("%1 %2 %3").arg(rate).arg(hz, 0, 'g', 10).arg(retune, 0, 'g', 10);
            start(rate, hz);
            for (const int count : {1, 128, 441, 2048, 4096, 333})
                block(name, count);
            start(rate, retune);
            for (const int count : {2048, 4096, 77})
                block(name, count);
            tone->Stop();
            for (const int count : {300, 300, 2048})
                block(name, count);
            lines << name + QStringLiteral(" sounding %1").arg(tone->Sounding() ? 1 : 0);
        }
    }
    return lines;
}

} // namespace

void ToneSamplesIdentityTest::sameTonesGiveSameSamples()
{
    QProcess node;
    node.start(QStringLiteral(VENDRIK_NODE), {QStringLiteral(VENDRIK_TONE_STATES), QStringLiteral(VENDRIK_WASM_FILE)});
    QVERIFY2(node.waitForFinished(60000), "Node.js did not finish");
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const QStringList wasm = QString::fromLatin1(node.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList native = NativeTable();
    QCOMPARE(wasm.size(), native.size());
    for (int i = 0; i < native.size(); ++i)
        QVERIFY2(native[i] == wasm[i], qPrintable(QStringLiteral("%1 != WebAssembly's %2").arg(native[i], wasm[i])));
    // The table ends each tone in silence, on both sides.
    QVERIFY(native.last().endsWith(QStringLiteral("sounding 0")));
}

QTEST_APPLESS_MAIN(ToneSamplesIdentityTest)
#include "tonesamplesidentitytest.moc"
