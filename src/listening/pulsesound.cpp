// The sound module (plovet-sound.so): PCM played through PulseAudio (or a
// server speaking its protocol, such as PipeWire's) with the asynchronous
// API on a thread of its own (pa_threaded_mainloop).
//
// The stream asks for a long buffer and refills it in large pieces, so that
// playing wakes the program less than twice a second: the server holds up
// to BufferMs and asks for more when RefillMs of it have been played. The
// server then mixes BufferMs - 2 * RefillMs ahead (its rule for streams that
// leave the latency to it) and asks about as often as it mixes: each wake-up
// of this thread costs far more than the copy it does, so the mixing step
// is made as long as the audio queued behind it allows (PcmQueue starts
// with StartBufferMs). Nothing is asked for the play position (no timing
// updates): nothing needs it.

#include "soundsystem.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace plovet {
namespace {

constexpr int BufferMs = 1300; // mixed 0.8 s ahead
constexpr int RefillMs = 250;
// What the server must hold after a write: the server asks again once
// RefillMs more have been played, so it never runs out. Below it, silence
// fills in for missing audio. It is also what the server waits for before
// it plays (prebuf): should it run out all the same (the program was not
// scheduled for half a second), the next write starts it again. With a
// larger prebuf a write smaller than it would leave the stream waiting for
// ever, asked for nothing more.
constexpr int LeastHeldMs = 2 * RefillMs;
// How often a stream waiting for its first audio looks again.
constexpr pa_usec_t WaitForAudioUsec = 100 * PA_USEC_PER_MSEC;
// Silence written before the first audio, so that the audio starts far
// enough behind "now". The socket hands the stream over a second at a time
// and the server takes it in steps of BufferMs - 2 * RefillMs (0.8 s): just
// before a piece comes, the server must still hold the step it is playing
// and the next one. StartBufferMs (1.9 s) alone leaves 0.9 s then: the
// server ran out about half a second after the sound started, and again
// until the silence written meanwhile had made up the difference. 1.6 s of
// the 1.9 + 1.0 s is needed; the rest is the margin.
constexpr int LeadInMs = 1000;

class PulseStream final : public SoundStream {
public:
    PulseStream(int sampleRate, int channels, double volume, SoundSystem::Source source)
        : m_source(std::move(source)), m_volume(volume)
    {
        m_spec.format = PA_SAMPLE_S16NE;
        m_spec.rate = uint32_t(sampleRate);
        m_spec.channels = uint8_t(channels);
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || !pa_sample_spec_valid(&m_spec)) {
            fail(m_loop ? SoundSystem::Failure::Refused : SoundSystem::Failure::NoServer);
            return;
        }
        pa_threaded_mainloop_set_name(m_loop, "plovet-sound");
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Plovet");
        if (!m_context) {
            fail(SoundSystem::Failure::NoServer);
            return;
        }
        pa_context_set_state_callback(m_context, &PulseStream::contextChanged, this);
        // No server started on demand: a recorder does not spawn a sound
        // server behind the user's back.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            fail(SoundSystem::Failure::NoServer);
            return;
        }
        if (pa_threaded_mainloop_start(m_loop) < 0)
            fail(SoundSystem::Failure::NoServer);
    }

    ~PulseStream() override
    {
        // The thread is stopped first (it only ever waits in poll(), which
        // the stop wakes); then nothing runs while the stream and the
        // connection are let go. Neither waits for the server's answer.
        if (m_loop)
            pa_threaded_mainloop_stop(m_loop);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }

    void setVolume(double volume) override
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_lock(m_loop);
        m_volume = volume;
        applyVolume();
        pa_threaded_mainloop_unlock(m_loop);
    }

