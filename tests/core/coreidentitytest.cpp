#include "exciterchoice.h"
#include "lessonstrip.h"
#include "lessonstripwiring.h"
#include "pointerdiagram.h"
#include "tform1.h"
#include "timediagram.h"
#include "twoendswiring.h"
#include "tpaintbox.h"
#include "waveplots.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QProcess>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>
#include <numeric>

// One core serves the desktop and the browser: the same table of states
// must give bit-identical plots natively, as WebAssembly under Node.js,
// and in the desktop window.
class CoreIdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameStatesGiveSamePixels_data();
    void sameStatesGiveSamePixels();
    void pointersGiveSamePixels_data();
    void pointersGiveSamePixels();

private:
    QStringList wasm_;
};

namespace {

QByteArray Digest(std::initializer_list<QByteArrayView> plots)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArrayView plot : plots)
        hash.addData(plot);
    return hash.result().toHex();
}

QByteArray Bytes(const PlotPicture &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.Bytes()), picture.BytesPerLine() * picture.Height());
}

QByteArray Bytes(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    return QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
}

// The table: for each end type and grid, the start and 86 steps forward,
// then 86 back, each state's line named as the WebAssembly side names it.
QStringList Table(const std::function<void(int endType, bool grid)> &start,
                  const std::function<void(bool forward)> &step, const std::function<QByteArray()> &digest)
{
    QStringList lines;
    for (const int endType : {0, 1}) {
        for (const int grid : {0, 1}) {
            start(endType, grid != 0);
            const QString name = QStringLiteral("end %1 grid %2").arg(endType).arg(grid);
            lines << name + QStringLiteral(" start ") + digest();
            for (int i = 1; i <= 86; ++i) {
                step(true);
                lines << name + QStringLiteral(" forward %1 ").arg(i) + digest();
            }
            for (int i = 1; i <= 86; ++i) {
                step(false);
                lines << name + QStringLiteral(" backward %1 ").arg(i) + digest();
            }
        }
    }
    return lines;
}

// The lesson strip's states: options, tempo and trace, each case from a
// fresh start, run forward and back by ticks, then a step either way.
struct LessonCase
{
    int bits;
    int tempo;
    int endType;
    bool grid;
};
constexpr LessonCase LessonCases[] = {{22, 4, 0, true}, {47, 10, 1, false}, {63, 1, 1, true}, {39, 4, 0, false}};
constexpr int LessonTicks = 25;

struct Lesson
{
    std::function<void(const LessonCase &)> start;
    std::function<void(bool forward)> tick;
    std::function<void(bool forward)> step;
    std::function<QByteArray()> digest;
};

QStringList LessonTable(const Lesson &shell)
{
    QStringList lines;
    for (const LessonCase &lesson : LessonCases) {
        shell.start(lesson);
        const QString name = QStringLiteral("lesson %1 tempo %2 end %3 grid %4")
                                 .arg(lesson.bits)
                                 .arg(lesson.tempo)
                                 .arg(lesson.endType)
                                 .arg(int(lesson.grid));
        lines << name + QStringLiteral(" start ") + shell.digest();
        for (const bool forward : {true, false})
            for (int i = 1; i <= LessonTicks; ++i) {
                shell.tick(forward);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i)
                             + shell.digest();
            }
        for (const bool forward : {true, false}) {
            shell.step(forward);
            lines << name + QStringLiteral(" %1 step ").arg(forward ? "forward" : "backward") + shell.digest();
        }
    }
    return lines;
}

// The standing wave forming from a rope at rest with the measuring point
// and its time diagram: whole steps on past the formation's end and back
// below rest, then ticks of a slow run forward and back to rest.
struct FormationCase
{
    int endType;
    bool grid;
    int probe;
    int tempo;
};
constexpr FormationCase FormationCases[] = {{0, true, 160, 4}, {1, false, 100, 10}};
constexpr int FormationSteps = 180;
constexpr int FormationTicks = 30;

struct Forming
{
    std::function<void(const FormationCase &)> start;
    std::function<void(bool forward)> tick;
    std::function<void(bool forward)> step;
    std::function<QByteArray()> digest;
};

