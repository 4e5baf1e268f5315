#pragma once

#include "audio/PcmData.h"

#include <functional>
#include <memory>

namespace cocos2d {
namespace audio {

// Seconds on a steady clock; the null output's sounds advance with it.
using AudioClock = std::function<double()>;

// Decoded sound handed to the output (an OpenAL buffer, or its length alone
// for the null output).
class AudioBuffer {
public:
    AudioBuffer(int64_t frames, int sampleRate) : frames_(frames), sampleRate_(sampleRate) {}
    virtual ~AudioBuffer() = default;
    int64_t frames() const { return frames_; }
    double duration() const { return static_cast<double>(frames_) / sampleRate_; }

private:
    int64_t frames_;
    int sampleRate_;
};

enum class VoiceState { Initial, Playing, Paused, Stopped };

// One playing sound of the output (an OpenAL source): it plays the buffers
// queued on it in order. Buffers it has played stay queued, counted as
// processed, until they are taken off; the offset counts from the start of
// the first buffer still queued. A voice that runs out of buffers stops and
// counts all of them processed; a looping voice plays its queue again.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    virtual void queue(std::shared_ptr<AudioBuffer> buffer) = 0;
    // Takes the played buffers off the queue; returns how many.
    virtual size_t unqueueProcessed() = 0;
    // Takes every buffer off (the voice must be stopped or initial).
    virtual void unqueueAll() = 0;
    virtual size_t queuedCount() const = 0;

    // Plays from the start of the queue when stopped or initial, else on.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual VoiceState state() = 0;

    virtual double offset() = 0;
    virtual void setOffset(double seconds) = 0;
    virtual void setLooping(bool loop) = 0;
    virtual void setGain(float gain) = 0;
    virtual void setPitch(float pitch) = 0;
    // -1 (left) to 1 (right); only mono sound follows it.
    virtual void setPan(float pan) = 0;
};

// The sound output: OpenAL on the default device, or a silent output with
// the same states and timing when no device opens or ENGINE_AUDIO is "null".
// One output serves every audio engine of the process while one holds it:
// the engines share its voices.
class AudioOutput {
public:
    // Voices that play at once, on either output (what OpenAL devices give
    // a context by default).
    static constexpr int voiceLimit = 32;

    // The output, opened when no engine holds one.
    static std::shared_ptr<AudioOutput> acquire();
    // The clock of the null output (the steady clock unless one is set).
    static void setClock(AudioClock clock);
    static double now();

    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;
    virtual std::shared_ptr<AudioBuffer> createBuffer(const PcmData& pcm) = 0;
    // A free voice, or null when all are playing.
    virtual std::unique_ptr<AudioVoice> createVoice() = 0;
};

} // namespace audio
} // namespace cocos2d
