#pragma once

#include <string>
#include <vector>

namespace cocos2d {

class ViewInput;

// Touches played into a view at given frames, for headless runs: the file
// named by ENGINE_INPUT holds one touch per line, "<frame> <phase> <x> <y>"
// with the phase began, moved, ended or cancelled and the point in frame
// pixels (origin top left), all for finger 0. Lines starting with '#' and
// lines that do not read are skipped (the latter logged).
class InputReplay {
public:
    static InputReplay fromEnvironment();
    static InputReplay fromText(const std::string& text);

    // Plays the touches of that frame into the input.
    void play(long frame, ViewInput& input) const;

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    struct Step {
        long frame;
        Phase phase;
        float x;
        float y;
    };

    std::vector<Step> touches_;
};

} // namespace cocos2d
