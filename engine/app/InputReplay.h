#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace cocos2d {

class ViewInput;

// Window input played into a view at given frames, for headless runs. The
// file named by ENGINE_INPUT holds one step per line, frames counted from 0:
//   "<frame> <phase> <x> <y>"   a touch of finger 0, the phase began, moved,
//                               ended or cancelled, the point in frame
//                               pixels (origin top left);
//   "<frame> key <name> <how>"  a key pressed, repeated or released, as the
//                               window reports it (a press and a repeat also
//                               edit text: Backspace deletes, Enter ends);
//                               names as `keyOfName` lists them;
//   "<frame> text <text>"       the UTF-8 text after the one space, typed
//                               character by character.
// Lines starting with '#' are comments. A line that does not read is skipped
// and logged with its number and why: a bad frame, an unknown phase, key
// name or key move, a bad point, a missing text or words left over.
class InputReplay {
public:
    static InputReplay fromEnvironment();
    static InputReplay fromText(const std::string& text);

    // The window system's key of a name: "a" to "z", "0" to "9", "f1" to
    // "f12", "escape", "enter", "keypad_enter", "backspace", "tab", "space",
    // "left", "right", "up", "down", "home", "end", "insert", "delete",
    // "page_up", "page_down", "left_shift", "right_shift", "left_control",
    // "right_control", "left_alt", "right_alt"; -1 for another name.
    static int keyOfName(const std::string& name);

    // Plays the steps of that frame into the input, in file order.
    void play(long frame, ViewInput& input) const;

private:
    enum class Kind { BEGAN, MOVED, ENDED, CANCELLED, KEY_PRESSED, KEY_REPEATED, KEY_RELEASED, TEXT };
    struct Step {
        long frame = 0;
        Kind kind = Kind::BEGAN;
        float x = 0.0f;
        float y = 0.0f;
        int key = 0;
        std::u32string text;
    };

    // Each reads the rest of a line into the step; empty when it reads,
    // else why it does not.
    static std::string readStep(const std::string& line, Step* step);
    static std::string readText(const std::string& line, std::istringstream& fields, Step* step);
    static std::string readKey(std::istringstream& fields, Step* step);
    static std::string readTouch(const std::string& phase, std::istringstream& fields, Step* step);
    static void playStep(const Step& step, ViewInput& input);

    std::vector<Step> steps_;
};

} // namespace cocos2d
