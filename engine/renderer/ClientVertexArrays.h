#pragma once

// Enabled vertex attribute arrays that take their data from client memory
// (no buffer object bound to them): a draw reads such an array at whatever
// address its pointer holds, which the engine's own drawing leaves behind
// (its vertices on the stack or in a node). Code that draws for callers it
// cannot trust (script GL calls) clears them first. Needs a current GL
// context and does nothing without one.

namespace cocos2d {
namespace GL {

// Disables every enabled attribute array that reads client memory; the
// state cache is forgotten when one is disabled.
void disableClientVertexArrays();

} // namespace GL
} // namespace cocos2d
