#include "formfixture.h"
#include "pictureexport.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QStyleHints>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// The plots as a picture for a worksheet: copied to the clipboard, saved as
// PNG or SVG, from the plots' menu or the keyboard, and what a failed save
// does.
class PictureTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clipboardHoldsThePlotsEnlarged_data();
    void clipboardHoldsThePlotsEnlarged();
    void pngFileIsTheClipboardImage();
    void pictureKeepsItsDesignSizeInALargerWindow();
    void pictureHasTheLabelsOfItsWindowsScreen();
    void svgDrawsBackTheSamePixels_data();
    void svgDrawsBackTheSamePixels();
    void suggestedNameCountsTheSteps_data();
    void suggestedNameCountsTheSteps();
    void failedSaveTellsAndLeavesNoFile_data();
    void failedSaveTellsAndLeavesNoFile();
    void cancelledSaveWritesNothing();
    void fileTypeFollowsTheDialog_data();
    void fileTypeFollowsTheDialog();
    void menuOnRightClickAndLongPress();
    void mouseHeldOnAPlotOpensNoMenu();
    void longPressIsAFingerHeldStill_data();
    void longPressIsAFingerHeldStill();

private:
    // Points the form's file question at a name in the temporary folder and
    // records what the program says.
    void AnswerWith(const QString &path);

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QTemporaryDir> dir_;
    QStringList suggested_;
    QStringList messages_;
};

namespace {

// The picture's part of the window: both plots, their end bars and the row
// of node labels, at the designed positions.
const QRect PictureArea(8, 16, 266, 267);

// Each pixel of the image as a scale x scale square.
QImage Enlarged(const QImage &image, int scale)
{
    QImage enlarged(image.size() * scale, QImage::Format_RGB32);
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x)
            enlarged.setPixel(x, y, image.pixel(x / scale, y / scale));
    return enlarged;
}

// What the window shows in the picture's area, at 1x.
QImage Screen(TForm1 &form, QRect area)
{
    return form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Node labels stand in one row under the lower plot; their text is drawn
// with anti-aliasing that may differ by renderer.
QRect LabelRow(const TForm1 &form)
{
    QRect row;
    for (const QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                form.Label11})
        row |= label->geometry();
    return row;
}

void Arrange(TForm1 &form, int endType, int steps, bool grid)
{
    if (endType != form.RadioGroup->ItemIndex())
        FormFixture::ClickEndType(form, endType);
    if (grid != form.Gitter->isChecked())
        FormFixture::ClickGitter(form);
    FormFixture::ClickSteps(form, steps);
}

QStringList Files(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// While it lives, no file may grow past a few bytes, as if the disk were
// full or the quota spent: a write beyond fails, as it would there, instead
// of the signal ending the program.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

} // namespace

void PictureTest::init()
{
    form_ = std::make_unique<TForm1>();
    QVERIFY(FormFixture::Show(*form_));
    QCOMPARE(form_->Picture().Size(), PictureArea.size());
    QCOMPARE(LabelRow(*form_).bottom(), PictureArea.bottom());
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    suggested_.clear();
    messages_.clear();
    form_->Export().SetErrorNotice([this](QWidget *, const QString &message) { messages_ << message; });
}

void PictureTest::cleanup()
{
    form_.reset();
    dir_.reset();
}

void PictureTest::AnswerWith(const QString &path)
{
    form_->Export().SetFileNameQuestion([this, path](QWidget *parent, const QString &suggested) {
        // The dialog belongs to the window.
        if (parent != form_.get())
            return QString();
        suggested_ << suggested;
        return path;
    });
}

void PictureTest::clipboardHoldsThePlotsEnlarged_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("grid");
    QTest::newRow("start picture") << 0 << 0 << false;
    QTest::newRow("after 12 steps") << 0 << 12 << false;
    QTest::newRow("fixed end with grid and labels") << 0 << 5 << true;
    QTest::newRow("open end with grid and labels") << 1 << 20 << true;
}

