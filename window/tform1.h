#pragma once

#include "adaptivelayout.h"
#include "lessonstripwiring.h"
#include "lessonview.h"
#include "picturewiring.h"
#include "ui_tform1.h"
#include "viewwiring.h"
#include "waveplots.h"

#include <QColor>
#include <QWidget>

#include <memory>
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
// the plots and wires each control to its handler. Each lesson part (the
// strip and its time diagram, pictures and the worksheet, the view) is wired
// by a class of its own; the members here that reach them only forward.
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

    // The lesson strip: hidden until the plots' menu or F2 shows it. While
    // shown it stands under the form, which is designed taller by it.
    QAction *lessonAction = nullptr;
    void SetLessonShown(bool shown) { strip_->SetShown(shown); }
    bool LessonShown() const { return strip_->Shown(); }
    // Nullptr until first shown.
    LessonStrip *Lesson() const { return strip_->Strip(); }
    // The measuring point's time diagram: shown under the strip while the
    // strip is and "Messpunkt" is on. Nullptr until first shown.
    TimeDiagram *Time() const { return strip_->Time().Panel(); }
    bool TimeShown() const { return strip_->Time().Shown(); }
    // Where a pointer or the slider puts the measuring point.
    void PlaceProbe(int column, bool snap) { strip_->PlaceProbe(column, snap); }
    // Whether the strip was shown is kept in the user's settings: read now,
    // written on each change. Only the program itself asks for this.
    void RememberLesson() { view_->RememberLesson(); }
    LessonStripWiring &StripWiring() { return *strip_; }
    const LessonStripWiring &StripWiring() const { return *strip_; }

    // A run the strip's button started, which goes on by itself.
    bool LatchedRun() const { return strip_->LatchedRun(); }
    // A backward run at the rope at rest has nothing left to undo: it ends
    // there, though its button or key may still be held.
    void EndRunAtRest();
    // Whole steps since the start, or since rest while the wave forms.
    int StepsShown() const;
    // The plots' descriptions for a screen reader, as they are now.
    void DescribePlots();

    // The antinodes' labels under the lower plot, left to right; shown with
    // the envelope and the grid.
    const std::vector<QLabel *> &AntinodeLabels() const { return strip_->Antinodes().Labels(); }

    // Lays the form out again at the window's size, as the layout rule has it.
    const AdaptiveLayout &Scaler() const { return *scaler_; }

    // Keyboard: the other end type, as Ctrl+E does.
    void SwitchEndType();

    // The plots' background, the system's button face.
    static QColor FaceColor();
    // The height of the form without the lesson strip, as designed.
    static constexpr int PlainDesignHeight = 291;

    // The plots as a picture for a worksheet, and the worksheet.
    QMenu *pictureMenu = nullptr;
    QAction *copyPictureAction = nullptr;
    QAction *savePictureAction = nullptr;
    WorksheetPicture Picture() const { return pictures_->Picture(); }
    QString PictureFileName() const { return pictures_->PictureFileName(); }
    void copyPicture() { pictures_->Copy(); }
    void savePicture() { pictures_->Save(); }
    PictureExport &Export() { return pictures_->Export(); }

    // The view as text, and a view opened from such a text.
    LessonView CurrentView() const { return view_->Current(); }
    void ShowView(const LessonView &view) { view_->Show(view); }
    QAction *copyViewAction = nullptr;
    void copyView() { view_->Copy(); }

    QAction *worksheetAction = nullptr;
    QAction *printWorksheetAction = nullptr;
    QAction *pointerWorksheetAction = nullptr;
    void saveWorksheet() { pictures_->SaveWorksheet(); }
    void savePointerWorksheet() { pictures_->SavePointerWorksheet(); }
    void printWorksheet() { pictures_->PrintWorksheet(); }
    WorksheetExport &Worksheets() { return pictures_->Worksheets(); }
    WorksheetPrint &Printing() { return pictures_->Printing(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdatePlots();
    void ApplyNodeLabels(const NodeLabelRule &rule);
    void SetUpKeyboard();

    // The model and the plots' pictures, which the paint boxes show.
    std::unique_ptr<WavePlots> plots_;
    AdaptiveLayout *scaler_ = nullptr;
    RunGuard *runGuard_ = nullptr;
    bool painted_ = false;

    // The lesson parts, each wired by a class of its own.
    std::unique_ptr<PictureWiring> pictures_;
    std::unique_ptr<LessonStripWiring> strip_;
    std::unique_ptr<ViewWiring> view_;
};
