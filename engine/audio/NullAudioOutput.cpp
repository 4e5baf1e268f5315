/*
 * Simulates voices from the clock alone, with no thread to move them. A method that depends on the
 * position first calls advance, which adds the time since the last call, times the pitch, and
 * stops or wraps the voice at the end of its queue. The output counts the living voices to keep to
 * voiceLimit, and a voice's destructor gives its place back.
 */
#include "audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace audio {

std::shared_ptr<AudioBuffer> NullAudioOutput::createBuffer(const PcmData& pcm) {
    return std::make_shared<AudioBuffer>(pcm.frames(), pcm.sampleRate);
}

std::unique_ptr<AudioVoice> NullAudioOutput::createVoice() {
    // Counting before testing keeps two threads from both taking the last place; the loser undoes
    // its count.
    if (++voices_ > voiceLimit) {
        --voices_;
        return nullptr;
    }
    return std::make_unique<NullAudioVoice>(shared_from_this());
}

void NullAudioVoice::queue(std::shared_ptr<AudioBuffer> buffer) { queued_.push_back(std::move(buffer)); }

size_t NullAudioVoice::unqueueProcessed() {
    advance();
    if (state_ == VoiceState::Initial) return 0;
    // A stopped voice is done with its whole queue, however many buffers that is.
    if (state_ == VoiceState::Stopped) {
        const size_t count = queued_.size();
        unqueueAll();
        return count;
    }
    // A looping voice goes round its whole queue, so no buffer is finished.
    if (looping_) return 0;
    size_t count = 0;
    // With three buffers of 0.1 s and 0.25 s elapsed, two come off and 0.05 s remains as the
    // position in the third.
    while (count < queued_.size() && elapsed_ >= queued_[count]->duration()) {
        elapsed_ -= queued_[count]->duration();
        ++count;
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void NullAudioVoice::unqueueAll() {
    queued_.clear();
    elapsed_ = 0.0;
}

void NullAudioVoice::play() {
    advance();
    if (state_ == VoiceState::Playing) return;
    // A paused voice goes on from elapsed_; otherwise an offset set beforehand is used, once.
    if (state_ != VoiceState::Paused) {
        elapsed_ = pendingOffset_;
        pendingOffset_ = 0.0;
    }
    // Otherwise the time spent paused would count as played.
    lastTime_ = AudioOutput::now();
    state_ = queued_.empty() ? VoiceState::Stopped : VoiceState::Playing;
}

void NullAudioVoice::pause() {
    advance();
    if (state_ == VoiceState::Playing) state_ = VoiceState::Paused;
}

void NullAudioVoice::stop() {
    state_ = VoiceState::Stopped;
    elapsed_ = 0.0;
    pendingOffset_ = 0.0;
}

VoiceState NullAudioVoice::state() {
    advance();
    return state_;
}

double NullAudioVoice::offset() {
    advance();
    return state_ == VoiceState::Playing || state_ == VoiceState::Paused ? elapsed_ : 0.0;
}

void NullAudioVoice::setOffset(double seconds) {
    advance();
    const double clamped = std::max(0.0, seconds);
    if (state_ == VoiceState::Playing || state_ == VoiceState::Paused) {
        elapsed_ = clamped;
    } else {
        pendingOffset_ = clamped;
    }
}

void NullAudioVoice::setLooping(bool loop) {
    advance();
    looping_ = loop;
}

void NullAudioVoice::setPitch(float pitch) {
    // The time already passed must count at the old pitch.
    advance();
    pitch_ = pitch;
}

void NullAudioVoice::advance() {
    if (state_ != VoiceState::Playing) return;
    const double now = AudioOutput::now();
    elapsed_ += std::max(0.0, now - lastTime_) * pitch_;
    lastTime_ = now;
    const double total = queuedDuration();
    // At 2.5 s in a loop of 1 s the position becomes 0.5 s. An empty queue has no length to wrap
    // by, so it stops even when looping.
    if (looping_ && total > 0.0) {
        elapsed_ = std::fmod(elapsed_, total);
    } else if (elapsed_ >= total) {
        state_ = VoiceState::Stopped;
        elapsed_ = 0.0;
    }
}

double NullAudioVoice::queuedDuration() const {
    double total = 0.0;
    for (const auto& buffer : queued_) total += buffer->duration();
    return total;
}

} // namespace audio
} // namespace cocos2d