QStringList FormationTable(const Forming &shell)
{
    QStringList lines;
    for (const FormationCase &forming : FormationCases) {
        shell.start(forming);
        const QString name = QStringLiteral("forming end %1 grid %2 probe %3 tempo %4")
                                 .arg(forming.endType)
                                 .arg(int(forming.grid))
                                 .arg(forming.probe)
                                 .arg(forming.tempo);
        lines << name + QStringLiteral(" start ") + shell.digest();
        for (const bool forward : {true, false})
            for (int i = 1; i <= FormationSteps + (forward ? 0 : 2); ++i) {
                shell.step(forward);
                lines << name + QStringLiteral(" %1 step %2 ").arg(forward ? "forward" : "backward").arg(i)
                             + shell.digest();
            }
        for (const bool forward : {true, false})
            for (int i = 1; i <= FormationTicks; ++i) {
                shell.tick(forward);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i)
                             + shell.digest();
            }
    }
    return lines;
}

// "Zwei Enden" with the measuring point: whole steps forward, ticks of a
// run either way at the tempo, then steps back past the start.
struct TwoEndsCase
{
    int left;
    int right;
    int mode;
    bool grid;
    int probe;
    int tempo;
};
constexpr TwoEndsCase TwoEndsCases[] = {
    {0, 0, 1, true, 128, 1}, {0, 0, 6, false, 100, 4}, {0, 1, 3, true, 40, 10}, {1, 1, 2, true, 200, 1}};
constexpr int TwoEndsSteps = 60;
constexpr int TwoEndsTicks = 25;

QStringList TwoEndsTable(const Forming &shell, const std::function<void(const TwoEndsCase &)> &start)
{
    QStringList lines;
    for (const TwoEndsCase &rope : TwoEndsCases) {
        start(rope);
        const QString name = QStringLiteral("two ends %1-%2 mode %3 grid %4 probe %5 tempo %6")
                                 .arg(rope.left)
                                 .arg(rope.right)
                                 .arg(rope.mode)
                                 .arg(int(rope.grid))
                                 .arg(rope.probe)
                                 .arg(rope.tempo);
        lines << name + QStringLiteral(" start ") + shell.digest();
        for (int i = 1; i <= TwoEndsSteps; ++i) {
            shell.step(true);
            lines << name + QStringLiteral(" forward step %1 ").arg(i) + shell.digest();
        }
        for (const bool forward : {true, false})
            for (int i = 1; i <= TwoEndsTicks; ++i) {
                shell.tick(forward);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i)
                             + shell.digest();
            }
        for (int i = 1; i <= TwoEndsSteps + 5; ++i) {
            shell.step(false);
            lines << name + QStringLiteral(" backward step %1 ").arg(i) + shell.digest();
        }
    }
    return lines;
}

// "Erreger" with the measuring point and the resonance curve: steps from
// rest, ticks of a run either way at the tempo (and "Zeitraffer"), then steps
// back, down to rest and on against it.
struct ExciterCase
{
    int left;
    int right;
    int frequency;
    int damping;
    bool grid;
    int probe;
    int tempo;
    bool fast;
    int steps;
    int forwardTicks;
    int backwardTicks;
    int backwardSteps;
};
constexpr ExciterCase ExciterCases[] = {{0, 0, 200, 15, true, 128, 1, false, 230, 10, 10, 20},
                                        {0, 1, 215, 15, false, 64, 4, false, 120, 25, 25, 10},
                                        {0, 0, 300, 2, true, 200, 1, true, 40, 25, 10, 10},
                                        {1, 1, 650, 30, false, 10, 10, true, 3, 0, 12, 2}};

int ExciterLines(const ExciterCase &driven)
{
    return 1 + driven.steps + driven.forwardTicks + driven.backwardTicks + driven.backwardSteps;
}

QStringList ExciterTable(const Forming &shell, const std::function<void(const ExciterCase &)> &start)
{
    QStringList lines;
    for (const ExciterCase &driven : ExciterCases) {
        start(driven);
        const QString name = QStringLiteral("exciter %1-%2 f %3 d %4 grid %5 probe %6 tempo %7 fast %8")
                                 .arg(driven.left)
                                 .arg(driven.right)
                                 .arg(driven.frequency)
                                 .arg(driven.damping)
                                 .arg(int(driven.grid))
                                 .arg(driven.probe)
                                 .arg(driven.tempo)
                                 .arg(int(driven.fast));
        lines << name + QStringLiteral(" start ") + shell.digest();
        for (int i = 1; i <= driven.steps; ++i) {
            shell.step(true);
            lines << name + QStringLiteral(" forward step %1 ").arg(i) + shell.digest();
        }
        for (const bool forward : {true, false})
            for (int i = 1; i <= (forward ? driven.forwardTicks : driven.backwardTicks); ++i) {
                shell.tick(forward);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i)
                             + shell.digest();
            }
        for (int i = 1; i <= driven.backwardSteps; ++i) {
            shell.step(false);
            lines << name + QStringLiteral(" backward step %1 ").arg(i) + shell.digest();
        }
    }
    return lines;
}