void PictureTest::clipboardHoldsThePlotsEnlarged()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    QFETCH(bool, grid);
    TForm1 &form = *form_;
    Arrange(form, endType, steps, grid);
    QGuiApplication::clipboard()->clear();

    // Ctrl+C from wherever the focus is, here the quit button.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Ende->setFocus();
    QTest::keyClick(form.Ende, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!copied.isNull(), "nothing on the clipboard");
    QCOMPARE(copied.size(), PictureArea.size() * PictureExport::Enlargement);

    // The window as it shows the picture's area, each pixel a 4 x 4 square;
    // and, whatever the screen does, the plots' own pixels exactly.
    QCOMPARE(FormFixture::Compare(copied, Enlarged(Screen(form, PictureArea), PictureExport::Enlargement)),
             QString());
    for (const TPaintBox *plot : {form.PaintBox1, form.PaintBox2}) {
        const QRect inPicture(plot->pos() - PictureArea.topLeft(), plot->Image().size());
        const QImage plotPixels = plot->Image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(FormFixture::Compare(copied.copy(QRect(inPicture.topLeft() * 4, inPicture.size() * 4)),
                                      Enlarged(plotPixels, PictureExport::Enlargement)),
                 QString());
    }
}

void PictureTest::pngFileIsTheClipboardImage()
{
    TForm1 &form = *form_;
    Arrange(form, 1, 7, true);
    const QString path = dir_->filePath(QStringLiteral("bild.png"));
    AnswerWith(path);
    form.copyPictureAction->trigger();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

    form.Ende->setFocus();
    QTest::keyClick(form.Ende, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(suggested_.size(), 1);
    QVERIFY(messages_.isEmpty());
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), PictureArea.size() * 4);
    QCOMPARE(FormFixture::Compare(saved, copied), QString());
    QCOMPARE(FormFixture::Compare(saved, Enlarged(Screen(form, PictureArea), 4)), QString());
}

// A window shown larger for a projector still gives the picture of the
// design pixels, not of the enlarged screen.
void PictureTest::pictureKeepsItsDesignSizeInALargerWindow()
{
    TForm1 &form = *form_;
    Arrange(form, 0, 3, true);
    const QImage atDesignSize = form.Picture().Image();
    form.resize(form.size() * 2);
    // The layout rule gives the plot its room in the larger window.
    QTRY_VERIFY(form.PaintBox1->width() > 256);
    QCOMPARE(form.PaintBox1->geometry(), FormFixture::RulePlace(form, "PaintBox1"));
    FormFixture::ClickSteps(form, 1);
    FormFixture::ClickSteps(form, -1);
    const QImage larger = form.Picture().Image();
    QCOMPARE(larger.size(), PictureArea.size());
    QCOMPARE(FormFixture::Compare(larger, atDesignSize), QString());
}

// A window on a second screen of another resolution gives the labels that
// screen's size in the picture, as the window shows them there. ctest runs
// this once more on the offscreen platform set up with two such screens.
void PictureTest::pictureHasTheLabelsOfItsWindowsScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen only");
    QScreen *second = screens.at(1);
    QVERIFY2(qRound(second->logicalDotsPerInchY()) != qRound(screens.at(0)->logicalDotsPerInchY()),
             "both screens have the same resolution");
    TForm1 &form = *form_;
    form.move(second->availableGeometry().topLeft() + QPoint(20, 40));
    QTRY_COMPARE(form.screen(), second);
    Arrange(form, 1, 5, true);
    const QImage picture = form.Picture().Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(FormFixture::Compare(picture, Screen(form, PictureArea)), QString());
}

void PictureTest::svgDrawsBackTheSamePixels_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("grid");
    QTest::newRow("start picture") << 0 << 0 << false;
    QTest::newRow("fixed end with grid") << 0 << 9 << true;
    QTest::newRow("open end with grid") << 1 << 31 << true;
}

