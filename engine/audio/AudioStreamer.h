#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cocos2d {
namespace audio {

class AudioPlayback;

// The worker thread of an audio engine: it refills the engine's streamed
// sounds every few milliseconds. It touches only the playbacks it is given,
// never scripts, callbacks or the scheduler.
class AudioStreamer {
public:
    static constexpr int intervalMilliseconds = 10;

    AudioStreamer() = default;
    ~AudioStreamer() { stop(); }
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    // Tests that step AudioOutput's clock refill the streams themselves
    // (`pumpAll`) between their steps: while this is set, no thread starts,
    // so no refill runs while the clock moves. The program never sets it.
    static void setPumpedByHand(bool byHand);

    // Keeps the playback filled while it lives; starts the thread unless
    // the streams are pumped by hand.
    void add(const std::shared_ptr<AudioPlayback>& playback);
    // One round of refills at once (the thread does this on its own).
    void pumpAll();
    // Ends the thread; the playbacks are forgotten.
    void stop();

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::weak_ptr<AudioPlayback>> playbacks_;
    std::thread thread_;
};

} // namespace audio
} // namespace cocos2d
