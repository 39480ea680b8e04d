#pragma once

// Where "Ton" sounds: the desktop's tone player, loaded at the first tone.
class ToneOutput
{
public:
    virtual ~ToneOutput() = default;
    // Starts or retunes the tone; false where no sound output is available.
    virtual bool Play(double hz) = 0;
    virtual void Stop() = 0;
};
