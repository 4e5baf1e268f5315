/*
 * Turns an input event's code into the name of its script method, by position in one fixed table
 * per kind of event.
 */
#include "ScriptEventNames.h"

namespace {

template <size_t N>
std::string nameAt(const char* const (&names)[N], int index) {
    // N is the table's own length: with four names, index 3 gives the last, while 4 and -1 give
    // the empty string.
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : "";
}

const char* const touchNames[] = {"onTouchBegan", "onTouchMoved", "onTouchEnded", "onTouchCancelled"};
const char* const touchesNames[] = {"onTouchesBegan", "onTouchesMoved", "onTouchesEnded", "onTouchesCancelled"};
const char* const mouseNames[] = {"onMouseDown", "onMouseUp", "onMouseMove", "onMouseScroll"};

} // namespace

std::string touchFunctionName(int code) { return nameAt(touchNames, code); }

std::string touchesFunctionName(int code) { return nameAt(touchesNames, code); }

// Mouse codes start at 1 (0 is no mouse event).
std::string mouseFunctionName(int code) { return code > 0 ? nameAt(mouseNames, code - 1) : ""; }