QStringList NativeCore()
{
    std::unique_ptr<WavePlots> plots;
    int endType = 0;
    bool grid = false;
    // The plots with the measuring point, in either experiment: started at
    // an end and grid, ticked, stepped, and their three pictures.
    const auto startWithProbe = [&](int end, bool withGrid) {
        endType = end;
        grid = withGrid;
        plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                                            Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff), 0);
        plots->Paint(false, 0);
        plots->Painted(plots->Upper());
        plots->Painted(plots->Lower());
        if (endType != 0)
            plots->ApplyEndType(false, endType);
        if (grid)
            plots->ShowGrid(grid, endType);
    };
    const auto tick = [&](bool forward) {
        plots->CurrentExperiment().SetRunForward(forward);
        plots->RunTick(grid, endType);
    };
    const auto step = [&](bool forward) {
        if (forward)
            plots->StepForward(grid, endType);
        else
            plots->StepBackward(grid, endType);
    };
    const auto digestWithTime = [&] {
        return Digest({Bytes(plots->Upper()), Bytes(plots->Lower()), Bytes(plots->Time())});
    };
    const auto digestWithCurve = [&] {
        return Digest(
            {Bytes(plots->Upper()), Bytes(plots->Lower()), Bytes(plots->Time()), Bytes(plots->Resonance())});
    };
    return Table(
        [&](int end, bool withGrid) {
            endType = end;
            grid = withGrid;
            plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                                                Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff), 0);
            plots->Paint(false, 0);
            plots->Painted(plots->Upper());
            plots->Painted(plots->Lower());
            if (endType != 0)
                plots->ApplyEndType(false, endType);
            if (grid)
                plots->ShowGrid(grid, endType);
        },
        [&](bool forward) {
            if (forward)
                plots->StepForward(grid, endType);
            else
                plots->StepBackward(grid, endType);
        },
        [&] { return Digest({Bytes(plots->Upper()), Bytes(plots->Lower())}); })
        + LessonTable({[&](const LessonCase &lesson) {
                           endType = lesson.endType;
                           grid = lesson.grid;
                           plots = std::make_unique<WavePlots>(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                                                               Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff), 0);
                           plots->Paint(false, 0);
                           plots->Painted(plots->Upper());
                           plots->Painted(plots->Lower());
                           if (endType != 0)
                               plots->ApplyEndType(false, endType);
                           if (grid)
                               plots->ShowGrid(grid, endType);
                           plots->SetOptions(LessonOptions::FromBits(lesson.bits));
                           plots->Paint(grid, endType);
                           plots->SetTempo(lesson.tempo);
                       },
                       [&](bool forward) {
                           plots->Model().SetRunForward(forward);
                           plots->RunTick(grid, endType);
                       },
                       [&](bool forward) {
                           if (forward)
                               plots->StepForward(grid, endType);
                           else
                               plots->StepBackward(grid, endType);
                       },
                       [&] { return Digest({Bytes(plots->Upper()), Bytes(plots->Lower())}); }})
        + FormationTable({[&](const FormationCase &forming) {
                              startWithProbe(forming.endType, forming.grid);
                              plots->SetFormation(true, grid, endType);
                              plots->SetProbe(forming.probe);
                              plots->Paint(grid, endType);
                              plots->SetTempo(forming.tempo);
                          },
                          tick, step, digestWithTime})
        + TwoEndsTable({nullptr, tick, step, digestWithTime}, [&](const TwoEndsCase &rope) {
              startWithProbe(rope.right, rope.grid);
              plots->SetTwoEnds(TwoEndsChoice{rope.left, rope.mode}, grid, endType);
              plots->SetProbe(rope.probe);
              plots->Paint(grid, endType);
              plots->SetTempo(rope.tempo);
          })
        + ExciterTable({nullptr, tick, step, digestWithCurve}, [&](const ExciterCase &driven) {
              startWithProbe(driven.right, driven.grid);
              plots->SetTwoEnds(TwoEndsChoice{driven.left, 1, ExciterChoice{driven.frequency, driven.damping}}, grid,
                                endType);
              plots->SetProbe(driven.probe);
              plots->Paint(grid, endType);
              plots->SetTempo(driven.tempo);
              plots->SetFastForward(driven.fast);
          });
}

