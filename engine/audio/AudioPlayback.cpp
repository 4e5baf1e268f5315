#include "audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace audio {

namespace {

// The playbacks that may still hold a voice, whichever engine holds them:
// the engines share the output's voices, so a play that finds none free
// takes back those of any engine's sounds that are done. A playback that
// gave its voice back leaves the list at the next search (or when it goes),
// so that the list stays about as long as the voices, not as the sounds
// still kept. Never destroyed, so that a playback that a static table
// frees at exit still finds it.
struct Voiced {
    std::mutex lock;
    std::vector<AudioPlayback*> playbacks;
};

Voiced& voiced() {
    static Voiced* all = new Voiced();
    return *all;
}

} // namespace

std::shared_ptr<AudioPlayback> AudioPlayback::fromBuffer(const std::shared_ptr<AudioOutput>& output,
                                                         std::unique_ptr<AudioVoice> voice,
                                                         std::shared_ptr<AudioBuffer> buffer) {
    voice->queue(buffer);
    auto playback = std::make_shared<AudioPlayback>(output, std::move(voice));
    playback->buffer_ = std::move(buffer);
    return playback;
}

std::shared_ptr<AudioPlayback> AudioPlayback::fromDecoder(const std::shared_ptr<AudioOutput>& output,
                                                          std::unique_ptr<AudioVoice> voice,
                                                          std::unique_ptr<AudioDecoder> decoder) {
    auto playback = std::make_shared<AudioPlayback>(output, std::move(voice));
    playback->decoder_ = std::move(decoder);
    return playback;
}

std::unique_ptr<AudioVoice> AudioPlayback::takeVoice(AudioOutput& output) {
    auto voice = output.createVoice();
    std::lock_guard<std::mutex> guard(voiced().lock);
    auto& playbacks = voiced().playbacks;
    // The search runs when no voice is free, and when the list has come to
    // hold twice as many playbacks as there are voices: each playback
    // leaves once, so a play costs the same however many sounds are kept.
    if (voice && playbacks.size() < 2 * static_cast<size_t>(AudioOutput::voiceLimit)) return voice;
    playbacks.erase(std::remove_if(playbacks.begin(), playbacks.end(),
                                   [](AudioPlayback* playback) { return !playback->holdsVoice(); }),
                    playbacks.end());
    return voice ? std::move(voice) : output.createVoice();
}

AudioPlayback::AudioPlayback(std::shared_ptr<AudioOutput> output, std::unique_ptr<AudioVoice> voice)
    : output_(std::move(output)), voice_(std::move(voice)) {
    std::lock_guard<std::mutex> guard(voiced().lock);
    voiced().playbacks.push_back(this);
}

AudioPlayback::~AudioPlayback() {
    std::lock_guard<std::mutex> guard(voiced().lock);
    auto& playbacks = voiced().playbacks;
    auto found = std::find(playbacks.begin(), playbacks.end(), this);
    if (found == playbacks.end()) return;
    *found = playbacks.back();
    playbacks.pop_back();
}

bool AudioPlayback::holdsVoice() {
    std::lock_guard<std::mutex> guard(lock_);
    endedLocked();
    return voice_ != nullptr;
}

bool AudioPlayback::endedLocked() {
    if (!voice_) return ended_;
    if (wanted_ != Wanted::Playing) return false;
    const bool ended = decoder_ ? decoderDone_ && (voice_->state() == VoiceState::Stopped || voice_->queuedCount() == 0)
                                : voice_->state() == VoiceState::Stopped;
    if (ended) {
        ended_ = true;
        dropVoice();
    }
    return ended;
}

void AudioPlayback::dropVoice() {
    voice_.reset();
    queuedStarts_.clear();
}

void AudioPlayback::setLoop(bool loop) {
    std::lock_guard<std::mutex> guard(lock_);
    loop_ = loop;
    if (!voice_) return;
    if (!decoder_) {
        voice_->setLooping(loop);
    } else if (loop && decoderDone_ && decoder_->seek(0)) {
        decodePosition_ = 0;
        decoderDone_ = false;
    }
}

void AudioPlayback::setGain(float gain) {
    std::lock_guard<std::mutex> guard(lock_);
    if (voice_) voice_->setGain(gain);
}

void AudioPlayback::setPitch(float pitch) {
    std::lock_guard<std::mutex> guard(lock_);
    if (voice_) voice_->setPitch(pitch);
}

