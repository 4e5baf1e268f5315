#pragma once

#include "audio/AudioDecoder.h"
#include "audio/AudioOutput.h"

#include <memory>
#include <mutex>
#include <vector>

namespace cocos2d {
namespace audio {

// One sound on one voice: either a decoded buffer, or a stream that a worker
// keeps filling with a few short buffers (`pump`), looping by seeking back
// to the start and starting again after running dry. A sound that has ended
// or was stopped gives its voice back to the output and plays no more: at
// once when it is stopped or seen to have ended, and at the latest when a
// new playback finds every voice taken. Every member may be called from any
// thread.
class AudioPlayback {
public:
    static constexpr size_t streamBufferFrames = 4096;
    static constexpr size_t streamQueueLength = 4;

    // A voice of the output, taken back from the playbacks whose sound
    // ended when none is free (a stopped one gave its own back at once);
    // null when every voice is playing. Taken before a play opens or reads
    // anything, so that a play that gets none costs nothing more.
    static std::unique_ptr<AudioVoice> takeVoice(AudioOutput& output);
    // The playback of a decoded buffer, or of a stream, on a taken voice.
    static std::shared_ptr<AudioPlayback> fromBuffer(const std::shared_ptr<AudioOutput>& output,
                                                     std::unique_ptr<AudioVoice> voice,
                                                     std::shared_ptr<AudioBuffer> buffer);
    static std::shared_ptr<AudioPlayback> fromDecoder(const std::shared_ptr<AudioOutput>& output,
                                                      std::unique_ptr<AudioVoice> voice,
                                                      std::unique_ptr<AudioDecoder> decoder);

    AudioPlayback(std::shared_ptr<AudioOutput> output, std::unique_ptr<AudioVoice> voice);
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    bool isStreamed() const { return decoder_ != nullptr; }
    void setLoop(bool loop);
    void setGain(float gain);
    void setPitch(float pitch);
    void setPan(float pan);

    void play();
    void pause();
    void resume();
    void stop();
    bool isPaused();
    // Ended by itself: not looping, and all of its sound has played.
    bool hasEnded();
    // Whether it still has its voice: neither stopped nor ended (a sound
    // seen to have ended gives the voice back here).
    bool holdsVoice();

    double duration() const;
    double currentTime();
    // False when the time lies outside the sound.
    bool setCurrentTime(double seconds);

    // Takes played stream buffers off and queues new ones; nothing for a
    // decoded buffer.
    void pump();

private:
    enum class Wanted { Idle, Playing, Paused, Stopped };

    // With the lock held: whether the sound ended by itself; its voice goes
    // back when it did.
    bool endedLocked();
    void dropVoice();
    void reclaim();
    void fill();
    bool queueNextChunk();

    std::mutex lock_;
    std::shared_ptr<AudioOutput> output_;
    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<AudioBuffer> buffer_;
    std::unique_ptr<AudioDecoder> decoder_;
    // The file frame at which each queued stream buffer starts (as many as
    // the stream queues at most).
    std::vector<int64_t> queuedStarts_;
    int64_t decodePosition_ = 0;
    bool decoderDone_ = false;
    // Set once the sound ended by itself and its voice went back.
    bool ended_ = false;
    Wanted wanted_ = Wanted::Idle;
    bool loop_ = false;
    PcmData chunk_;
};

} // namespace audio
} // namespace cocos2d
