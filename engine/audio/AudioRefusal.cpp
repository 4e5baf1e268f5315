/*
 * Writes the log lines for refused plays, holding each kind back to one line per frame. Each kind
 * has its own OncePerFrame object, so a burst of one kind does not hide another. Only the line is
 * held back: refusesName gives the same answer whether or not it logs.
 */
#include "audio/AudioRefusal.h"

#include "app/Director.h"
#include "audio/AudioOutput.h"
#include "base/Log.h"

namespace cocos2d {
namespace audio {

namespace {

// Whether a refusal of one kind is due to be said in this frame.
class OncePerFrame {
public:
    bool due() {
        const unsigned int frame = Director::getInstance()->getTotalFrames();
        // Without said_, a refusal in frame 0 would look already said, since frame_ starts at 0.
        if (said_ && frame == frame_) return false;
        said_ = true;
        frame_ = frame;
        return true;
    }

private:
    bool said_ = false;
    unsigned int frame_ = 0;
};

OncePerFrame noVoiceLine;
OncePerFrame tooManyLine;
OncePerFrame nulNameLine;

// The name with its NUL characters written as "\0".
std::string printable(const std::string& name) {
    std::string text;
    for (char c : name) {
        // The log takes a C string, which would end at the first NUL; an "a", a NUL and a "b" come
        // out as the four characters a\0b.
        if (c == '\0') {
            text += "\\0";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

void AudioRefusal::noFreeVoice(const std::string& path) {
    if (!noVoiceLine.due()) return;
    log("audio: \"%s\" does not play: all %d voices are playing", path.c_str(), AudioOutput::voiceLimit);
}

void AudioRefusal::tooManySounds(const std::string& path, int limit) {
    if (!tooManyLine.due()) return;
    log("audio: \"%s\" does not play: the player plays at most %d sounds at once", path.c_str(), limit);
}

bool AudioRefusal::refusesName(const std::string& name) {
    if (name.find('\0') == std::string::npos) return false;
    if (nulNameLine.due()) log("audio: \"%s\" does not play: the name holds a NUL character", printable(name).c_str());
    return true;
}

} // namespace audio
} // namespace cocos2d