void PictureTest::svgDrawsBackTheSamePixels()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    QFETCH(bool, grid);
    TForm1 &form = *form_;
    Arrange(form, endType, steps, grid);
    const QString path = dir_->filePath(QStringLiteral("bild.svg"));
    AnswerWith(path);
    form.savePictureAction->trigger();
    QVERIFY(messages_.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // Vector shapes in the exact colours, no embedded picture, labels as text.
    QVERIFY(!svg.contains("<image"));
    if (qEnvironmentVariableIsSet("VENDRIK_KEEP_SVG"))
        QFile::copy(path, qEnvironmentVariable("VENDRIK_KEEP_SVG"));
    for (const char *color : {"#0000ff", "#008000", "#000000", "#808080"})
        QVERIFY2(svg.contains(QByteArray("fill=\"") + color), color);
    QCOMPARE(svg.contains("fill=\"#ff0000\""), steps != 0); // at the start blue covers red
    for (const QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                form.Label11})
        QCOMPARE(svg.contains(">" + label->text().toUtf8() + "</text>"), label->isVisible());

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBox(), QRect(QPoint(), PictureArea.size()));
    QImage drawn(PictureArea.size(), QImage::Format_RGB32);
    drawn.fill(Qt::magenta);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();

    const QImage screen = Screen(form, PictureArea);
    const QRect labelRow = LabelRow(form).translated(-PictureArea.topLeft());
    int textPixels = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb seen = drawn.pixel(x, y) & 0xffffff;
            const QRgb expected = screen.pixel(x, y) & 0xffffff;
            if (labelRow.contains(x, y)) {
                textPixels += qGray(seen) < 128 ? 1 : 0;
                continue;
            }
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                                                      .arg(x)
                                                      .arg(y)
                                                      .arg(seen, 6, 16, QLatin1Char('0'))
                                                      .arg(expected, 6, 16, QLatin1Char('0'))));
        }
    }
    // The text itself may differ at the edges of its letters, but it is there
    // when the grid is on, and nothing is drawn in its row when it is off.
    int screenTextPixels = 0;
    for (int y = labelRow.top(); y <= labelRow.bottom(); ++y)
        for (int x = labelRow.left(); x <= labelRow.right(); ++x)
            screenTextPixels += qGray(screen.pixel(x, y)) < 128 ? 1 : 0;
    QCOMPARE(textPixels > 0, grid);
    QVERIFY2(qAbs(textPixels - screenTextPixels) <= screenTextPixels / 4,
             qPrintable(QStringLiteral("%1 dark text pixels, the window shows %2").arg(textPixels).arg(screenTextPixels)));
}

void PictureTest::suggestedNameCountsTheSteps_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name");
    QTest::newRow("start") << 0 << 0 << QStringLiteral("vendrik-fest-schritt-0.png");
    QTest::newRow("twelve steps") << 0 << 12 << QStringLiteral("vendrik-fest-schritt-12.png");
    QTest::newRow("one step back is the cycle's last") << 0 << -1 << QStringLiteral("vendrik-fest-schritt-85.png");
    QTest::newRow("open end counts from its own start") << 1 << 5 << QStringLiteral("vendrik-offen-schritt-5.png");
}

void PictureTest::suggestedNameCountsTheSteps()
{
    QFETCH(int, endType);
    QFETCH(int, steps);
    QFETCH(QString, name);
    TForm1 &form = *form_;
    FormFixture::ClickSteps(form, 3); // a change of end type starts the count again
    Arrange(form, endType, steps, false);
    if (endType == 0)
        FormFixture::ClickSteps(form, -3);
    AnswerWith(QString());
    form.savePictureAction->trigger();
    QCOMPARE(suggested_, QStringList{name});
}

void PictureTest::failedSaveTellsAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("blocker");
    // Both fail for root too, who may write into any folder.
    QTest::newRow("folder under a plain file") << QStringLiteral("file");
    QTest::newRow("a folder of that name") << QStringLiteral("folder");
    QTest::newRow("read-only folder") << QStringLiteral("read-only");
    // Writing stops part-way over a picture saved before: that one stays whole.
    QTest::newRow("disk full, over an older PNG") << QStringLiteral("full png");
    QTest::newRow("disk full, over an older SVG") << QStringLiteral("full svg");
}

