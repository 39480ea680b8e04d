#pragma once

#include "picturepart.h"
#include "pictureexport.h"
#include "worksheetexport.h"
#include "worksheetpicture.h"
#include "worksheetprint.h"

#include <QRect>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class TForm1;
class WavePlots;

// The plots as a picture for a worksheet and the worksheet itself: the menu
// of both plots (right click, or a long press on a touch screen, which a
// measuring point's drag gives way to), Ctrl+C / Ctrl+S, and the worksheet
// saved as a PDF file or printed (the item only where the print module is
// installed). The menu also offers the view as text and the lesson strip.
class PictureWiring
{
public:
    // Made with the form at its designed size, whose parts it takes as the
    // picture's; the form and its plots must outlive this.
    PictureWiring(TForm1 &form, const WavePlots &plots);

    QMenu *Menu() const { return menu_; }
    QAction *CopyAction() const { return copyAction_; }
    QAction *SaveAction() const { return saveAction_; }
    QAction *CopyViewAction() const { return copyViewAction_; }
    QAction *WorksheetAction() const { return worksheetAction_; }
    QAction *PrintWorksheetAction() const { return printWorksheetAction_; }
    // The variant "Zeiger", offered while the strip is shown.
    QAction *PointerWorksheetAction() const { return pointerWorksheetAction_; }

    WorksheetPicture Picture() const;
    QString PictureFileName() const;
    void Copy() const;
    void Save();
    void SaveWorksheet();
    void PrintWorksheet();
    void SavePointerWorksheet();

    PictureExport &Export() { return pictureExport_; }
    WorksheetExport &Worksheets() { return worksheetExport_; }
    WorksheetPrint &Printing() { return worksheetPrint_; }

private:
    void SetUpMenu();
    void SetUpPlots();
    // A run held with the mouse would go on unseen behind a dialog, which
    // takes the button's release. A latched run goes on.
    void PauseHeldRun();
    void HandOutWorksheet(bool print, bool pointers = false);

    TForm1 &form_;
    const WavePlots &plots_;
    std::vector<PicturePart> pictureParts_;
    QRect pictureArea_;
    PictureExport pictureExport_;
    WorksheetExport worksheetExport_;
    WorksheetPrint worksheetPrint_;
    QMenu *menu_ = nullptr;
    QAction *copyAction_ = nullptr;
    QAction *saveAction_ = nullptr;
    QAction *copyViewAction_ = nullptr;
    QAction *worksheetAction_ = nullptr;
    QAction *printWorksheetAction_ = nullptr;
    QAction *pointerWorksheetAction_ = nullptr;
};
