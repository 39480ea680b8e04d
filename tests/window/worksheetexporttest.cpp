#include "endtype.h"
#include "translations.h"
#include "worksheet.h"
#include "worksheetexport.h"
#include "worksheetprint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPluginLoader>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The worksheet as another program reads it back: two A4 pages, the panels'
// pixels exactly where the core puts them, the texts in the user's
// language, and a failed save that leaves nothing behind. Printed to a
// PDF printer, the pages are the same.
class WorksheetExportTest : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsTheCorePanels_data();
    void pdfHoldsTheCorePanels();
    void failedOrCancelledSavesLeaveNothing();
    void withoutThePageModuleThereIsNoPdf();
    void failedOrCancelledPrintsLeaveNothing();
    void printToAFileReplacesItOnlyWhenWhole_data();
    void printToAFileReplacesItOnlyWhenWhole();

private:
    QTemporaryDir dir_;
};

namespace {

constexpr Color Face{239, 239, 239};

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printer a user gets by choosing to print to a PDF file.
WorksheetPrinter::Question PdfPrinter(const QString &path)
{
    return [path](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

QString Pages()
{
    return QStringLiteral(VENDRIK_PAGES_MODULE_FILE);
}

bool English()
{
    return qEnvironmentVariable("VENDRIK_EXPECTED_LANGUAGE") == QLatin1String("en");
}

} // namespace

void WorksheetExportTest::pdfHoldsTheCorePanels_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("printed");
    QTest::newRow("fixed end from step 9") << int(EndType::Fixed) << false << 9 << false;
    QTest::newRow("open end forming") << int(EndType::Open) << true << 0 << false;
    QTest::newRow("printed, fixed end from step 9") << int(EndType::Fixed) << false << 9 << true;
}

// Rendered at four pixels a point, the middle of each plot pixel's square
// has that pixel's exact colour: the plots are shapes, sharp at any size.
void WorksheetExportTest::pdfHoldsTheCorePanels()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, current);
    QFETCH(bool, printed);
    const Worksheet sheet(endType, formation, current, Face);
    const Worksheet::Texts texts = WorksheetExport::Texts(endType, formation, sheet);
    const QString path = dir_.filePath(QStringLiteral("blatt.pdf"));
    QFile::remove(path);
    if (printed) {
        WorksheetPrint printing;
        printing.SetModule(QStringLiteral(VENDRIK_PRINT_MODULE_FILE));
        QStringList told;
        printing.SetErrorNotice([&told](QWidget *, const QString &message) { told << message; });
        printing.SetPrinterQuestion(PdfPrinter(path));
        QVERIFY2(printing.Print(nullptr, sheet, texts), qPrintable(told.join('\n')));
    } else {
        QString error;
        QVERIFY2(WorksheetExport::Write(WorksheetExport::Pdf(sheet, texts, Pages()), path, &error), qPrintable(error));
    }

    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    for (int page = 1; page <= 2; ++page) {
        // The text goes to paper as outlines: it is checked in the page
        // given to the renderer, and seen as ink in the title's band.
        const QString svg = QString::fromStdString(sheet.Page(page - 1, texts));
        QVERIFY(svg.contains(QString::fromStdString(page == 1 ? texts.title : texts.solutionsTitle)));
        for (const std::string &caption : texts.captions)
            QVERIFY(svg.contains(QString::fromStdString(caption)));
        QCOMPARE(svg.contains(QStringLiteral("Aufgabe")), !English());
        QCOMPARE(svg.contains(QStringLiteral("Task")), English());

        const QString prefix = dir_.filePath(QStringLiteral("page"));
        QVERIFY(!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-f"),
                                                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                  QStringLiteral("-singlefile"), QStringLiteral("-png"), path, prefix})
                     .startsWith(QStringLiteral("failed")));
        const QImage image(prefix + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        int ink = 0;
        for (int y = 4 * 30; y < 4 * 56; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 64;
        QVERIFY2(ink > 2000, qPrintable(QString::number(ink)));
        for (int moment = 0; moment < Worksheet::Moments; ++moment) {
            const Worksheet::Panel &panel = sheet.Panels()[std::size_t(moment)];
            const Worksheet::Place place = Worksheet::PanelPlace(moment);
            const auto compare = [&](const std::vector<Color> &pixels, int top) {
                int wrong = 0;
                for (int y = 0; y < 100; ++y) {
                    for (int x = 0; x < 256; ++x) {
                        const Color want = pixels[std::size_t(y) * 256 + std::size_t(x)];
                        // The middle of the point's square, the page mapped onto the whole image.
                        const int px = int((place.left + x + 0.5) * image.width() / Worksheet::PageWidth);
                        const int py = int((top + y + 0.5) * image.height() / Worksheet::PageHeight);
                        const QColor got = image.pixelColor(px, py);
                        wrong += got != QColor(want.r, want.g, want.b);
                    }
                }
                return wrong;
            };
            QCOMPARE(compare(panel.waves, place.upperTop), 0);
            QCOMPARE(compare(page == 1 ? panel.empty : panel.solved, place.lowerTop), 0);
        }
    }
}

