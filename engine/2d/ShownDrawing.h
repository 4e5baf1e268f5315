#pragma once

#include "2d/Node.h"
#include "base/EntryPool.h"

#include <memory_resource>
#include <optional>
#include <set>
#include <vector>

namespace cocos2d {

// Where a node's own drawing shows, for the order its listeners hear in
// (see HearsBefore). A node drawn by renderers of its own draws nothing
// itself: its picture is what they draw, the nodes it links as its own
// drawing (a protected node's protected children, a render texture's
// sprite, an inner label) and the children it draws as its own (see
// Node::drawAsOwn). It shows at the highest global z among those it draws
// with now (a hidden one draws nothing: an item's image, a button's face,
// a check box's box not shown), each counted where it stands itself (see
// Node::getStandingGlobalZ):
// a clipping or grid group and a batch at their own global z, any other node
// where its own drawing shows. A node without renderers shown, and a batch
// whatever draws for it, shows at its own global z. All as the renderer
// queues them: NaN and -0 as 0.
//
// Each node keeps the global z it shows at. A change that moves it (a global
// z or drawing group of the node or of one of its renderers, a renderer
// joining, leaving, shown or hidden) has the listeners it moves leave their
// places first: the holder's own, and of a render texture, whose pass
// stands where the texture shows, the pass's as one entry (see
// ListenerOrder), as of a clipping or grid group or a batch whose own
// global z changes. It is then carried from holder to holder as far as it
// changes what they show, each holder keeping where its renderers stand in
// order, so that one renderer's change costs the same among many, and
// whatever the groups moved hold.
class ShownDrawing {
public:
    using DrawingGroup = Node::DrawingGroup;

    // The node's global z, or the drawing group it forms, is about to be
    // these: the listeners that follow what it shows leave their places.
    static void nodeWillChange(Node* node, DrawingGroup group, float globalZ);
    // The node's global z or drawing group changed: what it shows at is
    // found again and carried to the nodes it draws for.
    static void nodeChanged(Node* node);

    // `renderer` draws `holder`'s picture from now on, or no longer.
    static void rendererJoined(Node* holder, Node* renderer);
    static void rendererLeft(Node* holder, Node* renderer);
    // `holder` is going: `renderer` no longer draws for it, and nothing is
    // placed again.
    static void holderGone(Node* holder, Node* renderer);
    // The node is about to be shown or hidden, and then is: the nodes it
    // draws for show where the renderers they draw with then stand.
    static void nodeWillShow(Node* node, bool visible);
    static void nodeShown(Node* node);

private:
    using Standings = std::pmr::multiset<float>;
    // A node this one draws for, and this one's entry in that node's set,
    // which it has while it is shown.
    struct Holding {
        Node* holder;
        Standings::iterator entry;
        bool counted;
    };
    // A holder whose renderers change: one leaves from `removed`, one comes
    // at `added` (each when given). `unknown` when the change cannot be
    // told from one such step (the holder is reached by two ways).
    struct Step {
        Node* holder;
        std::optional<float> removed;
        std::optional<float> added;
        bool unknown;
    };

    static ShownDrawing& recordOf(Node* node);
    static float shownWith(const Node* node, DrawingGroup group, float globalZ);
    static float standingWith(const Node* node, DrawingGroup group, float globalZ);
    static float shownAfter(const Node* holder, const Step& step);
    // The listeners that follow where the holders show leave their places
    // wherever the steps change it, up to the holders above; of one holder,
    // only when the step moves it.
    static void holdersWillMove(std::vector<Step> steps);
    static void holderWillMove(const Step& step);
    static void listenersWillMove(Node* holder);
    // The steps for the holders of `node`, standing at `standing` next.
    static void addHolderSteps(std::vector<Step>& steps, const Node* node, float standing, bool unknown);
    // Finds again where the holders above `node` show, after its standing changed.
    static void carryUp(Node* node);
    // The holding of `holder` (the last, when this node joined it more than once).
    std::vector<Holding>::iterator holdingOf(const Node* holder);
    // The holder's set takes this node's entry, or lets go of it.
    void count(Holding& holding);
    void uncount(Holding& holding);

    // Where each of the node's renderers stands, in order.
    Standings renderers_{entryPool<ShownDrawing>()};
    // The nodes it draws for (one holding each time it joined one), and
    // where it stands in their sets.
    std::vector<Holding> holders_;
    float standing_ = 0.0f;
};

} // namespace cocos2d
