#include "app/InputReplay.h"

#include "app/ViewInput.h"
#include "base/Log.h"
#include "base/UTF8.h"

#include <epoxy/gl.h> // before GLFW, which would otherwise bring the system's GL header
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cocos2d {

namespace {

struct ReplayKeyName {
    const char* name;
    int key;
};

const ReplayKeyName replayKeyNames[] = {
    {"escape", GLFW_KEY_ESCAPE},         {"enter", GLFW_KEY_ENTER},
    {"keypad_enter", GLFW_KEY_KP_ENTER}, {"backspace", GLFW_KEY_BACKSPACE},
    {"tab", GLFW_KEY_TAB},               {"space", GLFW_KEY_SPACE},
    {"left", GLFW_KEY_LEFT},             {"right", GLFW_KEY_RIGHT},
    {"up", GLFW_KEY_UP},                 {"down", GLFW_KEY_DOWN},
    {"home", GLFW_KEY_HOME},             {"end", GLFW_KEY_END},
    {"insert", GLFW_KEY_INSERT},         {"delete", GLFW_KEY_DELETE},
    {"page_up", GLFW_KEY_PAGE_UP},       {"page_down", GLFW_KEY_PAGE_DOWN},
    {"left_shift", GLFW_KEY_LEFT_SHIFT}, {"right_shift", GLFW_KEY_RIGHT_SHIFT},
    {"left_control", GLFW_KEY_LEFT_CONTROL}, {"right_control", GLFW_KEY_RIGHT_CONTROL},
    {"left_alt", GLFW_KEY_LEFT_ALT},     {"right_alt", GLFW_KEY_RIGHT_ALT},
};

// "began" and the other touch phases, and "pressed" and the other key moves.
struct ReplayWord {
    const char* word;
    int kind;
};

template <size_t N>
int replayKindOf(const ReplayWord (&words)[N], const std::string& word) {
    for (const ReplayWord& entry : words) {
        if (word == entry.word) return entry.kind;
    }
    return -1;
}

} // namespace

InputReplay InputReplay::fromEnvironment() {
    const char* file = std::getenv("ENGINE_INPUT");
    if (!file || !*file) return InputReplay();
    std::ifstream in(file);
    if (!in) {
        log("ENGINE_INPUT: cannot read \"%s\"", file);
        return InputReplay();
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str());
}

InputReplay InputReplay::fromText(const std::string& text) {
    InputReplay replay;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Step step;
        if (!readStep(line, &step)) {
            log("ENGINE_INPUT: skipped \"%s\"", line.c_str());
            continue;
        }
        replay.steps_.push_back(std::move(step));
    }
    return replay;
}

int InputReplay::keyOfName(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return GLFW_KEY_A + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return GLFW_KEY_0 + (name[0] - '0');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12 && name.find_first_not_of("0123456789", 1) == std::string::npos) {
            return GLFW_KEY_F1 + number - 1;
        }
    }
    for (const ReplayKeyName& entry : replayKeyNames) {
        if (name == entry.name) return entry.key;
    }
    return -1;
}

bool InputReplay::readStep(const std::string& line, Step* step) {
    static const ReplayWord phases[] = {{"began", static_cast<int>(Kind::BEGAN)},
                                        {"moved", static_cast<int>(Kind::MOVED)},
                                        {"ended", static_cast<int>(Kind::ENDED)},
                                        {"cancelled", static_cast<int>(Kind::CANCELLED)}};
    static const ReplayWord keyMoves[] = {{"pressed", static_cast<int>(Kind::KEY_PRESSED)},
                                          {"repeated", static_cast<int>(Kind::KEY_REPEATED)},
                                          {"released", static_cast<int>(Kind::KEY_RELEASED)}};
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> step->frame >> word)) return false;
    if (word == "text") {
        // Everything after the one space that follows the word.
        const std::streamoff end = fields.tellg();
        if (end < 0 || static_cast<size_t>(end) + 1 > line.size()) return false;
        const size_t start = static_cast<size_t>(end) + 1;
        step->kind = Kind::TEXT;
        step->text = utf8ToUtf32(line.substr(start));
        return !step->text.empty();
    }
    std::string rest;
    if (word == "key") {
        std::string name;
        std::string move;
        if (!(fields >> name >> move) || (fields >> rest)) return false;
        const int kind = replayKindOf(keyMoves, move);
        step->key = keyOfName(name);
        step->kind = static_cast<Kind>(kind);
        return kind >= 0 && step->key >= 0;
    }
    const int kind = replayKindOf(phases, word);
    step->kind = static_cast<Kind>(kind);
    return kind >= 0 && static_cast<bool>(fields >> step->x >> step->y) && !(fields >> rest);
}

void InputReplay::playStep(const Step& step, ViewInput& input) {
    const int id = 0;
    switch (step.kind) {
    case Kind::BEGAN: input.touchesBegan(1, &id, &step.x, &step.y); break;
    case Kind::MOVED: input.touchesMoved(1, &id, &step.x, &step.y); break;
    case Kind::ENDED: input.touchesEnded(1, &id, &step.x, &step.y); break;
    case Kind::CANCELLED: input.touchesCancelled(1, &id, &step.x, &step.y); break;
    case Kind::KEY_PRESSED:
        input.windowEditingKey(step.key);
        input.windowKey(step.key, true);
        break;
    case Kind::KEY_REPEATED: input.windowEditingKey(step.key); break;
    case Kind::KEY_RELEASED: input.windowKey(step.key, false); break;
    case Kind::TEXT:
        for (char32_t c : step.text) input.windowCharacter(static_cast<unsigned int>(c));
        break;
    }
}

void InputReplay::play(long frame, ViewInput& input) const {
    for (const Step& step : steps_) {
        if (step.frame == frame) playStep(step, input);
    }
}

} // namespace cocos2d
