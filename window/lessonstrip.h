#pragma once

#include "lessonoptions.h"
#include "ui_lessonstrip.h"

#include <QWidget>

#include <functional>

// The lesson strip under the form: a run that goes on by itself, the tempo
// of every run, which waves the plots show, the envelope and the trace, the
// standing wave forming from rest ("Aufbau"), a point followed through
// time ("Messpunkt"), the rope between two ends ("Zwei Enden") and its
// left end driven ("Erreger"). It only holds its controls and their keys; the form
// does what they ask.
class LessonStrip : public QWidget, public Ui::LessonStrip
{
    Q_OBJECT

public:
    explicit LessonStrip(QWidget *parent = nullptr);

    // The strip's height in the design: the form grows by it while shown.
    static constexpr int DesignHeight = 76;

    LessonOptions Options() const;
    // The tempo as a divisor of the normal speed: 1, 4 or 10.
    int Tempo() const;
    // 1× → ¼× → ⅒× → 1×, as the key T does.
    void NextTempo();

    // The run button reads "Anhalten" while a run goes on by itself.
    void ShowRunning(bool running);

    void SetOnRun(std::function<void()> handler) { onRun_ = std::move(handler); }
    void SetOnOptions(std::function<void()> handler) { onOptions_ = std::move(handler); }
    void SetOnTempo(std::function<void()> handler) { onTempo_ = std::move(handler); }
    void SetOnFormation(std::function<void()> handler) { onFormation_ = std::move(handler); }
    void SetOnProbe(std::function<void()> handler) { onProbe_ = std::move(handler); }
    void SetOnTwoEnds(std::function<void()> handler) { onTwoEnds_ = std::move(handler); }
    void SetOnExciter(std::function<void()> handler) { onExciter_ = std::move(handler); }

private:
    std::function<void()> onRun_;
    std::function<void()> onOptions_;
    std::function<void()> onTempo_;
    std::function<void()> onFormation_;
    std::function<void()> onProbe_;
    std::function<void()> onTwoEnds_;
    std::function<void()> onExciter_;
};
