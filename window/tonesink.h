#pragma once

// Where "Ton" sounds: the desktop's tone player, or a test's own.
class ToneSink
{
public:
    virtual ~ToneSink() = default;
    // Starts or retunes the tone; false where no sound output is available.
    virtual bool Play(double hz) = 0;
    virtual void Stop() = 0;
};
