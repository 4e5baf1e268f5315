#pragma once

#include <unordered_map>
#include <vector>

namespace cocos2d {

class EventListener;
class Node;

// Whether listener `a` hears an event before listener `b` of the same
// dispatcher and id: listeners of a negative fixed priority (lower first),
// then the listeners tied to nodes, the front-most node first (the later
// drawn, as the renderer orders the frame: in the innermost drawing group
// that holds both nodes (see Node::getDrawingGroup), what stands there for
// each, the node or the highest group below that holds it, by the global z
// where it shows (see ShownDrawing), higher first, but in a batch; then in
// the tree's drawing order:
// each node draws the children its kind draws before itself, then itself,
// then the others, siblings in local z order, order of arrival and then the
// order they took their places in; see Node::drawSlotOf), then listeners of
// a fixed priority of 0 or more (lower first); equal places in the order
// they were added. Nodes of trees apart come in an order that holds while
// the trees stay apart.
//
// A listener's place follows the node it was added with and its fixed
// priority; what is about to change either has its list take it out first
// (see EventListenerList), so that the places in an order stay comparable.
struct HearsBefore {
    bool operator()(const EventListener* a, const EventListener* b) const;
};

// Whether node `a`'s own drawing is drawn after node `b`'s (shows over it
// where both draw), in the order HearsBefore reads for their listeners,
// whether they have listeners or not; false for one node. Climbs from each
// to where they meet.
bool showsOver(const Node* a, const Node* b);

// An entry of a list's order: a listener, or all that a drawing group holds
// (a render texture's pass, or the group's node with all below it). What a
// group holds hears together, before or after everything outside it that is
// not inside it, whatever the group's global z: its entry stands for it
// among the entries of the group around it (see ListenerOrder).
struct HearingEntry {
    EventListener* listener = nullptr;
    const Node* group = nullptr;
};
// As HearsBefore, for two entries of one group's order.
bool hearsBefore(const HearingEntry& a, const HearingEntry& b);

// The nearest node above `node` whose drawing forms a group (every such
// node holds what the group `node` forms holds); null when there is none.
const Node* groupAbove(const Node* node);
// The innermost group holding the listener's node's own drawing: the node
// itself when its group holds its own drawing; null for a listener of a
// fixed priority or one no group holds.
const Node* innermostGroup(const EventListener* listener);
// `group` and the groups above it, the outermost first.
void groupsUpFrom(const Node* group, std::vector<const Node*>& chain);

// groupAbove and innermostGroup for many nodes at once: each node on their
// ways up is read once.
class GroupsAbove {
public:
    const Node* of(const Node* node);
    const Node* innermostOf(const EventListener* listener);

private:
    std::unordered_map<const Node*, const Node*> known_;
    std::vector<const Node*> path_;
};

// Listeners of one list in the order HearsBefore gives, found for many at
// once: their nodes are numbered in one walk of the drawing order of the
// nodes on their ways up, with no comparison climbing the tree.
std::vector<EventListener*> inHearingOrder(const std::vector<EventListener*>& listeners);

} // namespace cocos2d
