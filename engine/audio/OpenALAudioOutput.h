#pragma once

#include "audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace cocos2d {
namespace audio {

// OpenAL on the default device: one device and context for the process,
// a pool of sources that voices borrow, one buffer per decoded sound.
class OpenALAudioOutput : public AudioOutput, public std::enable_shared_from_this<OpenALAudioOutput> {
public:
    // Null when no device opens.
    static std::shared_ptr<OpenALAudioOutput> open();
    OpenALAudioOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenALAudioOutput() override;

    const char* name() const override { return "OpenAL"; }
    std::shared_ptr<AudioBuffer> createBuffer(const PcmData& pcm) override;
    std::unique_ptr<AudioVoice> createVoice() override;

    void returnSource(ALuint source);

private:
    ALCdevice* device_;
    ALCcontext* context_;
    std::mutex poolLock_;
    std::vector<ALuint> freeSources_;
    size_t sourceCount_ = 0;
};

class OpenALBuffer : public AudioBuffer {
public:
    OpenALBuffer(std::shared_ptr<OpenALAudioOutput> output, ALuint name, int64_t frames, int sampleRate)
        : AudioBuffer(frames, sampleRate), output_(std::move(output)), name_(name) {}
    ~OpenALBuffer() override { alDeleteBuffers(1, &name_); }
    ALuint name() const { return name_; }

private:
    std::shared_ptr<OpenALAudioOutput> output_;
    ALuint name_;
};

// A borrowed source; it holds the buffers queued on it.
class OpenALVoice : public AudioVoice {
public:
    OpenALVoice(std::shared_ptr<OpenALAudioOutput> output, ALuint source);
    ~OpenALVoice() override;

    void queue(std::shared_ptr<AudioBuffer> buffer) override;
    size_t unqueueProcessed() override;
    void unqueueAll() override;
    size_t queuedCount() const override { return queued_.size(); }
    void play() override;
    void pause() override;
    void stop() override;
    VoiceState state() override;
    double offset() override;
    void setOffset(double seconds) override;
    void setLooping(bool loop) override;
    void setGain(float gain) override;
    void setPitch(float pitch) override;
    void setPan(float pan) override;

private:
    std::shared_ptr<OpenALAudioOutput> output_;
    ALuint source_;
    std::deque<std::shared_ptr<AudioBuffer>> queued_;
};

} // namespace audio
} // namespace cocos2d