private:
    pa_cvolume volumeOf(double volume) const
    {
        pa_cvolume cv;
        pa_cvolume_set(&cv, m_spec.channels, pa_sw_volume_from_linear(std::clamp(volume, 0.0, 1.0)));
        return cv;
    }

    // With the lock held.
    void applyVolume()
    {
        if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
            return; // the stream starts at m_volume
        const pa_cvolume cv = volumeOf(m_volume);
        if (pa_operation *op = pa_context_set_sink_input_volume(m_context, pa_stream_get_index(m_stream), &cv,
                                                                 nullptr, nullptr))
            pa_operation_unref(op);
    }

    void fail(SoundSystem::Failure failure)
    {
        if (m_failed)
            return;
        m_failed = true;
        if (m_source.failed)
            m_source.failed(failure);
    }

    static void contextChanged(pa_context *context, void *self)
    {
        auto *s = static_cast<PulseStream *>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            s->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            s->fail(s->m_stream ? SoundSystem::Failure::Lost : SoundSystem::Failure::NoServer);
            break;
        default:
            break;
        }
    }

    void openStream()
    {
        m_stream = pa_stream_new(m_context, "Plovet", &m_spec, nullptr);
        if (!m_stream) {
            fail(SoundSystem::Failure::Refused);
            return;
        }
        pa_stream_set_state_callback(m_stream, &PulseStream::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &PulseStream::writeRequested, this);
        // Ran out: give it what starts it again at once.
        pa_stream_set_underflow_callback(m_stream, &PulseStream::ranOut, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(BufferMs * PA_USEC_PER_MSEC, &m_spec));
        m_bufferBytes = attr.tlength;
        m_leastHeldBytes = pa_usec_to_bytes(LeastHeldMs * PA_USEC_PER_MSEC, &m_spec);
        attr.prebuf = uint32_t(pa_usec_to_bytes(LeastHeldMs * PA_USEC_PER_MSEC, &m_spec));
        attr.minreq = uint32_t(pa_usec_to_bytes(RefillMs * PA_USEC_PER_MSEC, &m_spec));
        attr.fragsize = uint32_t(-1);
        const pa_cvolume cv = volumeOf(m_volume);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_NOFLAGS, &cv, nullptr) < 0)
            fail(SoundSystem::Failure::Refused);
    }

    static void streamChanged(pa_stream *stream, void *self)
    {
        auto *s = static_cast<PulseStream *>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            s->m_wasReady = true;
            // The buffer the server granted, which may differ from the one
            // asked for.
            if (const pa_buffer_attr *attr = pa_stream_get_buffer_attr(stream)) {
                s->m_bufferBytes = attr->tlength;
                s->m_leastHeldBytes = std::max<size_t>(s->m_leastHeldBytes, attr->prebuf);
            }
            // A volume set while the stream was being made.
            s->applyVolume();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // Killed by the server (its sink went away) or never accepted.
            s->fail(s->m_wasReady ? SoundSystem::Failure::Lost : SoundSystem::Failure::Refused);
            break;
        default:
            break;
        }
    }

    static void writeRequested(pa_stream *, size_t, void *self)
    {
        static_cast<PulseStream *>(self)->write();
    }

    static void ranOut(pa_stream *, void *self)
    {
        static_cast<PulseStream *>(self)->write();
    }

    static void waited(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *self)
    {
        auto *s = static_cast<PulseStream *>(self);
        api->time_free(event);
        s->m_waiting = nullptr;
        s->write();
    }

    // Gives the server the audio there is, up to what it asks for, and
    // silence too where it would hold less than LeastHeldMs. Before the
    // first audio, nothing: it looks again shortly instead (the server asks
    // only once for what it lacks). The first audio follows LeadInMs of
    // silence.
    void write()
    {
        if (m_failed || !m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
            return;
        const size_t writable = pa_stream_writable_size(m_stream);
        if (writable == size_t(-1))
            return;
        const size_t audio = size_t(std::max<qsizetype>(0, m_source.audioBytes()));
        if (!m_started && audio == 0) {
            if (!m_waiting)
                m_waiting = pa_context_rttime_new(m_context, pa_rtclock_now() + WaitForAudioUsec, &PulseStream::waited,
                                                  this);
            return;
        }
        if (!m_started) {
            m_started = true;
            m_leadInBytes = pa_usec_to_bytes(LeadInMs * PA_USEC_PER_MSEC, &m_spec);
        }
        const size_t held = m_bufferBytes > writable ? m_bufferBytes - writable : 0;
        const size_t needed = m_leastHeldBytes > held ? m_leastHeldBytes - held : 0;
        const size_t frame = pa_frame_size(&m_spec);
        size_t wanted = std::min(writable, std::max(needed, m_leadInBytes + audio));
        wanted -= wanted % frame;
        while (wanted > 0) {
            size_t size = wanted;
            void *data = nullptr;
            if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
                return;
            size = std::min(size, wanted);
            size -= size % frame;
            if (size == 0) {
                pa_stream_cancel_write(m_stream);
                return;
            }
            auto *out = static_cast<char *>(data);
            const size_t silence = std::min(size, m_leadInBytes);
            std::memset(out, 0, silence);
            m_leadInBytes -= silence;
            if (size > silence)
                m_source.read(out + silence, qsizetype(size - silence));
            if (pa_stream_write(m_stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            wanted -= size;
        }
    }

    SoundSystem::Source m_source;
    pa_sample_spec m_spec{};
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_time_event *m_waiting = nullptr;
    size_t m_bufferBytes = 0;
    size_t m_leastHeldBytes = 0;
    size_t m_leadInBytes = 0;
    double m_volume;
    bool m_started = false;
    bool m_wasReady = false;
    bool m_failed = false;
};

class PulseSoundSystem final : public SoundSystem {
public:
    bool serverReachable() override
    {
        pa_mainloop *loop = pa_mainloop_new();
        if (!loop)
            return false;
        pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Plovet");
        bool reachable = false;
        if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            bool late = false;
            pa_time_event *deadline = pa_context_rttime_new(
                context, pa_rtclock_now() + ConnectWaitMs * PA_USEC_PER_MSEC,
                [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *late) {
                    *static_cast<bool *>(late) = true;
                },
                &late);
            for (;;) {
                const pa_context_state_t state = pa_context_get_state(context);
                if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                    break;
                // Connected (the server's answer to the greeting is not
                // waited for), or not refused in time.
                if ((state != PA_CONTEXT_UNCONNECTED && state != PA_CONTEXT_CONNECTING) || late) {
                    reachable = true;
                    break;
                }
                if (pa_mainloop_iterate(loop, 1, nullptr) < 0)
                    break;
            }
            if (deadline)
                pa_mainloop_get_api(loop)->time_free(deadline);
            pa_context_disconnect(context);
        }
        if (context)
            pa_context_unref(context);
        pa_mainloop_free(loop);
        return reachable;
    }

    std::unique_ptr<SoundStream> play(int sampleRate, int channels, double volume, Source source) override
    {
        return std::make_unique<PulseStream>(sampleRate, channels, volume, std::move(source));
    }
};

} // namespace
} // namespace plovet

extern "C" Q_DECL_EXPORT plovet::SoundSystem *plovetSoundSystem(int version)
{
    if (version != plovet::SoundSystemVersion)
        return nullptr;
    static plovet::PulseSoundSystem system;
    return &system;
}
