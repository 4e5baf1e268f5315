#pragma once

#include "audio/AudioOutput.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace cocos2d {
namespace audio {

class AudioDecoder;
class AudioPlayback;

// The decoded sounds of an audio engine, by full path. A sound longer than
// the limit is not kept: each play streams it from its file. Every play
// takes its voice first: a play that gets none opens and reads nothing.
// Main thread only.
class AudioClipCache {
public:
    using DecoderOpener = std::function<std::unique_ptr<AudioDecoder>()>;

    // About 45 seconds of stereo sound at 44.1 kHz.
    static constexpr size_t maxCachedSamples = 4u * 1024u * 1024u;

    explicit AudioClipCache(std::shared_ptr<AudioOutput> output) : output_(std::move(output)) {}

    // Decodes the file unless it is cached; false when it does not decode.
    bool load(const std::string& fullPath);
    // Whether the file's decoded data is kept (a sound that streams is not).
    bool contains(const std::string& fullPath) const;
    void remove(const std::string& fullPath) { buffers_.erase(fullPath); }
    void clear() { buffers_.clear(); }

    // A new playback of the file, not started; null when every voice is
    // playing or the file does not decode (each said in a log line).
    std::shared_ptr<AudioPlayback> newPlayback(const std::string& fullPath);
    // A new playback that streams what `open` opens once a voice is taken,
    // not started; null when every voice is playing (said in a log line)
    // or `open` gives null (which says why itself).
    std::shared_ptr<AudioPlayback> newStream(const std::string& fullPath, const DecoderOpener& open);

    // The full path of a sound's name; "" when no regular file answers to
    // it, said once in a log line naming the cause (a missing file, or one
    // that is there but cannot be read).
    std::string fullPathOf(const std::string& filePath);
    // Logs the failure of a path the first time only.
    void reportOnce(const std::string& path, const std::string& reason);

    const std::shared_ptr<AudioOutput>& output() const { return output_; }

private:
    // A free voice, or null with the refusal said.
    std::unique_ptr<AudioVoice> takeVoice(const std::string& fullPath);

    std::shared_ptr<AudioOutput> output_;
    // A null buffer marks a sound that streams.
    std::map<std::string, std::shared_ptr<AudioBuffer>> buffers_;
    std::set<std::string> reported_;
};

} // namespace audio
} // namespace cocos2d
