#pragma once

#include <string>

namespace cocos2d {
namespace audio {

// The log lines of the plays that the audio engines refuse. A refusal
// repeated within one frame (a burst of plays from one callback) is said
// once; the next frame says it again.
class AudioRefusal {
public:
    // Every voice of the output is playing.
    static void noFreeVoice(const std::string& path);
    // The id-based player has as many sounds playing as it allows.
    static void tooManySounds(const std::string& path, int limit);
    // True (and said) when the name holds a NUL character: a file name
    // cannot, and what comes before it names another file.
    static bool refusesName(const std::string& name);
};

} // namespace audio
} // namespace cocos2d