void AudioPlayback::setPan(float pan) {
    std::lock_guard<std::mutex> guard(lock_);
    if (voice_) voice_->setPan(pan);
}

void AudioPlayback::play() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!voice_) return;
    wanted_ = Wanted::Playing;
    if (voice_->queuedCount() > 0) voice_->play();
}

void AudioPlayback::pause() {
    std::lock_guard<std::mutex> guard(lock_);
    if (wanted_ != Wanted::Playing || endedLocked()) return;
    wanted_ = Wanted::Paused;
    voice_->pause();
}

void AudioPlayback::resume() {
    std::lock_guard<std::mutex> guard(lock_);
    if (wanted_ != Wanted::Paused) return;
    wanted_ = Wanted::Playing;
    if (voice_->queuedCount() > 0) voice_->play();
}

void AudioPlayback::stop() {
    std::lock_guard<std::mutex> guard(lock_);
    wanted_ = Wanted::Stopped;
    dropVoice();
}

bool AudioPlayback::isPaused() {
    std::lock_guard<std::mutex> guard(lock_);
    return wanted_ == Wanted::Paused;
}

bool AudioPlayback::hasEnded() {
    std::lock_guard<std::mutex> guard(lock_);
    return endedLocked();
}

double AudioPlayback::duration() const { return decoder_ ? decoder_->duration() : buffer_->duration(); }

double AudioPlayback::currentTime() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!voice_) return 0.0;
    if (!decoder_) return voice_->offset();
    reclaim();
    const double rate = decoder_->sampleRate();
    const double seconds = queuedStarts_.empty() ? decodePosition_ / rate
                                                 : queuedStarts_.front() / rate + voice_->offset();
    const double length = decoder_->duration();
    return length > 0.0 && seconds >= length ? std::fmod(seconds, length) : seconds;
}

bool AudioPlayback::setCurrentTime(double seconds) {
    if (!(seconds >= 0.0) || seconds >= duration()) return false;
    std::lock_guard<std::mutex> guard(lock_);
    if (!voice_) return false;
    if (!decoder_) {
        voice_->setOffset(seconds);
        return true;
    }
    const auto frame = static_cast<int64_t>(seconds * decoder_->sampleRate());
    if (!decoder_->seek(frame)) return false;
    voice_->stop();
    voice_->unqueueAll();
    queuedStarts_.clear();
    decodePosition_ = frame;
    decoderDone_ = false;
    return true;
}

void AudioPlayback::pump() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!decoder_ || !voice_ || (wanted_ != Wanted::Playing && wanted_ != Wanted::Paused)) return;
    reclaim();
    fill();
    // Not started yet, or ran dry before the worker came back: play on.
    if (wanted_ == Wanted::Playing && voice_->queuedCount() > 0 && voice_->state() != VoiceState::Playing) {
        voice_->play();
    }
}

void AudioPlayback::reclaim() {
    const size_t played = std::min(voice_->unqueueProcessed(), queuedStarts_.size());
    queuedStarts_.erase(queuedStarts_.begin(), queuedStarts_.begin() + static_cast<std::ptrdiff_t>(played));
}

void AudioPlayback::fill() {
    while (!decoderDone_ && voice_->queuedCount() < streamQueueLength) {
        if (!queueNextChunk()) decoderDone_ = true;
    }
}

// False at the end of a sound that does not loop, or on a decoding error.
bool AudioPlayback::queueNextChunk() {
    chunk_.channels = decoder_->channels();
    chunk_.sampleRate = decoder_->sampleRate();
    chunk_.samples.resize(streamBufferFrames * chunk_.channels);
    size_t frames = decoder_->read(chunk_.samples.data(), streamBufferFrames);
    if (frames == 0 && loop_ && decodePosition_ > 0 && decoder_->seek(0)) {
        decodePosition_ = 0;
        frames = decoder_->read(chunk_.samples.data(), streamBufferFrames);
    }
    if (frames == 0) return false;
    chunk_.samples.resize(frames * chunk_.channels);
    auto buffer = output_->createBuffer(chunk_);
    if (!buffer) return false;
    voice_->queue(std::move(buffer));
    queuedStarts_.push_back(decodePosition_);
    decodePosition_ += static_cast<int64_t>(frames);
    return true;
}

} // namespace audio
} // namespace cocos2d
