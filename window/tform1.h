#pragma once

#include "adaptivelayout.h"
#include "lessonview.h"
#include "pictureexport.h"
#include "ui_tform1.h"
#include "waveplots.h"
#include "worksheetexport.h"
#include "worksheetpicture.h"
#include "worksheetprint.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class LessonStrip;
class TimeDiagram;
class QAction;
class QMenu;
class RunGuard;
class TTimer;
struct NodeLabelRule;

// The one window: two plots, the step and run buttons, the end-type group,
// the grid box and the quit button. It owns the wave model, draws it into
// the plots and wires each control to its handler.
// Button1 is "<<" (run backward), Button2 "<", Button3 ">", Button4 ">>".
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    TTimer *Timer = nullptr;

    const WaveModel &Model() const { return plots_->Model(); }
    const WavePlots &Plots() const { return *plots_; }

    // Event handlers.
    void EndeClick();
    void Button2Click();
    void Button3Click();
    void FormCreate();
    void FormPaint();
    void TimerTimer();
    void Button4MouseDown();
    void Button4MouseUp();
    void Button1MouseDown();
    void Button1MouseUp();
    void RadioGroupClick();
    void GitterClick();
    void ToggleFullScreen();
    void LeaveFullScreen();
    void RunButtonClick();
    void FormationClick();
    void ProbeClick();

    // The lesson strip: hidden until the plots' menu or F2 shows it. While
    // shown it stands under the form, which is designed taller by it.
    QAction *lessonAction = nullptr;
    void SetLessonShown(bool shown);
    bool LessonShown() const;
    // Nullptr until first shown.
    LessonStrip *Lesson() const { return lesson_; }
    // The measuring point's time diagram: shown under the strip while the
    // strip is and "Messpunkt" is on. Nullptr until first shown.
    TimeDiagram *Time() const { return timeDiagram_; }
    bool TimeShown() const;
    // Where a pointer or the slider puts the measuring point. A pointer's
    // place snaps to a node or antinode line near it, a drag's does not
    // until it ends; the slider's keys move it column by column.
    void PlaceProbe(int column, bool snap);
    // Whether the strip was shown is kept in the user's settings: read now,
    // written on each change. Only the program itself asks for this.
    void RememberLesson();

    // A run the strip's button started, which goes on by itself.
    bool LatchedRun() const;

    // The antinodes' labels under the lower plot, left to right; shown with
    // the envelope and the grid.
    const std::vector<QLabel *> &AntinodeLabels() const { return antinodeLabels_; }

    // Lays the form out again at the window's size, as the layout rule has it.
    const AdaptiveLayout &Scaler() const { return *scaler_; }

    // Keyboard: the other end type, as Ctrl+E does.
    void SwitchEndType();

    // The plots' background, the system's button face.
    static QColor FaceColor();

    // The plots as a picture for a worksheet: the menu of both plots (right
    // click, or a long press on a touch screen) and Ctrl+C / Ctrl+S.
    QMenu *pictureMenu = nullptr;
    QAction *copyPictureAction = nullptr;
    QAction *savePictureAction = nullptr;
    WorksheetPicture Picture() const;
    QString PictureFileName() const;
    void copyPicture();
    void savePicture();
    PictureExport &Export() { return pictureExport_; }

    // The view as text, for a link or a shortcut, and a view opened from
    // such a text as a user would set it, without remembering it as the
    // user's choice. The strip's parts count only with the strip shown.
    LessonView CurrentView() const;
    void ShowView(const LessonView &view);
    QAction *copyViewAction = nullptr;
    void copyView();

    // The worksheet of four moments and their solutions, as a PDF file or
    // printed (the item only where the print module is installed).
    QAction *worksheetAction = nullptr;
    QAction *printWorksheetAction = nullptr;
    void saveWorksheet();
    void printWorksheet();
    WorksheetExport &Worksheets() { return worksheetExport_; }
    WorksheetPrint &Printing() { return worksheetPrint_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdatePlots();
    void ApplyNodeLabels(const NodeLabelRule &rule);
    void SetUpPictureExport();
    void SetUpKeyboard();
    void DescribePlots();
    void StopLatchedRun();
    void EndRunAtRest();
    // Whole steps since the start, or since rest while the wave forms.
    int StepsShown() const;
    void HandOutWorksheet(bool print);
    void LayOutLessonParts();
    void AddTimePictureParts(WorksheetPicture &picture, QPoint offset) const;
    void ApplyLessonOptions();
    void PlaceAntinodeLabels();
    QRect AntinodeLabelRect(const Envelope::Antinode &antinode, const QString &text) const;

    // The model and the plots' pictures, which the paint boxes show.
    std::unique_ptr<WavePlots> plots_;
    AdaptiveLayout *scaler_ = nullptr;
    RunGuard *runGuard_ = nullptr;

    // Where the picture's parts stand at the designed size, taken once the
    // form is created, so the picture stays the same at any window size.
    struct PicturePart
    {
        QWidget *widget;
        QRect rect;
        QFont font;
    };
    std::vector<PicturePart> pictureParts_;
    QRect pictureArea_;
    PictureExport pictureExport_;
    WorksheetExport worksheetExport_;
    WorksheetPrint worksheetPrint_;

    LessonStrip *lesson_ = nullptr;
    TimeDiagram *timeDiagram_ = nullptr;
    std::vector<PicturePart> timePictureParts_; // at their places in the panel
    std::optional<int> probeColumn_; // where "Messpunkt" puts the point when checked
    bool rememberLesson_ = false;
    bool painted_ = false;
    std::vector<QLabel *> antinodeLabels_;
    QPoint lowerPlotPlace_; // the lower plot's top-left corner in the design
};
