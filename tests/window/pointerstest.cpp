#include "formfixture.h"
#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "lessonview.h"
#include "pictureexport.h"
#include "pointerdiagram.h"
#include "pointerwiring.h"
#include "tcanvas.h"
#include "tform1.h"
#include "timediagram.h"
#include "translations.h"
#include "waveplots.h"
#include "worksheet.h"
#include "worksheetexport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// "Zeiger" on the form: its box and key, the pointers and the pointer
// diagram as the core draws them, thinned out on small plots, the words for
// a screen reader, the pictures handed out, the worksheet "Zeiger" and the
// view's part.
class PointersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxAndKey_data();
    void boxAndKey();
    void pixelsAreTheCores_data();
    void pixelsAreTheCores();
    void descriptions_data();
    void descriptions();
    void picturesCarryThePointers();
    void worksheetVariant();
    void viewPart();

private:
    QTemporaryDir dir_;
};

namespace {

bool English()
{
    return qEnvironmentVariable("VENDRIK_EXPECTED_LANGUAGE") == QLatin1String("en");
}

bool ShowForm(TForm1 &form)
{
    if (!FormFixture::Show(form))
        return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// A click where a box takes it: on its indicator and text.
void ClickBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

LessonStrip &Strip(TForm1 &form)
{
    form.SetLessonShown(true);
    return *form.Lesson();
}

PointerDiagram *Diagram(const TForm1 &form)
{
    return form.StripWiring().Pointers().Panel();
}

bool DiagramShown(const TForm1 &form)
{
    return form.StripWiring().Pointers().Shown();
}

// What the form was driven to, for a core driven the same way.
struct Driven
{
    int endType = 0;
    bool formation = false;
    int steps = 0;
    std::optional<int> probe;
    bool pointers = false;
    int spacing = 0;
    bool grid = false;
};

std::unique_ptr<WavePlots> FreshCore(const Driven &driven)
{
    auto plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                                             TCanvas::ToColor(TForm1::FaceColor()), driven.endType);
    plots->Painted(plots->Upper());
    plots->Painted(plots->Lower());
    plots->SetFormation(driven.formation, driven.grid, driven.endType);
    plots->SetProbe(driven.probe);
    plots->SetPointers(driven.pointers);
    plots->SetPointerSpacing(driven.spacing);
    for (int i = 0; i < driven.steps; ++i)
        plots->StepForward(driven.grid, driven.endType);
    plots->Paint(driven.grid, driven.endType);
    return plots;
}

QImage View(const PlotPicture &picture)
{
    return QImage(picture.Bytes(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the form's plots and, where shown, its time and pointer
// diagrams are the core's.
QString CheckAgainstCore(const TForm1 &form, const Driven &driven)
{
    const auto core = FreshCore(driven);
    if (QString diff = FormFixture::Compare(form.PaintBox1->Image(), View(core->Upper())); !diff.isEmpty())
        return QStringLiteral("upper plot: ") + diff;
    if (QString diff = FormFixture::Compare(form.PaintBox2->Image(), View(core->Lower())); !diff.isEmpty())
        return QStringLiteral("lower plot: ") + diff;
    if (form.TimeShown())
        if (QString diff = FormFixture::Compare(form.Time()->TimePlot->Image(), View(core->Time())); !diff.isEmpty())
            return QStringLiteral("time diagram: ") + diff;
    if (DiagramShown(form))
        if (QString diff = FormFixture::Compare(Diagram(form)->PointerPlot->Image(), View(core->PointerDiagram()));
            !diff.isEmpty())
            return QStringLiteral("pointer diagram: ") + diff;
    return {};
}

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage Enlarged(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(image.size() * PictureExport::Enlargement, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

void PointersTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
}

void PointersTest::boxAndKey_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("pointer") << "pointer";
    QTest::newRow("key I") << "key";
    QTest::newRow("Return on the box") << "return";
}

// On, the plots show the pointers and, with "Messpunkt", the pointer
// diagram beside the time diagram; off, the form is as before in every pixel
// and place.
void PointersTest::boxAndKey()
{
    QFETCH(QString, how);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    QVERIFY(strip.PointersBox->toolTip().endsWith(QStringLiteral("(I)")));
    ClickBox(strip.ProbeBox);
    FormFixture::ClickSteps(form, 3);
    const QSize before = form.size();
    const QRect timePlot = FormFixture::InForm(form, form.Time()->TimePlot);
    const auto toggle = [&] {
        if (how == QLatin1String("pointer")) {
            ClickBox(strip.PointersBox);
        } else if (how == QLatin1String("key")) {
            QTest::keyClick(&form, Qt::Key_I);
        } else {
            strip.PointersBox->setFocus();
            QTest::keyClick(strip.PointersBox, Qt::Key_Return);
        }
    };
    Driven driven{0, false, 3, form.Plots().Probe(), false, 0};

    toggle();
    QVERIFY(strip.PointersBox->isChecked());
    QVERIFY(form.Plots().PointersOn());
    QVERIFY(DiagramShown(form));
    driven.pointers = true;
    driven.spacing = form.Plots().PointerSpacing();
    QCOMPARE(CheckAgainstCore(form, driven), QString());
    // Right of the time diagram's picture, level with it, at its scale.
    const QRect plot = FormFixture::InForm(form, Diagram(form)->PointerPlot);
    QCOMPARE(plot.top(), timePlot.top());
    QVERIFY(plot.left() >= FormFixture::InForm(form, form.Time()->TimePlot).right());
    QCOMPARE(plot.height(), form.Time()->TimePlot->height());
    QVERIFY(FormFixture::InForm(form, Diagram(form)->PointerCaption).bottom() < plot.top());
    const QImage withPointers = form.PaintBox1->Image();

    toggle();
    QVERIFY(!strip.PointersBox->isChecked());
    QVERIFY(!form.Plots().PointersOn());
    QVERIFY(!DiagramShown(form));
    driven.pointers = false;
    QCOMPARE(CheckAgainstCore(form, driven), QString());
    QVERIFY(!FormFixture::Compare(withPointers, form.PaintBox1->Image()).isEmpty());
    QCOMPARE(form.size(), before);
    QCOMPARE(FormFixture::InForm(form, form.Time()->TimePlot), timePlot);

    // Without the point the pointers stand along the rope alone.
    ClickBox(strip.ProbeBox);
    toggle();
    QVERIFY(form.Plots().PointersOn());
    QVERIFY(!DiagramShown(form));
    QCOMPARE(CheckAgainstCore(form, {0, false, 3, std::nullopt, true, form.Plots().PointerSpacing()}), QString());
}

void PointersTest::pixelsAreTheCores_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<bool>("formation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("probe");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<double>("scale");
    QTest::newRow("fixed, at the start") << 0 << false << 0 << 160 << false << 1.0;
    QTest::newRow("open, a few steps on, grid") << 1 << false << 7 << 100 << true << 1.0;
    QTest::newRow("fixed, grid") << 0 << false << 3 << 128 << true << 1.0;
    QTest::newRow("forming, blue not yet back") << 0 << true << 20 << 40 << false << 1.0;
    QTest::newRow("fixed, twice as large, grid") << 0 << false << 5 << 200 << true << 2.0;
    QTest::newRow("open, smallest plots, grid") << 1 << false << 5 << 120 << true << 0.3;
    QTest::newRow("fixed, smallest plots") << 0 << false << 2 << 90 << false << 0.3;
}

// The form's pointers along the rope and its pointer diagram are the core's
// pixels; on small plots the pointers stand at least a few screen pixels
// apart, fewer than at the designed size.
void PointersTest::pixelsAreTheCores()
{
    QFETCH(int, endType);
    QFETCH(bool, formation);
    QFETCH(int, steps);
    QFETCH(int, probe);
    QFETCH(bool, grid);
    QFETCH(double, scale);
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    FormFixture::ClickEndType(form, endType);
    if (grid)
        FormFixture::ClickGitter(form);
    if (formation)
        ClickBox(strip.FormationBox);
    form.StripWiring().ShowProbe(probe);
    ClickBox(strip.PointersBox);
    FormFixture::ClickSteps(form, steps);
    if (scale != 1.0) {
        form.resize((QSizeF(form.size()) * scale).toSize());
        QTRY_VERIFY(form.Scaler().Current().has_value());
    }
    QVERIFY(DiagramShown(form));
    QTRY_COMPARE(CheckAgainstCore(form, {endType, formation, steps, probe, true, form.Plots().PointerSpacing(), grid}),
                 QString());
    const int spacing = form.Plots().PointerSpacing();

    // As the plots are shown now, the pointers stand apart; the grid's
    // lines lie beside eighths of a wavelength, so there are fewer than
    // every place.
    const double shown = double(form.PaintBox1->width()) / form.PaintBox1->Width();
    const auto places = form.Plots().PointerColumns(grid, endType, spacing);
    const auto every = form.Plots().PointerColumns(grid, endType, 0);
    QVERIFY(places.upper.size() >= 2);
    for (std::size_t i = 1; i < places.upper.size(); ++i)
        QVERIFY2((places.upper[i] - places.upper[i - 1]) * shown >= PointerWiring::ScreenSpacing,
                 qPrintable(QStringLiteral("%1 and %2").arg(places.upper[i - 1]).arg(places.upper[i])));
    QCOMPARE(places.upper.size() < every.upper.size(), shown < 0.5);
}

void PointersTest::descriptions_data()
{
    QTest::addColumn<int>("endType");
    QTest::addColumn<int>("eighths"); // from the end
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    const QString node = QStringLiteral("Zeiger: rot und blau entgegengesetzt, Summe null (Knoten)");
    const QString nodeEn = QStringLiteral("Pointers: red and blue opposite, sum zero (node)");
    const QString antinode = QStringLiteral("Zeiger: rot und blau gleich gerichtet, Summe doppelt (Bauch)");
    const QString antinodeEn = QStringLiteral("Pointers: red and blue the same way, sum double (antinode)");
    // λ/8 from a node the sum swings with √2 of one wave, to a column.
    const QString between = QStringLiteral("Zeiger: Summe %1 % einer Welle");
    const QString betweenEn = QStringLiteral("Pointers: sum %1 % of one wave");
    QTest::newRow("fixed, node λ/2 from the end") << 0 << 4 << node << nodeEn;
    QTest::newRow("fixed, antinode λ/4 from the end") << 0 << 2 << antinode << antinodeEn;
    QTest::newRow("open, node λ/4 from the end") << 1 << 2 << node << nodeEn;
    QTest::newRow("open, antinode λ/2 from the end") << 1 << 4 << antinode << antinodeEn;
    QTest::newRow("fixed, λ/8 beside a node") << 0 << 5 << between << betweenEn;
}

// The pointer diagram says what its pointers show, and the time diagram
// adds it to its sentence; without "Zeiger" the time diagram's is as before.
void PointersTest::descriptions()
{
    QFETCH(int, endType);
    QFETCH(int, eighths);
    QFETCH(QString, german);
    QFETCH(QString, english);
    const QString expected = English() ? english : german;
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    FormFixture::ClickEndType(form, endType);
    const int column = form.Plots().CurrentExperiment().EighthColumn(eighths);
    form.StripWiring().ShowProbe(column);
    const QString timeAlone = form.Time()->TimePlot->accessibleDescription();
    QVERIFY(!timeAlone.isEmpty());
    ClickBox(strip.PointersBox);
    // The sentence, or its pattern with green's share: √2 within 3 %.
    const QRegularExpression said(QStringLiteral("^%1$").arg(
        QRegularExpression::escape(expected).replace(QStringLiteral("\\%1"), QStringLiteral("(\\d+)"))));
    const auto check = [&](const QString &description) {
        const QRegularExpressionMatch match = said.match(description);
        if (!match.hasMatch())
            return description;
        if (said.captureCount() == 1 && std::abs(match.captured(1).toInt() - 141) > 4)
            return description;
        return QString();
    };
    const QString pointers = Diagram(form)->PointerPlot->accessibleDescription();
    QCOMPARE(check(pointers), QString());
    QCOMPARE(form.Time()->TimePlot->accessibleDescription(), timeAlone + QLatin1Char(' ') + pointers + QLatin1Char('.'));
    // A few steps on, the pointers have turned but stand to each other as before.
    FormFixture::ClickSteps(form, 3);
    QCOMPARE(check(Diagram(form)->PointerPlot->accessibleDescription()), QString());
    ClickBox(strip.PointersBox);
    QVERIFY(!form.Time()->TimePlot->accessibleDescription().contains(pointers));
}

// Clipboard, PNG and SVG hold the pointer diagram beside the time diagram
// and the plots with their pointers; off again the picture is as before.
void PointersTest::picturesCarryThePointers()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    LessonStrip &strip = Strip(form);
    ClickBox(strip.ProbeBox);
    FormFixture::ClickSteps(form, 5);
    const QSize timeOnly = form.Picture().Size();
    const QImage plainUpper = form.PaintBox1->Image();
    ClickBox(strip.PointersBox);
    const WorksheetPicture picture = form.Picture();
    const QSize size = picture.Size();
    QVERIFY(size.width() >= timeOnly.width() && size.height() >= timeOnly.height());

    const QString png = dir_.filePath(QStringLiteral("zeiger.png"));
    const QString svg = dir_.filePath(QStringLiteral("zeiger.svg"));
    QString error;
    QVERIFY2(PictureExport::Write(picture, png, &error), qPrintable(error));
    QVERIFY2(PictureExport::Write(picture, svg, &error), qPrintable(error));
    form.copyPicture();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage saved = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), size * PictureExport::Enlargement);
    QCOMPARE(FormFixture::Compare(copied, saved), QString());

    // The upper plot at the picture's corner, the diagram where it stands
    // beside the time plot, both in the plots' own pixels.
    // The time plot stands under the plots as in its panel, as designed;
    // the diagram 8 pixels right of it, the texts beyond.
    const QPoint timeInPicture = QPoint(8, TForm1::PlainDesignHeight + 20) - QPoint(8, 16);
    const QPoint diagramInPicture = timeInPicture + QPoint(256 + 8, 0);

    const auto region = [](QPoint at, QSize size) {
        return QRect(at * PictureExport::Enlargement, size * PictureExport::Enlargement);
    };
    QCOMPARE(FormFixture::Compare(saved.copy(region({0, 0}, {256, 100})), Enlarged(form.PaintBox1->Image())),
             QString());
    QCOMPARE(FormFixture::Compare(saved.copy(region(timeInPicture, {256, 100})), Enlarged(form.Time()->TimePlot->Image())),
             QString());
    QVERIFY(!FormFixture::Compare(form.PaintBox1->Image(), plainUpper).isEmpty());
    QCOMPARE(FormFixture::Compare(saved.copy(region(diagramInPicture, {100, 100})),
                                  Enlarged(Diagram(form)->PointerPlot->Image())),
             QString());

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral(">%1</text>").arg(Diagram(form)->PointerCaption->text())), qPrintable(text));
    // Every text of the time diagram still there, and none over the diagram.
    for (const QLabel *label : {form.Time()->TimeCaption, form.Time()->ProbePlace})
        QVERIFY2(text.contains(label->text().left(8)), qPrintable(label->text()));
    const QRect diagramArea(diagramInPicture, QSize(100, 100));
    for (const QRegularExpressionMatch &match :
         QRegularExpression(QStringLiteral("<text[^>]* x=\"([\\d.]+)\" y=\"([\\d.]+)\"")).globalMatch(text))
        QVERIFY2(!diagramArea.contains(QPoint(int(match.captured(1).toDouble()), int(match.captured(2).toDouble()))),
                 qPrintable(match.captured(0)));

    ClickBox(strip.PointersBox);
    QCOMPARE(form.Picture().Size(), timeOnly);
    QCOMPARE(FormFixture::Compare(form.PaintBox1->Image(), plainUpper), QString());
}

