#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

QString Executable()
{
    return qEnvironmentVariable("VENDRIK_EXECUTABLE");
}

// The surroundings of a plain terminal session: nothing that would let Qt
// pick a window system other than the one under test.
QProcessEnvironment Bare()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

class HostileStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noDisplaySaysSoAndExits_data();
    void noDisplaySaysSoAndExits();
    void unknownArgumentsDoNotStopTheStart_data();
    void unknownArgumentsDoNotStopTheStart();
};

void HostileStartTest::initTestCase()
{
    QVERIFY2(QFile::exists(Executable()), "VENDRIK_EXECUTABLE must name the built program");
}

void HostileStartTest::noDisplaySaysSoAndExits_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("display unset") << QString();
    QTest::newRow("display that does not exist") << QStringLiteral(":the-nonexistent-display");
}

void HostileStartTest::noDisplaySaysSoAndExits()
{
    QFETCH(QString, display);
    QProcessEnvironment environment = Bare();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Executable(), {});
    QVERIFY(program.waitForFinished(30'000));

    // A crash exit would mean a signal: the abort and core dump the user must not see.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString output = QString::fromLocal8Bit(program.readAllStandardError() + program.readAllStandardOutput());
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(QStringLiteral("expected one line, got:\n") + output));
    QVERIFY2(lines.first().contains(QLatin1String("display"), Qt::CaseInsensitive), qPrintable(output));
    QVERIFY(!output.contains(QLatin1String("Abort"), Qt::CaseInsensitive));
}

void HostileStartTest::unknownArgumentsDoNotStopTheStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option with value") << QStringList{"--frobnicate", "x"};
    QTest::newRow("a file name") << QStringList{"lesson.txt"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("single dash") << QStringList{"-"};
}

void HostileStartTest::unknownArgumentsDoNotStopTheStart()
{
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = Bare();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Executable(), arguments);
    QVERIFY(program.waitForStarted());
    // Still running a second later: it took no notice of the arguments.
    QVERIFY2(!program.waitForFinished(1000),
             qPrintable(QStringLiteral("ended with code %1: %2")
                            .arg(program.exitCode())
                            .arg(QString::fromLocal8Bit(program.readAllStandardError()))));
    program.kill();
    QVERIFY(program.waitForFinished());
}

QTEST_GUILESS_MAIN(HostileStartTest)
#include "hostilestarttest.moc"
