#include "pulsetoneplugin.h"

#include <QString>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <array>

namespace {

// Ten milliseconds a block; the server holds about sixty ahead, so a
// retune or a stop is heard within that.
constexpr int BlockSamples = PulseTonePlugin::Rate / 100;
constexpr int AheadMilliseconds = 60;

pa_simple *OpenStream(QString *error)
{
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, PulseTonePlugin::Rate, 1};
    pa_buffer_attr buffer;
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = std::uint32_t(PulseTonePlugin::Rate * AheadMilliseconds / 1000 * sizeof(float));
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    int code = 0;
    pa_simple *stream = pa_simple_new(nullptr, "Vendrik", PA_STREAM_PLAYBACK, nullptr, "Ton", &format, nullptr,
                                      &buffer, &code);
    if (!stream && error)
        *error = QString::fromUtf8(pa_strerror(code));
    return stream;
}

} // namespace

PulseTonePlugin::~PulseTonePlugin()
{
    {
        const std::lock_guard lock(mutex_);
        samples_.Stop();
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (next_)
        pa_simple_free(next_);
}

bool PulseTonePlugin::Play(double hz, QString *error)
{
    {
        const std::lock_guard lock(mutex_);
        if (playing_ || next_) {
            samples_.Start(hz);
            return true;
        }
    }
    // Only this thread opens streams, so none is opened meanwhile.
    pa_simple *stream = OpenStream(error);
    if (!stream)
        return false;
    {
        const std::lock_guard lock(mutex_);
        next_ = stream;
        samples_.Start(hz);
        if (!thread_.joinable())
            thread_ = std::thread(&PulseTonePlugin::Run, this);
    }
    wake_.notify_all();
    return true;
}

void PulseTonePlugin::Stop()
{
    const std::lock_guard lock(mutex_);
    samples_.Stop();
}

bool PulseTonePlugin::Sounding() const
{
    const std::lock_guard lock(mutex_);
    return (playing_ || next_) && samples_.Sounding();
}

void PulseTonePlugin::Run()
{
    for (;;) {
        pa_simple *stream = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return next_ || quit_; });
            if (!next_)
                return;
            stream = next_;
            next_ = nullptr;
            playing_ = true;
        }
        PlayOut(stream);
        pa_simple_free(stream);
    }
}

void PulseTonePlugin::PlayOut(pa_simple *stream)
{
    std::array<float, BlockSamples> block{};
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (!samples_.Sounding()) {
                playing_ = false;
                break;
            }
            samples_.Write(block.data(), int(block.size()));
        }
        // Blocks while the server holds enough; the mutex is free meanwhile.
        if (pa_simple_write(stream, block.data(), sizeof block, nullptr) < 0) {
            // The server went away: the tone is over.
            const std::lock_guard lock(mutex_);
            samples_ = ToneSamples(Rate);
            playing_ = false;
            return;
        }
    }
    // The fade-out still in the server's hands plays to its end.
    pa_simple_drain(stream, nullptr);
}
