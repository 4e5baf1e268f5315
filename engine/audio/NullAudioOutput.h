#pragma once

#include "audio/AudioOutput.h"

#include <atomic>
#include <memory>
#include <vector>

namespace cocos2d {
namespace audio {

// The silent output: voices keep the states and timing that OpenAL sources
// would have, on AudioOutput's clock, and play nothing.
class NullAudioOutput : public AudioOutput, public std::enable_shared_from_this<NullAudioOutput> {
public:
    const char* name() const override { return "null"; }
    std::shared_ptr<AudioBuffer> createBuffer(const PcmData& pcm) override;
    std::unique_ptr<AudioVoice> createVoice() override;

    void releaseVoice() { --voices_; }

private:
    std::atomic<int> voices_{0};
};

// One voice of the null output: its position moves at its pitch while it
// plays; pause freezes it.
class NullAudioVoice : public AudioVoice {
public:
    explicit NullAudioVoice(std::shared_ptr<NullAudioOutput> output) : output_(std::move(output)) {}
    ~NullAudioVoice() override { output_->releaseVoice(); }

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
    void setGain(float) override {}
    void setPitch(float pitch) override;
    void setPan(float) override {}

private:
    void advance();
    double queuedDuration() const;

    std::shared_ptr<NullAudioOutput> output_;
    // A few buffers at most (a stream's queue); a vector, which costs
    // nothing until the first is queued.
    std::vector<std::shared_ptr<AudioBuffer>> queued_;
    VoiceState state_ = VoiceState::Initial;
    // Seconds played since the start of the first queued buffer.
    double elapsed_ = 0.0;
    double pendingOffset_ = 0.0;
    double lastTime_ = 0.0;
    float pitch_ = 1.0f;
    bool looping_ = false;
};

} // namespace audio
} // namespace cocos2d
