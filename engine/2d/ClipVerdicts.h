#pragma once

#include "math/Geometry.h"
#include "math/Mat4.h"

namespace cocos2d {

class Node;

// Where clipping containers let what they hold show, as touches see it (see
// Node::clipsAwayAt). While a scope lives (a dispatch of touches), the
// verdict of a container at a point is judged once and shared by every node
// under it that asks there, however many. Whatever a verdict may read
// changing (a node's transform, visibility, parent, links or life, a draw
// node's shapes, a clip's settings, the projection) drops them all, and so
// does the end of the outermost scope: no verdict outlives the dispatch
// that judged it, nor a change made meanwhile (by a listener that moved a
// node, say).
class ClipVerdicts {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Whether the node's clipping hides the point of the world, judged where
    // the node stands in the world; taken from the scope's verdicts when one
    // was judged there.
    static bool clipsAwayAt(const Node* node, const Vec2& worldPoint);
    // Something that a verdict may read changed.
    static void forget() {
        if (kept_) forgetAll();
    }

    // Whether the scissor box that a container of the running scene clips to
    // on the window (its rectangle (0, 0, size) drawn through `nodeToWorld`,
    // see ScissorClip) leaves out the pixel where the window shows the point
    // of the world (as a touch there lands). Without a view, the box is the
    // one around the rectangle in the world, edges included.
    static bool scissorHidesAt(const Mat4& nodeToWorld, const Size& size, const Vec2& worldPoint);

private:
    static void forgetAll();

    static bool kept_;
};

} // namespace cocos2d