// The exciter's controls and its curve, by the names both shells give them.
template <typename Widget>
Widget *Child(const QObject &window, const char *name)
{
    Widget *widget = window.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the window", name);
    return widget;
}

QStringList DesktopWindow()
{
    std::unique_ptr<TForm1> form;
    // The window with the strip shown, in either experiment: opened at an
    // end and grid, a held run's tick (which the test delivers itself),
    // ">" or "<", and the three pictures.
    const auto startWithProbe = [&](int endType, bool grid) {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->PaintBox1->Image().pixel(0, 0) == qRgb(0, 0, 0));
        form->RadioGroup->SetItemIndex(endType);
        form->Gitter->setChecked(grid);
        form->SetLessonShown(true);
    };
    const auto tick = [&](bool forward) {
        if (forward)
            form->Button4MouseDown();
        else
            form->Button1MouseDown();
        form->TimerTimer();
        if (forward)
            form->Button4MouseUp();
        else
            form->Button1MouseUp();
    };
    const auto step = [&](bool forward) {
        if (forward)
            form->Button3Click();
        else
            form->Button2Click();
    };
    const auto digestWithTime = [&] {
        return Digest({Bytes(form->PaintBox1->Image()), Bytes(form->PaintBox2->Image()),
                       Bytes(form->Time()->TimePlot->Image())});
    };
    const auto digestWithCurve = [&] {
        return Digest({Bytes(form->PaintBox1->Image()), Bytes(form->PaintBox2->Image()),
                       Bytes(form->Time()->TimePlot->Image()), Bytes(Child<TPaintBox>(*form, "ResonancePlot")->Image())});
    };
    return Table(
        [&](int endType, bool grid) {
            form = std::make_unique<TForm1>();
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            // The plots are on screen once their first paint has run.
            QTRY_VERIFY(form->PaintBox1->Image().pixel(0, 0) == qRgb(0, 0, 0));
            form->RadioGroup->SetItemIndex(endType);
            form->Gitter->setChecked(grid);
        },
        [&](bool forward) {
            if (forward)
                form->Button3Click();
            else
                form->Button2Click();
        },
        [&] { return Digest({Bytes(form->PaintBox1->Image()), Bytes(form->PaintBox2->Image())}); })
        + LessonTable({[&](const LessonCase &lesson) {
                           form = std::make_unique<TForm1>();
                           form->show();
                           QVERIFY(QTest::qWaitForWindowExposed(form.get()));
                           QTRY_VERIFY(form->PaintBox1->Image().pixel(0, 0) == qRgb(0, 0, 0));
                           form->RadioGroup->SetItemIndex(lesson.endType);
                           form->Gitter->setChecked(lesson.grid);
                           form->SetLessonShown(true);
                           LessonStrip &strip = *form->Lesson();
                           const LessonOptions options = LessonOptions::FromBits(lesson.bits);
                           strip.RedBox->setChecked(options.red);
                           strip.BlueBox->setChecked(options.blue);
                           strip.SumBox->setChecked(options.sum);
                           strip.BelowBox->setChecked(options.wavesBelow);
                           strip.EnvelopeBox->setChecked(options.envelope);
                           strip.TraceBox->setChecked(options.trace);
                           strip.TempoGroup->SetItemIndex(lesson.tempo == 1 ? 0 : lesson.tempo == 4 ? 1 : 2);
                       },
                       [&](bool forward) {
                           // Held for one tick, which the test delivers itself.
                           if (forward)
                               form->Button4MouseDown();
                           else
                               form->Button1MouseDown();
                           form->TimerTimer();
                           if (forward)
                               form->Button4MouseUp();
                           else
                               form->Button1MouseUp();
                       },
                       [&](bool forward) {
                           if (forward)
                               form->Button3Click();
                           else
                               form->Button2Click();
                       },
                       [&] { return Digest({Bytes(form->PaintBox1->Image()), Bytes(form->PaintBox2->Image())}); }})
        + FormationTable({[&](const FormationCase &forming) {
                              startWithProbe(forming.endType, forming.grid);
                              LessonStrip &strip = *form->Lesson();
                              strip.FormationBox->setChecked(true);
                              strip.ProbeBox->setChecked(true);
                              form->PlaceProbe(forming.probe, false);
                              strip.TempoGroup->SetItemIndex(forming.tempo == 1 ? 0 : forming.tempo == 4 ? 1 : 2);
                          },
                          tick, step, digestWithTime})
        + TwoEndsTable({nullptr, tick, step, digestWithTime}, [&](const TwoEndsCase &rope) {
              startWithProbe(rope.right, rope.grid);
              form->StripWiring().TwoEnds().ShowChoice(TwoEndsChoice{rope.left, rope.mode});
              LessonStrip &strip = *form->Lesson();
              strip.ProbeBox->setChecked(true);
              form->PlaceProbe(rope.probe, false);
              strip.TempoGroup->SetItemIndex(rope.tempo == 1 ? 0 : rope.tempo == 4 ? 1 : 2);
          })
        + ExciterTable({nullptr, tick, step, digestWithCurve}, [&](const ExciterCase &driven) {
              startWithProbe(driven.right, driven.grid);
              form->StripWiring().TwoEnds().ShowChoice(TwoEndsChoice{driven.left, 1});
              LessonStrip &strip = *form->Lesson();
              QCheckBox *exciter = Child<QCheckBox>(*form, "ExciterBox");
              if (!exciter->isChecked())
                  exciter->click();
              Child<QSlider>(*form, "FrequencySlider")->setValue(driven.frequency);
              Child<QSlider>(*form, "DampingSlider")->setValue(driven.damping);
              strip.ProbeBox->setChecked(true);
              form->PlaceProbe(driven.probe, false);
              strip.TempoGroup->SetItemIndex(driven.tempo == 1 ? 0 : driven.tempo == 4 ? 1 : 2);
              QCheckBox *fast = Child<QCheckBox>(*form, "FastBox");
              if (fast->isChecked() != driven.fast)
                  fast->click();
          });
}

