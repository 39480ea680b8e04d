#pragma once

#include <QtPlugin>

class QString;

// What the sound module (sound/) gives the window: the core's tone on the
// desktop's sound server. It is a module of its own, loaded at the first
// tone, so that a start loads no audio library.
class ToneOutput
{
public:
    virtual ~ToneOutput() = default;

    // Starts the tone at hz, or retunes the one that sounds, at once and
    // without a jump. False, and error says why, when no sound server or
    // device takes it.
    virtual bool Play(double hz, QString *error) = 0;
    // Fades the tone out; returns at once while the fade plays.
    virtual void Stop() = 0;
    // Whether the tone or its fade-out is still playing.
    virtual bool Sounding() const = 0;
};

Q_DECLARE_INTERFACE(ToneOutput, "org.vendrik.ToneOutput/1")