void PictureTest::failedSaveTellsAndLeavesNoFile()
{
    QFETCH(QString, blocker);
    TForm1 &form = *form_;
    FormFixture::ClickSteps(form, 4);
    QString path;
    if (blocker == QLatin1String("file")) {
        QFile plain(dir_->filePath(QStringLiteral("blatt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        path = dir_->filePath(QStringLiteral("blatt/bild.png"));
    } else if (blocker == QLatin1String("folder")) {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("bild.svg")));
        path = dir_->filePath(QStringLiteral("bild.svg"));
    } else if (blocker == QLatin1String("read-only")) {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("nur-lesen")));
        QVERIFY(QFile::setPermissions(dir_->filePath(QStringLiteral("nur-lesen")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        path = dir_->filePath(QStringLiteral("nur-lesen/bild.png"));
    } else {
        path = dir_->filePath(blocker == QLatin1String("full png") ? QStringLiteral("bild.png")
                                                                   : QStringLiteral("bild.svg"));
        QString error;
        QVERIFY(PictureExport::Write(form.Picture(), path, &error));
        FormFixture::ClickSteps(form, 1);
    }
    const QByteArray older = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QStringList before = Files(dir_->path());
    const QImage plotBefore = form.PaintBox2->Image();
    const auto phasesBefore = FormFixture::Phases(form);
    AnswerWith(path);

    {
        std::optional<FileSizeLimit> full;
        if (blocker.startsWith(QLatin1String("full")))
            full.emplace(1024);
        form.savePictureAction->trigger();
    }
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.constFirst().contains(QDir::toNativeSeparators(path)), qPrintable(messages_.constFirst()));
    // A write cut short has no reason from the system; the message gives one.
    if (!older.isEmpty())
        QVERIFY2(messages_.constFirst().endsWith(QStringLiteral("Ist der Datenträger voll?")),
                 qPrintable(messages_.constFirst()));
    QCOMPARE(Files(dir_->path()), before);
    if (blocker == QLatin1String("folder"))
        QVERIFY(Files(path).isEmpty());
    if (blocker == QLatin1String("read-only"))
        QVERIFY(Files(dir_->filePath(QStringLiteral("nur-lesen"))).isEmpty());
    if (!older.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == older, "the older picture was spoilt");
    }
    QCOMPARE(FormFixture::Phases(form), phasesBefore);
    QCOMPARE(form.PaintBox2->Image(), plotBefore);
}

void PictureTest::cancelledSaveWritesNothing()
{
    AnswerWith(QString());
    form_->savePictureAction->trigger();
    QCOMPARE(suggested_.size(), 1);
    QVERIFY(messages_.isEmpty());
    QVERIFY(Files(dir_->path()).isEmpty());
}

void PictureTest::fileTypeFollowsTheDialog_data()
{
    QTest::addColumn<QList<int>>("filters"); // chosen in the dialog one after the other; 0 is PNG, 1 SVG
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("svg");
    QTest::newRow("PNG as offered, no extension typed") << QList<int>{} << "blatt" << "blatt.png" << false;
    QTest::newRow("SVG chosen, no extension typed") << QList<int>{1} << "blatt" << "blatt.svg" << true;
    QTest::newRow("SVG chosen, then PNG again") << QList<int>{1, 0} << "blatt" << "blatt.png" << false;
    QTest::newRow("upper-case .SVG typed") << QList<int>{} << "Bild.SVG" << "Bild.SVG" << true;
    QTest::newRow("SVG chosen, but .png typed") << QList<int>{1} << "bild.png" << "bild.png" << false;
}

// The real dialog: the chosen file type gives the extension where none is
// typed, and the extension, in any case, gives what the file holds.
void PictureTest::fileTypeFollowsTheDialog()
{
    QFETCH(QList<int>, filters);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, svg);
    form_->Export().SetFileNameQuestion(PictureExport::AskWithDialog);
    bool answered = false;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!types || !name) {
            dialog->reject();
            return;
        }
        // The arrow keys choose in the list as a click does.
        for (const int filter : filters)
            QTest::keyClick(types, filter > types->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        if (types->currentIndex() != (filters.isEmpty() ? 0 : filters.last())) {
            dialog->reject();
            return;
        }
        name->setText(dir_->filePath(typed));
        answered = true;
        static_cast<QDialog *>(dialog)->accept(); // as "Speichern" does
    });
    answer.start();
    form_->savePictureAction->trigger();
    QVERIFY(answered);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(Files(dir_->path()), QStringList{written});

    QFile file(dir_->filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QCOMPARE(content.startsWith("<?xml") && content.contains("<svg"), svg);
    QCOMPARE(content.startsWith("\x89PNG"), !svg);
}