// "Zeiger" in each experiment, switched on at the start or after some steps,
// off and on again during a run, as pointerstates.mjs drives the page's core:
// kind 0 "Ein Ende", 1 forming, 2 "Zwei Enden", 3 "Erreger" (choice is the
// mode or the frequency); the native core and the desktop window, driven by
// its controls, are compared with it.
struct PointerCase
{
    int kind;
    int left;
    int right;
    int choice;
    bool grid;
    int probe;
    int tempo;
    int bits;
    int onAt;
};
constexpr PointerCase PointerCases[] = {{0, 0, 0, 0, true, 160, 4, 7, 0},    {1, 0, 1, 0, false, 100, 10, 23, 5},
                                        {2, 0, 1, 3, true, 40, 10, 7, 0},    {2, 1, 1, 6, false, 200, 1, 5, 3},
                                        {3, 0, 0, 200, true, 128, 4, 7, 0}, {3, 0, 1, 215, false, 250, 1, 6, 12}};
constexpr int PointerSteps = 30;
constexpr int PointerTicks = 15;

// The cases' lines, named as pointerstates.mjs names them.
QString PointerCaseName(const PointerCase &at)
{
    return QStringLiteral("pointers %1 %2-%3 %4 grid %5 probe %6 tempo %7 bits %8 on %9")
        .arg(at.kind)
        .arg(at.left)
        .arg(at.right)
        .arg(at.choice)
        .arg(int(at.grid))
        .arg(at.probe)
        .arg(at.tempo)
        .arg(at.bits)
        .arg(at.onAt);
}

