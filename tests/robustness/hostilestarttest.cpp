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
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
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
    QTest::newRow("single dash") << QStringList{"-"};
    QTest::newRow("view without its value") << QStringList{"--ansicht"};
    QTest::newRow("view out of every range")
        << QStringList{"--ansicht", "schritt=99999999999999999999;ende=;;;messpunkt=-1;tempo=0"};
    QTest::newRow("view of bytes") << QStringList{QString::fromLatin1("--ansicht=\xff\x01\x7f;;=;")};
    QTest::newRow("view with a single dash") << QStringList{"-ansicht", "unterricht"};
    QTest::newRow("window system option holding an h") << QStringList{"-platformtheme", "none"};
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

void HostileStartTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    const QStringList germanHelp{"Zeigt, wie eine stehende Welle entsteht", "-h, --help", "Zeigt diese Hilfe.",
                                 "--version", "--ansicht <Ansicht>", "ende=fest|offen"};
    const QStringList englishHelp{"Shows how a standing wave arises", "-h, --help", "Shows this help.", "--version",
                                  "--ansicht <view>", "ende=fest|offen"};
    const QStringList version{QStringLiteral("Vendrik " VENDRIK_VERSION)};
    QTest::newRow("--help") << QStringList{"--help"} << "de" << germanHelp;
    QTest::newRow("-h") << QStringList{"-h"} << "de" << germanHelp;
    QTest::newRow("--help in English") << QStringList{"--help"} << "en" << englishHelp;
    QTest::newRow("-h in English") << QStringList{"-h"} << "en" << englishHelp;
    QTest::newRow("help among a file manager's arguments")
        << QStringList{"lesson.txt", "--frobnicate", "-h", "--ansicht", "gitter"} << "de" << germanHelp;
    QTest::newRow("--version") << QStringList{"--version"} << "de" << version;
    QTest::newRow("--version in English") << QStringList{"--version"} << "en" << version;
    QTest::newRow("version after a view") << QStringList{"--ansicht", "unterricht", "--version"} << "en" << version;
}

// Asked for the help or the version, the program answers on the terminal
// and ends at once: no display is needed, and no window opens.
void HostileStartTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    QProcessEnvironment environment = Bare();
    environment.insert(QStringLiteral("LANGUAGE"), language);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Executable(), arguments);
    QVERIFY(program.waitForFinished(30'000));

    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(QStringLiteral("exit code %1: %2").arg(program.exitCode()).arg(errors)));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : expected)
        QVERIFY2(output.contains(line), qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(line, output)));
    // The version is one line of its own.
    if (expected.size() == 1)
        QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(HostileStartTest)
#include "hostilestarttest.moc"
