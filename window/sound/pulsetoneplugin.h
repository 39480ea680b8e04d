#pragma once

#include "tonesamples.h"
#include "toneoutput.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <thread>

struct pa_simple;

// The tone through PulseAudio's simple API (which PipeWire serves too): a
// thread of its own writes the core's samples, so that the window never
// waits for the sound server. A stream is opened for each tone and closed
// once its fade-out has played, so that a silent program holds no stream.
class PulseTonePlugin : public QObject, public ToneOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vendrik.ToneOutput/1")
    Q_INTERFACES(ToneOutput)

public:
    static constexpr int Rate = 44100;

    PulseTonePlugin() = default;
    ~PulseTonePlugin() override;

    bool Play(double hz, QString *error) override;
    void Stop() override;
    bool Sounding() const override;

private:
    void Run();
    void PlayOut(pa_simple *stream);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    ToneSamples samples_{Rate};
    // A stream opened by Play for the thread to take up.
    pa_simple *next_ = nullptr;
    bool playing_ = false;
    bool quit_ = false;
    std::thread thread_;
};
