#include "picturewiring.h"

#include "endtype.h"
#include "longpress.h"
#include "probepointer.h"
#include "tform1.h"
#include "tpaintbox.h"
#include "ttimer.h"
#include "twoendswiring.h"
#include "waveplots.h"
#include "worksheet.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

#include <initializer_list>

PictureWiring::PictureWiring(TForm1 &form, const WavePlots &plots) : form_(form), plots_(plots)
{
    for (QWidget *part :
         std::initializer_list<QWidget *>{form.PaintBox1, form.Panel1, form.PaintBox2, form.Panel2, form.Label1,
                                          form.Label2, form.Label3, form.Label8, form.Label9, form.Label10,
                                          form.Label11}) {
        pictureParts_.push_back({part, part->geometry(), part->font()});
        pictureArea_ |= part->geometry();
    }
    SetUpMenu();
    SetUpPlots();
}

// The texts keep the form's context, from which the page reads them too.
void PictureWiring::SetUpMenu()
{
    copyAction_ = new QAction(QCoreApplication::translate("TForm1", "Bild kopieren"), &form_);
    copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copyAction_, &QAction::triggered, &form_, [this] { Copy(); });
    saveAction_ = new QAction(QCoreApplication::translate("TForm1", "Bild speichern …"), &form_);
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(saveAction_, &QAction::triggered, &form_, [this] { Save(); });
    // On the form, the shortcuts work wherever the focus is in the window.
    form_.addActions({copyAction_, saveAction_});

    copyViewAction_ = new QAction(QCoreApplication::translate("TForm1", "Ansicht als Text kopieren"), &form_);
    QObject::connect(copyViewAction_, &QAction::triggered, &form_, [this] { form_.copyView(); });
    worksheetAction_ = new QAction(QCoreApplication::translate("TForm1", "Arbeitsblatt …"), &form_);
    QObject::connect(worksheetAction_, &QAction::triggered, &form_, [this] { SaveWorksheet(); });
    printWorksheetAction_ = new QAction(QCoreApplication::translate("TForm1", "Arbeitsblatt drucken …"), &form_);
    QObject::connect(printWorksheetAction_, &QAction::triggered, &form_, [this] { PrintWorksheet(); });

    menu_ = new QMenu(&form_);
    menu_->addActions({copyAction_, saveAction_});

    // The view as text, the worksheet and the lesson strip (also F2 anywhere
    // in the window) join the menu while it is open, after the picture's actions.
    auto *lessonSeparator = new QAction(&form_);
    lessonSeparator->setSeparator(true);
    QObject::connect(menu_, &QMenu::aboutToShow, &form_, [this, lessonSeparator] {
        printWorksheetAction_->setVisible(worksheetPrint_.Available());
        menu_->addActions(
            {copyViewAction_, worksheetAction_, printWorksheetAction_, lessonSeparator, form_.lessonAction});
    });
    QObject::connect(menu_, &QMenu::aboutToHide, &form_, [this, lessonSeparator] {
        // After the chosen action has been triggered.
        QTimer::singleShot(0, menu_, [this, lessonSeparator] {
            if (!menu_->isVisible()) {
                for (QAction *action : {copyViewAction_, worksheetAction_, printWorksheetAction_, lessonSeparator,
                                        form_.lessonAction})
                    menu_->removeAction(action);
            }
        });
    });
}

void PictureWiring::SetUpPlots()
{
    for (TPaintBox *plot : {form_.PaintBox1, form_.PaintBox2}) {
        plot->setToolTip(QCoreApplication::translate(
            "TForm1", "Rechtsklick: Bild kopieren (Strg+C), Bild speichern (Strg+S), Unterricht zeigen (F2)"));
        const auto showMenu = [this, plot](QPoint position) { menu_->popup(plot->mapToGlobal(position)); };
        plot->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(plot, &QWidget::customContextMenuRequested, &form_, showMenu);
        // A click or a drag on a plot places the measuring point while it is
        // shown; a finger held still is the menu's.
        auto *probe = new ProbePointer(
            plot, [this] { return plots_.Probe().has_value(); },
            [this](int column, bool placed) { form_.PlaceProbe(column, placed); });
        new LongPress(plot, [probe, showMenu](QPoint position) {
            probe->Cancel();
            showMenu(position);
        });
    }
}

