#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"
#include "renderer/CustomCommand.h"
#include "renderer/PixelBox.h"

namespace cocos2d {

class Renderer;

// Clips what a node queues between begin() and end() to the box on the axes
// of the framebuffer being drawn into around a rectangle of the node, as the
// rectangle is drawn there: through the projection and into the viewport in
// force when the commands run (the window's, a render texture's, a grid's),
// whatever its global z. What is queued in between forms a section of a clip
// group (see ClipGroup; a clipping node's drawing does the same), so no
// render runs between the two. A clip inside another's takes the overlap of
// the two boxes, and end()'s command puts back the scissor that the matching
// begin()'s command found (each run keeps its own, so a node drawn again
// inside its own clip, into a render texture, leaves the outer clip as it
// was). Each begin() clips to the rectangle it was given, also when one node
// is drawn twice in a frame. One per node: its commands live as long as it
// does.
class ScissorClip {
public:
    // Queues the command that clips to the box around the rectangle the
    // model-view transform takes (0, 0, size) to.
    void begin(Renderer* renderer, float globalOrder, const Mat4& transform, const Size& size);
    // Queues the command that restores the scissor begin() found.
    void end(Renderer* renderer);

    // The box that begin() clips to, the projection and the viewport given.
    static PixelBox boxOf(const Mat4& projection, const Mat4& transform, const Size& size, const PixelBox& viewport);
    // Whether that box holds the pixel where the same drawing shows a point
    // of the world (at z 0): where a touch at the point meets what the clip
    // lets show.
    static bool holdsPointShown(const Mat4& projection, const Mat4& transform, const Size& size,
                                const PixelBox& viewport, const Vec2& worldPoint);

private:
    static void clip(const Mat4& transform, const Size& size);

    CustomCommand before_;
    CustomCommand after_;
};

} // namespace cocos2d