// The menu offers the worksheet "Zeiger" with the strip; it is the core's
// sheet of the state shown, with its own title and file name.
void PointersTest::worksheetVariant()
{
    TForm1 form;
    QVERIFY(ShowForm(form));
    // Without the strip, the menu is as it was.
    form.pictureMenu->popup(form.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(form.pictureMenu->isVisible());
    QVERIFY(!form.pointerWorksheetAction->isVisible());
    form.pictureMenu->hide();
    Strip(form);
    FormFixture::ClickEndType(form, 1);
    FormFixture::ClickSteps(form, 4);
    form.Worksheets().SetPainter(QStringLiteral(VENDRIK_PAGES_MODULE_FILE));
    QString told;
    form.Worksheets().SetErrorNotice([&told](QWidget *, const QString &message) { told = message; });
    QString suggested;
    const QString path = dir_.filePath(QStringLiteral("zeiger.pdf"));
    form.Worksheets().SetFileNameQuestion([&](QWidget *, const QString &name) {
        suggested = name;
        return path;
    });
    form.pictureMenu->popup(form.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(form.pictureMenu->isVisible());
    QVERIFY(form.pictureMenu->actions().contains(form.pointerWorksheetAction));
    QVERIFY(form.pointerWorksheetAction->isVisible());
    form.pictureMenu->hide();
    form.pointerWorksheetAction->trigger();
    QCOMPARE(told, QString());
    QCOMPARE(suggested, English() ? QStringLiteral("worksheet-pointers-open.pdf")
                                  : QStringLiteral("arbeitsblatt-zeiger-offen.pdf"));

    const Worksheet::Texts texts = WorksheetExport::PointerTexts(1);
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Title:") ) && info.contains(QString::fromStdString(texts.title)),
             qPrintable(info));
    QCOMPARE(QString::fromStdString(texts.title), English() ? QStringLiteral("Pointer worksheet: standing wave at an open end")
                                                            : QStringLiteral("Arbeitsblatt Zeiger: stehende Welle am offenen Ende"));

    const Worksheet sheet = Worksheet::Pointers(1, false, 4, Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff));
    for (int page = 1; page <= 2; ++page) {
        const QString prefix = dir_.filePath(QStringLiteral("zeiger-%1").arg(page));
        QVERIFY(!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-f"),
                                                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                  QStringLiteral("-singlefile"), QStringLiteral("-png"), path, prefix})
                     .startsWith(QStringLiteral("failed")));
        const QImage image(prefix + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        // Each point's diagram: red and blue on the tasks' page, green too on the solutions'.
        for (int point = 0; point < Worksheet::Points; ++point) {
            const Worksheet::PointerPanel &panel = sheet.PointerPanels()[std::size_t(point)];
            const std::vector<Color> &pixels = page == 1 ? panel.task : panel.solved;
            const Point place = Worksheet::DiagramPlace(point);
            const int side = sheet.DiagramSize();
            int wrong = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const Color want = pixels[std::size_t(y * side + x)];
                    const int px = int((place.x + x + 0.5) * image.width() / Worksheet::PageWidth);
                    const int py = int((place.y + y + 0.5) * image.height() / Worksheet::PageHeight);
                    wrong += image.pixelColor(px, py) != QColor(want.r, want.g, want.b);
                }
            }
            QCOMPARE(wrong, 0);
        }
    }
}