void WorksheetExportTest::failedOrCancelledSavesLeaveNothing()
{
    const Worksheet sheet(EndType::Fixed, false, 0, Face);
    const QByteArray pdf = WorksheetExport::Pdf(sheet, WorksheetExport::Texts(EndType::Fixed, false, sheet), Pages());
    WorksheetExport exporter;
    QStringList told;
    exporter.SetErrorNotice([&told](QWidget *, const QString &message) { told << message; });

    exporter.SetFileNameQuestion([](QWidget *, const QString &) { return QString(); });
    QCOMPARE(exporter.Save(nullptr, pdf, QStringLiteral("blatt.pdf")), QString());
    QVERIFY(told.isEmpty());

    const QString missing = dir_.filePath(QStringLiteral("no/such/folder/blatt.pdf"));
    exporter.SetFileNameQuestion([missing](QWidget *, const QString &) { return missing; });
    QCOMPARE(exporter.Save(nullptr, pdf, QStringLiteral("blatt.pdf")), QString());
    QCOMPARE(told.size(), 1);
    QVERIFY(!QFile::exists(missing));

    // A file that is there stays whole when the new one cannot replace it.
    const QString readOnlyDir = dir_.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(readOnlyDir));
    const QString existing = readOnlyDir + QStringLiteral("/blatt.pdf");
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::ExeOwner);
    exporter.SetFileNameQuestion([existing](QWidget *, const QString &) { return existing; });
    const QString written = exporter.Save(nullptr, pdf, QStringLiteral("blatt.pdf"));
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // As root the folder's permissions do not hold; then the save succeeds whole.
    QFile check(existing);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), written.isEmpty() ? QByteArray("old") : pdf);
    QCOMPARE(told.size(), written.isEmpty() ? 2 : 1);
}

// Without the page module there is no PDF: the user is told why at once,
// is asked for no file, and none is written.
void WorksheetExportTest::withoutThePageModuleThereIsNoPdf()
{
    const Worksheet sheet(EndType::Open, true, 0, Face);
    const QString module = dir_.filePath(QStringLiteral("libnothing.so"));
    QCOMPARE(WorksheetExport::Pdf(sheet, WorksheetExport::Texts(EndType::Open, true, sheet), module), QByteArray());
    WorksheetExport exporter;
    exporter.SetPainter(module);
    QStringList told;
    exporter.SetErrorNotice([&told](QWidget *, const QString &message) { told << message; });
    bool asked = false;
    const QString path = dir_.filePath(QStringLiteral("ohne.pdf"));
    exporter.SetFileNameQuestion([&asked, path](QWidget *, const QString &) {
        asked = true;
        return path;
    });
    QCOMPARE(exporter.Save(nullptr, QByteArray(), QStringLiteral("blatt.pdf")), QString());
    QVERIFY(!asked);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(QStringLiteral("libnothing.so")), qPrintable(told.constFirst()));
    QVERIFY(!QFile::exists(path));
}

