/*
 * Turns a text script of touches, keys and typed text into calls on a ViewInput at given frames.
 * fromEnvironment() loads the file and fromText() parses it line by line through readStep(), which
 * hands each line on to readText(), readKey() or readTouch(). These return an empty string on
 * success, or else the reason why the line is skipped. play() is meant to be called once for each
 * frame number and sends that frame's steps in file order; it changes nothing in the replay.
 */
#include "app/InputReplay.h"

#include "app/ViewInput.h"
#include "base/Log.h"
#include "base/UTF8.h"
#include "files/RegularFile.h"

#include <epoxy/gl.h> // before GLFW, which would bring the system GL header
#include <GLFW/glfw3.h>

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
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

// Gives -1 for an unknown word, so no listed kind may be negative.
template <size_t N>
int replayKindOf(const ReplayWord (&words)[N], const std::string& word) {
    for (const ReplayWord& entry : words) {
        if (word == entry.word) return entry.kind;
    }
    return -1;
}

// Why a key name is not one: names are lower case, as keyOfName lists them.
std::string unknownKeyName(const std::string& name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string why = "unknown key name \"" + name + "\"";
    // The hint is added only when the lower-case form is a real name: "Enter" gets it, "Foo" does
    // not.
    if (lower != name && InputReplay::keyOfName(lower) >= 0) why += " (names are lower case: \"" + lower + "\")";
    return why;
}

} // namespace

InputReplay InputReplay::fromEnvironment() {
    const char* file = std::getenv("ENGINE_INPUT");
    if (!file || !*file) return InputReplay();
    std::vector<unsigned char> bytes;
    std::string cause;
    if (!readFileAt(AT_FDCWD, file, &bytes, &cause)) {
        log("ENGINE_INPUT: can't read %s: %s", file, cause.c_str());
        // An unreadable file gives the same empty replay as no setting, so the caller needs no
        // special case.
        return InputReplay();
    }
    return fromText(std::string(bytes.begin(), bytes.end()));
}

InputReplay InputReplay::fromText(const std::string& text) {
    InputReplay replay;
    std::istringstream lines(text);
    std::string line;
    // The number counts blank and comment lines too, so it matches the line shown in an editor.
    for (long number = 1; std::getline(lines, line); ++number) {
        // getline keeps the '\r' of a CRLF file, which would otherwise end up in text steps or
        // make an empty line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Step step;
        const std::string why = readStep(line, &step);
        if (!why.empty()) {
            log("ENGINE_INPUT: line %ld skipped, %s: \"%s\"", number, why.c_str(), line.c_str());
            continue;
        }
        replay.steps_.push_back(std::move(step));
    }
    return replay;
}

int InputReplay::keyOfName(const std::string& name) {
    // GLFW numbers letters and digits in a row as ASCII does, so "c" is GLFW_KEY_A + 2.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return GLFW_KEY_A + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return GLFW_KEY_0 + (name[0] - '0');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const int number = std::atoi(name.c_str() + 1);
        // atoi stops at the first non-digit, so "f1x" would pass as 1 without the search; "f12"
        // gives GLFW_KEY_F1 + 11.
        if (number >= 1 && number <= 12 && name.find_first_not_of("0123456789", 1) == std::string::npos) {
            return GLFW_KEY_F1 + number - 1;
        }
    }
    for (const ReplayKeyName& entry : replayKeyNames) {
        if (name == entry.name) return entry.key;
    }
    return -1;
}

std::string InputReplay::readStep(const std::string& line, Step* step) {
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> step->frame) || step->frame < 0) return "bad frame (a number from 0 comes first)";
    if (!(fields >> word)) return "nothing after the frame";
    if (word == "text") return readText(line, fields, step);
    if (word == "key") return readKey(fields, step);
    // Any other word is taken for a touch phase, so readTouch() also reports the words that no
    // step knows.
    return readTouch(word, fields, step);
}

