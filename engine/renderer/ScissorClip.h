#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"
#include "renderer/CustomCommand.h"

namespace cocos2d {

class Renderer;

// The axis-aligned rectangle that a transform takes (0, 0, size) to.
Rect transformedRect(const Mat4& transform, const Size& size);

// Clips what a node queues between begin() and end() to a rectangle of the
// frame, whatever its global z. What is queued in between forms a section of
// a clip group (see ClipGroup; a clipping node's drawing does the same), so
// no render runs between the two. The box is set when the commands run, so a
// clip inside another's takes the overlap of the two, and end()'s command
// puts back what the matching begin()'s command found (each run keeps its
// own, so a node drawn again inside its own clip, into a render texture,
// leaves the outer clip as it was). One per node: its commands live as long
// as it does.
class ScissorClip {
public:
    // Queues the command that clips to the rectangle the transform takes
    // (0, 0, size) to.
    void begin(Renderer* renderer, float globalOrder, const Mat4& transform, const Size& size);
    // Queues the command that restores the scissor begin() found.
    void end(Renderer* renderer);

private:
    CustomCommand before_;
    CustomCommand after_;
};

} // namespace cocos2d