void WorksheetExportTest::failedOrCancelledPrintsLeaveNothing()
{
    const Worksheet sheet(EndType::Open, false, 3, Face);
    const Worksheet::Texts texts = WorksheetExport::Texts(EndType::Open, false, sheet);
    WorksheetPrint printing;
    printing.SetModule(QStringLiteral(VENDRIK_PRINT_MODULE_FILE));
    QStringList told;
    printing.SetErrorNotice([&told](QWidget *, const QString &message) { told << message; });

    const QString cancelled = dir_.filePath(QStringLiteral("abgebrochen.pdf"));
    printing.SetPrinterQuestion([cancelled](QPrinter &printer, QWidget *) {
        PdfPrinter(cancelled)(printer, nullptr);
        return false;
    });
    QVERIFY(!printing.Print(nullptr, sheet, texts));
    QVERIFY(told.isEmpty());
    QVERIFY(!QFile::exists(cancelled));

    // A printer that will not take the pages is reported with its name.
    const QString missing = dir_.filePath(QStringLiteral("no/such/folder/blatt.pdf"));
    printing.SetPrinterQuestion(PdfPrinter(missing));
    QVERIFY(!printing.Print(nullptr, sheet, texts));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(missing), qPrintable(told.constFirst()));
    QVERIFY(!QFile::exists(missing));

    // Without the module there is nothing to print with, and the user is told why.
    printing.SetModule(dir_.filePath(QStringLiteral("libnothing.so")));
    QVERIFY(!printing.Available());
    QVERIFY(!printing.Print(nullptr, sheet, texts));
    QCOMPARE(told.size(), 2);

    // A print module without the page module beside it cannot print either:
    // told before any printer is asked for, and nothing is written.
    const QString alone = dir_.filePath(QStringLiteral("alone"));
    QVERIFY(QDir().mkpath(alone));
    const QString module = alone + QLatin1Char('/') + QFileInfo(QStringLiteral(VENDRIK_PRINT_MODULE_FILE)).fileName();
    QVERIFY(QFile::copy(QStringLiteral(VENDRIK_PRINT_MODULE_FILE), module));
    printing.SetModule(module);
    QVERIFY(!printing.Available());
    const QString unasked = dir_.filePath(QStringLiteral("ungefragt.pdf"));
    bool asked = false;
    printing.SetPrinterQuestion([&asked, unasked](QPrinter &printer, QWidget *) {
        asked = true;
        return PdfPrinter(unasked)(printer, nullptr);
    });
    QVERIFY(!printing.Print(nullptr, sheet, texts));
    QVERIFY(!asked);
    QCOMPARE(told.size(), 3);
    QVERIFY2(told.constLast().contains(QFileInfo(Pages()).fileName()), qPrintable(told.constLast()));
    QVERIFY(!QFile::exists(unasked));
}

void WorksheetExportTest::printToAFileReplacesItOnlyWhenWhole_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("printed");
    QTest::newRow("fails before the first page") << 0 << false << true << false;
    QTest::newRow("fails halfway, after the first page") << 1 << false << true << false;
    QTest::newRow("drawn whole, but not saved") << 2 << true << false << false;
    QTest::newRow("drawn whole and saved") << 2 << true << true << true;
}

// Printed to a file that is there already, as the print dialog offers: the
// file is replaced by the new one, whole, or stays as it was.
void WorksheetExportTest::printToAFileReplacesItOnlyWhenWhole()
{
    QFETCH(int, pages);
    QFETCH(bool, drawn);
    QFETCH(bool, saved);
    QFETCH(bool, printed);
    QPluginLoader loader(QStringLiteral(VENDRIK_PRINT_MODULE_FILE));
    auto *printer = qobject_cast<WorksheetPrinter *>(loader.instance());
    QVERIFY2(printer, qPrintable(loader.errorString()));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("blatt.pdf"));
    const QByteArray old = QByteArray("%PDF-1.4 an earlier worksheet\n").repeated(4000);
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(old) == old.size());
    earlier.close();

    const auto paint = [pages, drawn](QPagedPaintDevice &device) {
        QPainter painter(&device);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                device.newPage();
            painter.fillRect(QRect(100, 100, 2000, 2000), Qt::black);
        }
        return drawn;
    };
    const auto save = [saved](const QByteArray &file, const QString &target, QString *error) {
        if (saved)
            return WorksheetExport::Write(file, target, error);
        *error = QStringLiteral("no room");
        return false;
    };
    QString where;
    const WorksheetPrinter::Outcome outcome =
        printer->Print(nullptr, QStringLiteral("Arbeitsblatt"), PdfPrinter(path), paint, save, &where);

    QCOMPARE(outcome, printed ? WorksheetPrinter::Outcome::Printed : WorksheetPrinter::Outcome::Failed);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("blatt.pdf")});
    QFile now(path);
    QVERIFY(now.open(QIODevice::ReadOnly));
    if (!printed) {
        QVERIFY2(where.startsWith(path), qPrintable(where));
        QCOMPARE(where.contains(QStringLiteral("no room")), !saved);
        QCOMPARE(now.readAll(), old);
        return;
    }
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Translations::Install(app, Translations::SystemLanguage());
    WorksheetExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "worksheetexporttest.moc"
