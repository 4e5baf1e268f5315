/*
 * Keeps weak references to streamed playbacks and refills them in rounds, on a worker thread that
 * the first add starts. The lock guards the list and the stop flag, and is let go while playbacks
 * are pumped, so that add need not wait for decoding.
 */
#include "audio/AudioStreamer.h"

#include "audio/AudioPlayback.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace cocos2d {
namespace audio {

namespace {

std::atomic<bool> streamsPumpedByHand{false};

} // namespace

void AudioStreamer::setPumpedByHand(bool byHand) { streamsPumpedByHand = byHand; }

void AudioStreamer::add(const std::shared_ptr<AudioPlayback>& playback) {
    std::lock_guard<std::mutex> guard(lock_);
    playbacks_.push_back(playback);
    if (!thread_.joinable() && !streamsPumpedByHand) {
        // An earlier stop leaves the flag set, and run would return at once.
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void AudioStreamer::pumpAll() {
    // These references keep each playback alive through its pump, even when its owner drops it
    // meanwhile.
    std::vector<std::shared_ptr<AudioPlayback>> live;
    {
        std::lock_guard<std::mutex> guard(lock_);
        playbacks_.erase(std::remove_if(playbacks_.begin(), playbacks_.end(),
                                        [](const std::weak_ptr<AudioPlayback>& entry) { return entry.expired(); }),
                         playbacks_.end());
        for (const auto& entry : playbacks_) {
            if (auto playback = entry.lock()) live.push_back(std::move(playback));
        }
    }
    for (const auto& playback : live) playback->pump();
}

void AudioStreamer::stop() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        playbacks_.clear();
    }
    wake_.notify_one();
    // Joined without the lock, which the worker needs to see the flag.
    if (thread_.joinable()) thread_.join();
}

void AudioStreamer::run() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!stopping_) {
        guard.unlock();
        pumpAll();
        guard.lock();
        wake_.wait_for(guard, std::chrono::milliseconds(intervalMilliseconds), [this] { return stopping_; });
    }
}

} // namespace audio
} // namespace cocos2d