// "zeiger" in a view sets the box; the view of a form with the pointers
// names them, and opens as the same pictures.
void PointersTest::viewPart()
{
    TForm1 clicked;
    QVERIFY(ShowForm(clicked));
    LessonStrip &strip = Strip(clicked);
    clicked.StripWiring().ShowProbe(120);
    FormFixture::ClickSteps(clicked, 2);
    QVERIFY(!QString::fromStdString(clicked.CurrentView().Text()).split(';').contains(QStringLiteral("zeiger")));
    ClickBox(strip.PointersBox);
    const QString text = QString::fromStdString(clicked.CurrentView().Text());
    QVERIFY2(text.split(';').contains(QStringLiteral("zeiger")), qPrintable(text));

    TForm1 opened;
    QVERIFY(ShowForm(opened));
    opened.ShowView(LessonView::Parse(text.toStdString()));
    QVERIFY(opened.Lesson()->PointersBox->isChecked());
    QVERIFY(DiagramShown(opened));
    QCOMPARE(FormFixture::Compare(opened.PaintBox1->Image(), clicked.PaintBox1->Image()), QString());
    QCOMPARE(FormFixture::Compare(opened.PaintBox2->Image(), clicked.PaintBox2->Image()), QString());
    QCOMPARE(FormFixture::Compare(Diagram(opened)->PointerPlot->Image(), Diagram(clicked)->PointerPlot->Image()),
             QString());

    // A view without the part takes the pointers away.
    opened.ShowView(LessonView::Parse("unterricht;messpunkt=120"));
    QVERIFY(!opened.Lesson()->PointersBox->isChecked());
    QVERIFY(!opened.Plots().PointersOn());
    QVERIFY(!DiagramShown(opened));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Translations::Install(app, Translations::SystemLanguage());
    PointersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pointerstest.moc"