WorksheetPicture PictureWiring::Picture() const
{
    // The time diagram, where shown, goes under the plots as it stands in
    // its panel, without the slider.
    const QPoint timeOffset(0, TForm1::PlainDesignHeight);
    const TimeDiagramWiring &time = form_.StripWiring().Time();
    const TwoEndsWiring &twoEnds = form_.StripWiring().TwoEnds();
    QRect area = pictureArea_ | twoEnds.PictureRect();
    if (time.Shown())
        area |= time.PictureRect().translated(timeOffset);
    // The resonance curve under them both.
    const ExciterWiring &exciter = twoEnds.Exciter();
    const QPoint curveOffset(0, area.bottom() + 1);
    if (exciter.Shown())
        area |= exciter.PictureRect().translated(curveOffset);
    WorksheetPicture picture(area.size(), TForm1::FaceColor(), form_.logicalDpiY());
    const QPoint origin = area.topLeft();
    for (const PicturePart &part : pictureParts_) {
        const QRect rect = part.rect.translated(-origin);
        if (const auto *plot = qobject_cast<const TPaintBox *>(part.widget)) {
            picture.AddImage(rect.topLeft(), plot->Image());
        } else if (const auto *label = qobject_cast<const QLabel *>(part.widget)) {
            if (label->isVisibleTo(&form_))
                picture.AddLabel({rect, label->text(), part.font, label->palette().color(QPalette::WindowText)});
        } else {
            picture.AddBar(rect, part.widget->palette().color(QPalette::Window));
        }
    }
    // The antinodes' labels where the strip shows them, at their designed places.
    form_.StripWiring().Antinodes().AddToPicture(picture, -origin, form_.Gitter->isChecked());
    twoEnds.AddToPicture(picture, -origin);
    if (time.Shown())
        time.AddToPicture(picture, timeOffset - origin);
    exciter.AddToPicture(picture, curveOffset - origin);
    return picture;
}

QString PictureWiring::PictureFileName() const
{
    const int steps = plots_.CurrentExperiment().StepsInCycle();
    switch (form_.RadioGroup->ItemIndex()) {
    case EndType::Fixed:
        return QCoreApplication::translate("TForm1", "vendrik-fest-schritt-%1").arg(steps) + QStringLiteral(".png");
    case EndType::Open:
        return QCoreApplication::translate("TForm1", "vendrik-offen-schritt-%1").arg(steps) + QStringLiteral(".png");
    default:
        return QCoreApplication::translate("TForm1", "vendrik-schritt-%1").arg(steps) + QStringLiteral(".png");
    }
}

void PictureWiring::Copy() const
{
    PictureExport::Copy(Picture());
}

void PictureWiring::Save()
{
    const WorksheetPicture picture = Picture();
    PauseHeldRun();
    pictureExport_.Save(&form_, picture, PictureFileName());
}

void PictureWiring::PauseHeldRun()
{
    if (!form_.LatchedRun())
        form_.Timer->SetEnabled(false);
}

void PictureWiring::SaveWorksheet()
{
    HandOutWorksheet(false);
}

void PictureWiring::PrintWorksheet()
{
    HandOutWorksheet(true);
}

// The worksheet of the state shown, printed or saved as a PDF file.
void PictureWiring::HandOutWorksheet(bool print)
{
    PauseHeldRun();
    const int endType = form_.RadioGroup->ItemIndex() == EndType::Open ? EndType::Open : EndType::Fixed;
    const bool formation = plots_.FormationOn();
    const Worksheet sheet(endType, formation, formation ? 0 : form_.StepsShown(),
                          Color::FromRgb(TForm1::FaceColor().rgb() & 0xffffff), plots_.TwoEndsChosen());
    const Worksheet::Texts texts = WorksheetExport::Texts(endType, formation, sheet, plots_.Mode(endType), plots_.Exciter());
    if (print) {
        worksheetPrint_.Print(&form_, sheet, texts);
        return;
    }
    const QString name = endType == EndType::Open ? QCoreApplication::translate("TForm1", "arbeitsblatt-offen.pdf")
                                                  : QCoreApplication::translate("TForm1", "arbeitsblatt-fest.pdf");
    worksheetExport_.Save(&form_, WorksheetExport::Pdf(sheet, texts), name);
}
