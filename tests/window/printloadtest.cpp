#include "formfixture.h"
#include "tform1.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Printing loads Qt's print support, and with it the print system, only when
// the user prints, and the worksheet's pages are rendered by Qt SVG from a
// module loaded only then too: a started window has none of them. A cancelled print dialog
// leaves no file and tells nothing.
class PrintLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programFindsTheModuleBesideItself();
    void startLoadsNoPrintSystem();
    void cancelledPrintDialogLeavesNothing();
    void withoutTheModuleThereIsNoPrintItem();

private:
    bool ShowMenu();
    TForm1 form_;
};

namespace {

// The libraries this process has mapped whose names contain part.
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

QStringList PdfFilesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

bool PrintLoadTest::ShowMenu()
{
    form_.pictureMenu->popup(form_.PaintBox1->mapToGlobal(QPoint(10, 10)));
    return QTest::qWaitFor([this] { return form_.pictureMenu->isVisible(); });
}

void PrintLoadTest::initTestCase()
{
    form_.Printing().SetModule(QStringLiteral(VENDRIK_PRINT_MODULE_FILE));
    QVERIFY(FormFixture::Show(form_));
}

void PrintLoadTest::programFindsTheModuleBesideItself()
{
    const QString program = QFileInfo(QStringLiteral(VENDRIK_BINARY)).absolutePath();
    QCOMPARE(QFileInfo(WorksheetPrint::ModuleBeside(program)).canonicalFilePath(),
             QFileInfo(QStringLiteral(VENDRIK_PRINT_MODULE_FILE)).canonicalFilePath());
    const QString pages = QFileInfo(QStringLiteral(VENDRIK_PAGES_MODULE_FILE)).canonicalFilePath();
    QVERIFY(!pages.isEmpty());
    QCOMPARE(QFileInfo(WorksheetExport::PainterBeside(program)).canonicalFilePath(), pages);
    QCOMPARE(QFileInfo(WorksheetPrint::PainterBeside(QStringLiteral(VENDRIK_PRINT_MODULE_FILE))).canonicalFilePath(),
             pages);
}

void PrintLoadTest::startLoadsNoPrintSystem()
{
    QVERIFY(ShowMenu());
    QVERIFY(form_.pictureMenu->actions().contains(form_.printWorksheetAction));
    QVERIFY(form_.printWorksheetAction->isVisible());
    form_.pictureMenu->close();
    QCOMPARE(Loaded(QStringLiteral("libQt6PrintSupport")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("libcups")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("vendrik_print")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("libQt6Svg")), QStringList());
    QCOMPARE(Loaded(QStringLiteral("vendrik_pages")), QStringList());
}

void PrintLoadTest::cancelledPrintDialogLeavesNothing()
{
    QStringList told;
    form_.Printing().SetErrorNotice([&told](QWidget *, const QString &message) { told << message; });
    // The dialog runs its own loop: a timer answers it as a user would, once it is up.
    bool rejected = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&rejected] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            rejected = dialog->inherits("QPrintDialog");
            dialog->reject();
        }
    });
    answer.start(20);
    form_.printWorksheetAction->trigger();
    answer.stop();
    QVERIFY(rejected);
    QCOMPARE(told, QStringList());
    // The dialog offers a file in the home or the current folder, both the test's own.
    QCOMPARE(PdfFilesIn(QDir::homePath()), QStringList());
    QCOMPARE(PdfFilesIn(QDir::currentPath()), QStringList());
    // Now it is loaded: what the first case looked for is really there to see.
    QVERIFY(!Loaded(QStringLiteral("libQt6PrintSupport")).isEmpty());
    QVERIFY(!Loaded(QStringLiteral("vendrik_print")).isEmpty());
    QVERIFY(!Loaded(QStringLiteral("libQt6Svg")).isEmpty());
    QVERIFY(!Loaded(QStringLiteral("vendrik_pages")).isEmpty());
}

void PrintLoadTest::withoutTheModuleThereIsNoPrintItem()
{
    form_.Printing().SetModule(QDir::home().filePath(QStringLiteral("libnothing.so")));
    QVERIFY(ShowMenu());
    QVERIFY(form_.pictureMenu->actions().contains(form_.worksheetAction));
    QVERIFY(!form_.printWorksheetAction->isVisible());
    form_.pictureMenu->close();
}

int main(int argc, char *argv[])
{
    // Home, settings and the current folder of the test's own, where the
    // print dialog would put a file.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    PrintLoadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "printloadtest.moc"
