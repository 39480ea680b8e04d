#pragma once

#include "lessonview.h"

class LessonStripWiring;
class TForm1;
class WavePlots;

// The view as text, for a link or a shortcut, and a view opened from such a
// text as a user would set it, without remembering it as the user's choice.
// The strip's parts count only with the strip shown. Whether the strip was
// shown is kept in the user's settings once asked to remember it.
class ViewWiring
{
public:
    // The form, its plots and its strip must outlive this.
    ViewWiring(TForm1 &form, const WavePlots &plots, LessonStripWiring &strip);

    LessonView Current() const;
    void Show(const LessonView &view);
    // The current view's text on the clipboard.
    void Copy() const;

    // Read now, written on each change. Only the program itself asks for this.
    void RememberLesson();

private:
    TForm1 &form_;
    const WavePlots &plots_;
    LessonStripWiring &strip_;
    bool remember_ = false;
};
