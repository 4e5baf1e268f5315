#include "app/InputReplay.h"

#include "app/ViewInput.h"
#include "base/Log.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace cocos2d {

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
    static const struct {
        const char* name;
        Phase phase;
    } phases[] = {{"began", Phase::BEGAN}, {"moved", Phase::MOVED}, {"ended", Phase::ENDED},
                  {"cancelled", Phase::CANCELLED}};
    InputReplay replay;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Step step{};
        std::string phase;
        const bool read = static_cast<bool>(fields >> step.frame >> phase >> step.x >> step.y);
        bool known = false;
        for (const auto& entry : phases) {
            if (phase == entry.name) {
                step.phase = entry.phase;
                known = true;
            }
        }
        if (!read || !known) {
            log("ENGINE_INPUT: skipped \"%s\"", line.c_str());
            continue;
        }
        replay.touches_.push_back(step);
    }
    return replay;
}

void InputReplay::play(long frame, ViewInput& input) const {
    const int id = 0;
    for (const Step& step : touches_) {
        if (step.frame != frame) continue;
        switch (step.phase) {
        case Phase::BEGAN: input.touchesBegan(1, &id, &step.x, &step.y); break;
        case Phase::MOVED: input.touchesMoved(1, &id, &step.x, &step.y); break;
        case Phase::ENDED: input.touchesEnded(1, &id, &step.x, &step.y); break;
        case Phase::CANCELLED: input.touchesCancelled(1, &id, &step.x, &step.y); break;
        }
    }
}

} // namespace cocos2d