std::string InputReplay::readText(const std::string& line, std::istringstream& fields, Step* step) {
    // Everything after the one space that follows the word.
    const std::streamoff end = fields.tellg();
    step->kind = Kind::TEXT;
    // For "12 text  hi" end is 7 and the text starts at 8, so the second space is kept. tellg()
    // gives -1 when the line ends right after the word, which leaves the text empty and the line
    // refused.
    if (end >= 0 && static_cast<size_t>(end) + 1 <= line.size()) {
        step->text = utf8ToUtf32(line.substr(static_cast<size_t>(end) + 1));
    }
    return step->text.empty() ? "no text after \"text \"" : std::string();
}

std::string InputReplay::readKey(std::istringstream& fields, Step* step) {
    static const ReplayWord keyMoves[] = {{"pressed", static_cast<int>(Kind::KEY_PRESSED)},
                                          {"repeated", static_cast<int>(Kind::KEY_REPEATED)},
                                          {"released", static_cast<int>(Kind::KEY_RELEASED)}};
    std::string name;
    std::string move;
    std::string rest;
    if (!(fields >> name >> move)) return "a key line reads \"frame key name pressed|repeated|released\"";
    step->key = keyOfName(name);
    if (step->key < 0) return unknownKeyName(name);
    const int kind = replayKindOf(keyMoves, move);
    if (kind < 0) return "unknown key move \"" + move + "\" (pressed, repeated or released)";
    step->kind = static_cast<Kind>(kind);
    // Reading one more word succeeds only if something is left. The step is already filled in by
    // then, but fromText() drops it when a reason comes back.
    return fields >> rest ? "\"" + rest + "\" left over after the key move" : std::string();
}

std::string InputReplay::readTouch(const std::string& phase, std::istringstream& fields, Step* step) {
    static const ReplayWord phases[] = {{"began", static_cast<int>(Kind::BEGAN)},
                                        {"moved", static_cast<int>(Kind::MOVED)},
                                        {"ended", static_cast<int>(Kind::ENDED)},
                                        {"cancelled", static_cast<int>(Kind::CANCELLED)}};
    const int kind = replayKindOf(phases, phase);
    if (kind < 0) return "bad phase \"" + phase + "\" (began, moved, ended, cancelled, key or text)";
    step->kind = static_cast<Kind>(kind);
    std::string rest;
    if (!(fields >> step->x >> step->y)) return "bad point (a touch line reads \"frame phase x y\")";
    return fields >> rest ? "\"" + rest + "\" left over after the point" : std::string();
}

void InputReplay::playStep(const Step& step, ViewInput& input) {
    // All touches share id 0, so a script plays a single finger.
    const int id = 0;
    switch (step.kind) {
    case Kind::BEGAN: input.touchesBegan(1, &id, &step.x, &step.y); break;
    case Kind::MOVED: input.touchesMoved(1, &id, &step.x, &step.y); break;
    case Kind::ENDED: input.touchesEnded(1, &id, &step.x, &step.y); break;
    case Kind::CANCELLED: input.touchesCancelled(1, &id, &step.x, &step.y); break;
    // Sends the same calls in the same order as the window's onKey(), but without the key press
    // hook.
    case Kind::KEY_PRESSED:
        input.windowEditingKey(step.key);
        input.windowKey(step.key, true);
        break;
    case Kind::KEY_REPEATED: input.windowEditingKey(step.key); break;
    case Kind::KEY_RELEASED: input.windowKey(step.key, false); break;
    case Kind::TEXT:
        // One call per code point, as the window's character callback delivers them.
        for (char32_t c : step.text) input.windowCharacter(static_cast<unsigned int>(c));
        break;
    }
}

void InputReplay::play(long frame, ViewInput& input) const {
    // The whole list is scanned, so steps need not be sorted by frame; a step whose frame is never
    // passed in is never played.
    for (const Step& step : steps_) {
        if (step.frame == frame) playStep(step, input);
    }
}

} // namespace cocos2d