QStringList NativePointers()
{
    QStringList lines;
    for (const PointerCase &at : PointerCases) {
        const int endType = at.right;
        const bool grid = at.grid;
        WavePlots plots(WavePlots::Size{256, 100}, WavePlots::Size{256, 100},
                        Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff), 0);
        plots.Paint(false, 0);
        for (PlotPicture *picture : {&plots.Upper(), &plots.Lower(), &plots.Time(), &plots.PointerDiagram()})
            plots.Painted(*picture);
        if (endType != 0)
            plots.ApplyEndType(false, endType);
        if (grid)
            plots.ShowGrid(grid, endType);
        if (at.kind == 1)
            plots.SetFormation(true, grid, endType);
        if (at.kind == 2)
            plots.SetTwoEnds(TwoEndsChoice{at.left, at.choice}, grid, endType);
        if (at.kind == 3) {
            plots.SetTwoEnds(TwoEndsChoice{at.left, 1}, grid, endType);
            plots.SetTwoEnds(TwoEndsChoice{at.left, 1, ExciterChoice{at.choice, 15}.Clamped(endType != 1)}, grid,
                             endType);
        }
        plots.SetOptions(LessonOptions::FromBits(at.bits));
        plots.SetProbe(at.probe);
        plots.SetTempo(at.tempo);
        const auto setPointers = [&](bool on) {
            plots.SetPointers(on);
            plots.Paint(grid, endType);
        };
        const auto digest = [&] {
            if (at.kind == 3)
                return Digest({Bytes(plots.Upper()), Bytes(plots.Lower()), Bytes(plots.Time()),
                               Bytes(plots.Resonance()), Bytes(plots.PointerDiagram())});
            return Digest({Bytes(plots.Upper()), Bytes(plots.Lower()), Bytes(plots.Time()),
                           Bytes(plots.PointerDiagram())});
        };
        if (at.onAt == 0)
            setPointers(true);
        else
            plots.Paint(grid, endType);
        const QString name = PointerCaseName(at);
        lines << name + QStringLiteral(" start ") + digest();
        for (int i = 1; i <= PointerSteps; ++i) {
            plots.StepForward(grid, endType);
            if (i == at.onAt)
                setPointers(true);
            lines << name + QStringLiteral(" forward step %1 ").arg(i) + digest();
        }
        for (const bool forward : {true, false})
            for (int i = 1; i <= PointerTicks; ++i) {
                plots.CurrentExperiment().SetRunForward(forward);
                plots.RunTick(grid, endType);
                if (i == 5)
                    setPointers(false);
                if (i == 7)
                    setPointers(true);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i) + digest();
            }
        for (int i = 1; i <= PointerSteps + 5; ++i) {
            plots.StepBackward(grid, endType);
            lines << name + QStringLiteral(" backward step %1 ").arg(i) + digest();
        }
    }
    return lines;
}

QStringList WindowPointers()
{
    QStringList lines;
    for (const PointerCase &at : PointerCases) {
        TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return {QStringLiteral("the window was never exposed")};
        form.RadioGroup->SetItemIndex(at.right);
        form.Gitter->setChecked(at.grid);
        form.SetLessonShown(true);
        LessonStrip &strip = *form.Lesson();
        if (at.kind == 1)
            strip.FormationBox->setChecked(true);
        if (at.kind >= 2)
            form.StripWiring().TwoEnds().ShowChoice(TwoEndsChoice{at.left, at.kind == 2 ? at.choice : 1});
        if (at.kind == 3) {
            Child<QCheckBox>(form, "ExciterBox")->click();
            Child<QSlider>(form, "FrequencySlider")->setValue(at.choice);
            Child<QSlider>(form, "DampingSlider")->setValue(15);
        }
        const LessonOptions options = LessonOptions::FromBits(at.bits);
        strip.RedBox->setChecked(options.red);
        strip.BlueBox->setChecked(options.blue);
        strip.SumBox->setChecked(options.sum);
        strip.BelowBox->setChecked(options.wavesBelow);
        strip.EnvelopeBox->setChecked(options.envelope);
        strip.TraceBox->setChecked(options.trace);
        strip.ProbeBox->setChecked(true);
        form.PlaceProbe(at.probe, false);
        strip.TempoGroup->SetItemIndex(at.tempo == 1 ? 0 : at.tempo == 4 ? 1 : 2);
        const auto setPointers = [&](bool on) { strip.PointersBox->setChecked(on); };
        const auto digest = [&] {
            // Until first shown the panel is not made; the core's picture then.
            const PointerDiagram *panel = form.StripWiring().Pointers().Panel();
            const QByteArray pointers =
                panel ? Bytes(panel->PointerPlot->Image()) : Bytes(form.Plots().PointerDiagram());
            const QByteArray plots = Bytes(form.PaintBox1->Image()) + Bytes(form.PaintBox2->Image())
                                     + Bytes(form.Time()->TimePlot->Image());
            if (at.kind == 3)
                return Digest({plots, Bytes(Child<TPaintBox>(form, "ResonancePlot")->Image()), pointers});
            return Digest({plots, pointers});
        };
        const auto tick = [&](bool forward) {
            // Held for one tick, which the test delivers itself.
            if (forward)
                form.Button4MouseDown();
            else
                form.Button1MouseDown();
            form.TimerTimer();
            if (forward)
                form.Button4MouseUp();
            else
                form.Button1MouseUp();
        };
        if (at.onAt == 0)
            setPointers(true);
        const QString name = PointerCaseName(at);
        lines << name + QStringLiteral(" start ") + digest();
        for (int i = 1; i <= PointerSteps; ++i) {
            form.Button3Click();
            if (i == at.onAt)
                setPointers(true);
            lines << name + QStringLiteral(" forward step %1 ").arg(i) + digest();
        }
        for (const bool forward : {true, false})
            for (int i = 1; i <= PointerTicks; ++i) {
                tick(forward);
                if (i == 5)
                    setPointers(false);
                if (i == 7)
                    setPointers(true);
                lines << name + QStringLiteral(" %1 tick %2 ").arg(forward ? "forward" : "backward").arg(i) + digest();
            }
        for (int i = 1; i <= PointerSteps + 5; ++i) {
            form.Button2Click();
            lines << name + QStringLiteral(" backward step %1 ").arg(i) + digest();
        }
    }
    return lines;
}

} // namespace