void PictureTest::menuOnRightClickAndLongPress()
{
    TForm1 &form = *form_;
    QMenu *menu = form.pictureMenu;
    QCOMPARE(menu->actions(), (QList<QAction *>{form.copyPictureAction, form.savePictureAction}));
    QCOMPARE(form.copyPictureAction->text(), QStringLiteral("Bild kopieren"));
    QCOMPARE(form.savePictureAction->text(), QStringLiteral("Bild speichern …"));

    // A right click as the window system delivers it, on each plot.
    for (TPaintBox *plot : {form.PaintBox1, form.PaintBox2}) {
        const QPoint at = plot->geometry().center();
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, at);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->geometry().contains(form.mapToGlobal(at) + QPoint(1, 1)));
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }

    // A finger held still on the lower plot; a short tap opens nothing.
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    const QPoint at = form.PaintBox2->geometry().center();
    QTest::touchEvent(form.windowHandle(), screen).press(0, at);
    QTest::touchEvent(form.windowHandle(), screen).release(0, at);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QVERIFY(!menu->isVisible());
    QTest::touchEvent(form.windowHandle(), screen).press(0, at);
    QTRY_VERIFY(menu->isVisible());
    QTest::touchEvent(form.windowHandle(), screen).release(0, at);
    menu->close();
}

// The mouse works as before: only its right button opens the menu.
void PictureTest::mouseHeldOnAPlotOpensNoMenu()
{
    TForm1 &form = *form_;
    const QPoint at = form.PaintBox1->geometry().center();
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QVERIFY(!form.pictureMenu->isVisible());
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at);
}

void PictureTest::longPressIsAFingerHeldStill_data()
{
    QTest::addColumn<QPoint>("start"); // on the lower plot
    QTest::addColumn<QList<QPoint>>("moves"); // from where it went down, one after the other
    QTest::addColumn<bool>("opens");
    const QPoint middle = QRect(QPoint(), QSize(256, 105)).center();
    QTest::newRow("held still") << middle << QList<QPoint>{} << true;
    QTest::newRow("trembling a little") << middle << QList<QPoint>{{2, 1}, {-1, 2}, {0, 0}} << true;
    QTest::newRow("moved away, then held") << middle << QList<QPoint>{{30, 0}} << false;
    QTest::newRow("moved away and back") << middle << QList<QPoint>{{0, 30}, {0, 0}} << false;

    // The limit in every direction. Under it the two axes added up stay
    // within it, over it the straight line is beyond it: either way of
    // measuring passes. An axis measured with the other's coordinate fails
    // both where the plot's x and y differ much and where they nearly agree.
    const int limit = QApplication::startDragDistance();
    const std::pair<const char *, QPoint> starts[] = {{"middle", middle}, {"beside x = y", {56, 52}}};
    for (const auto &[name, start] : starts) {
        for (int degrees = 0; degrees < 360; degrees += 45) {
            const double angle = degrees * std::numbers::pi / 180;
            const QPointF unit(std::cos(angle), std::sin(angle));
            const QPointF under = unit * ((limit - 1) / (std::abs(unit.x()) + std::abs(unit.y())));
            const QPoint over = (unit * (limit + 1.5)).toPoint();
            QTest::addRow("%s, towards %d°, under the limit", name, degrees)
                << start << QList<QPoint>{unit.toPoint(), QPoint(int(under.x()), int(under.y())),
                                          QPoint(int(under.x() / 2), int(under.y() / 2))}
                << true;
            QTest::addRow("%s, towards %d°, over the limit and back", name, degrees)
                << start << QList<QPoint>{over, {0, 0}} << false;
        }
    }
}

// A finger that moves is dragging, not asking for the menu. (A held mouse
// button never asks for it: mouseHeldOnAPlotOpensNoMenu.)
void PictureTest::longPressIsAFingerHeldStill()
{
    QFETCH(QPoint, start);
    QFETCH(QList<QPoint>, moves);
    QFETCH(bool, opens);
    TForm1 &form = *form_;
    QWindow *window = form.windowHandle();
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    const QPoint at = form.PaintBox2->mapTo(&form, start);
    QPoint last = at;
    QTest::touchEvent(window, touchScreen.get()).press(0, at);
    for (const QPoint &move : moves) {
        last = at + move;
        QTest::touchEvent(window, touchScreen.get()).move(0, last);
    }
    // A busy machine may be late with the menu, never early.
    if (opens) {
        QTRY_VERIFY(form.pictureMenu->isVisible());
        // Under the finger, where it went down.
        QVERIFY(form.pictureMenu->geometry().contains(form.mapToGlobal(at) + QPoint(1, 1)));
    } else {
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 500);
        QVERIFY(!form.pictureMenu->isVisible());
    }
    QTest::touchEvent(window, touchScreen.get()).release(0, last);
    form.pictureMenu->close();
}

QTEST_MAIN(PictureTest)
#include "picturetest.moc"
