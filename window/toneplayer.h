#pragma once

#include "tonesink.h"

#include <QString>

class ToneOutput;

// The core's tone on the desktop. The sound module is loaded at the first
// tone, so that a start loads no audio library; where the module, the
// sound server or a device is missing, there is no tone and nothing else
// changes.
class TonePlayer : public ToneSink
{
public:
    TonePlayer();
    TonePlayer(const TonePlayer &) = delete;
    TonePlayer &operator=(const TonePlayer &) = delete;
    ~TonePlayer() override;

    // The module installed beside the program (in the build tree too).
    static QString InstalledModule();
    static QString ModuleBeside(const QString &programFolder);
    // Before the first tone only: a loaded module stays.
    void SetModule(const QString &path) { module_ = path; }

    // Whether a tone may sound: the module is there (not loaded for this)
    // and the last try found an output.
    bool Available() const;
    // Starts the tone at hz, or retunes it; false when there is no audio
    // output, and Problem() says why.
    bool Play(double hz) override;
    // Fades the tone out; returns at once.
    void Stop() override;
    // Whether the tone or its fade-out is playing.
    bool Sounding() const;
    QString Problem() const { return problem_; }

private:
    ToneOutput *Output();

    QString module_;
    ToneOutput *output_ = nullptr;
    bool failed_ = false;
    QString problem_;
};