void CoreIdentityTest::initTestCase()
{
    QProcess node;
    node.start(QStringLiteral(VENDRIK_NODE),
               {QStringLiteral(VENDRIK_CORE_STATES), QStringLiteral(VENDRIK_WASM_FILE),
                QStringLiteral("0x%1").arg(TForm1::FaceColor().rgb() & 0xffffff, 6, 16, QLatin1Char('0'))});
    QVERIFY2(node.waitForFinished(120000), "Node.js did not finish");
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    wasm_ = QString::fromLatin1(node.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(wasm_.size(), 4 * 173 + int(std::size(LessonCases)) * (1 + 2 * LessonTicks + 2)
                               + int(std::size(FormationCases)) * (1 + 2 * FormationSteps + 2 + 2 * FormationTicks)
                               + int(std::size(TwoEndsCases)) * (1 + TwoEndsSteps + 2 * TwoEndsTicks + TwoEndsSteps + 5)
                               + std::accumulate(std::begin(ExciterCases), std::end(ExciterCases), 0,
                                                 [](int sum, const ExciterCase &driven) {
                                                     return sum + ExciterLines(driven);
                                                 }));
}

void CoreIdentityTest::sameStatesGiveSamePixels_data()
{
    QTest::addColumn<int>("shell");
    QTest::newRow("native core") << 0;
    QTest::newRow("desktop window") << 1;
}

void CoreIdentityTest::sameStatesGiveSamePixels()
{
    QFETCH(int, shell);
    const QStringList lines = shell == 0 ? NativeCore() : DesktopWindow();
    QCOMPARE(lines.size(), wasm_.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i] == wasm_[i], qPrintable(QStringLiteral("%1 != WebAssembly's %2").arg(lines[i], wasm_[i])));
}

void CoreIdentityTest::pointersGiveSamePixels_data()
{
    QTest::addColumn<int>("shell");
    QTest::newRow("native core") << 0;
    QTest::newRow("desktop window") << 1;
}

void CoreIdentityTest::pointersGiveSamePixels()
{
    QFETCH(int, shell);
    QProcess node;
    node.start(QStringLiteral(VENDRIK_NODE),
               {QStringLiteral(VENDRIK_POINTER_STATES), QStringLiteral(VENDRIK_WASM_FILE),
                QStringLiteral("0x%1").arg(TForm1::FaceColor().rgb() & 0xffffff, 6, 16, QLatin1Char('0'))});
    QVERIFY2(node.waitForFinished(120000), "Node.js did not finish");
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const QStringList wasm =
        QString::fromLatin1(node.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList lines = shell == 0 ? NativePointers() : WindowPointers();
    QCOMPARE(lines.size(), int(std::size(PointerCases)) * (1 + PointerSteps + 2 * PointerTicks + PointerSteps + 5));
    QCOMPARE(wasm.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i] == wasm[i], qPrintable(QStringLiteral("%1 != WebAssembly's %2").arg(lines[i], wasm[i])));
}

QTEST_MAIN(CoreIdentityTest)
#include "coreidentitytest.moc"
