#include "events/HearingOrder.h"

#include "2d/Node.h"
#include "events/EventListener.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>

namespace cocos2d {

namespace {

enum class Band { kNegativeFixed, kTiedToNode, kFixed };

Band bandOf(const EventListener* listener) {
    if (listener->listing().node) return Band::kTiedToNode;
    return listener->getFixedPriority() < 0 ? Band::kNegativeFixed : Band::kFixed;
}

using DrawingGroup = Node::DrawingGroup;

// A node's own drawing, or (`within`) all that the group it forms holds.
struct Place {
    const Node* node;
    bool within;
};

// Whether the place is inside the group that `holder` (the place's node or
// one above it) forms.
bool groups(const Node* holder, const Place& place) {
    switch (holder->getDrawingGroup()) {
    case DrawingGroup::kNone: return false;
    case DrawingGroup::kAfter: return holder != place.node || place.within;
    case DrawingGroup::kAround:
    case DrawingGroup::kBatch: break;
    }
    return true;
}

// Whether the group around `node`, a node's own drawing or any group that
// stands below it, is a batch: the global z of what it holds counts not.
bool inBatch(const Node* node) {
    for (const Node* at = node->getParent(); at; at = at->getParent()) {
        if (at->getDrawingGroup() != DrawingGroup::kNone) return at->getDrawingGroup() == DrawingGroup::kBatch;
    }
    return false;
}

// One of the two places compared, climbing to where they meet: the node
// reached, the one below it on the way, and the highest group on the way
// that holds the place compared.
struct Climb {
    explicit Climb(const Place& start) : start(start), at(start.node) {}
    void up() {
        top();
        below = at;
        at = at->getParent();
    }
    void top() {
        if (groups(at, start)) group = at;
    }
    // The global z of what stands for the place compared in the group both
    // are in: the highest group below that holds it, else its own drawing,
    // each as queued where it shows (see Node::getStandingGlobalZ).
    float standingZ() const { return group ? group->getStandingGlobalZ() : start.node->getShownGlobalZ(); }

    const Place start;
    const Node* at;
    const Node* below = nullptr;
    const Node* group = nullptr;
};

// Whether place `a` is drawn after place `b`, another place neither inside
// the other, as the renderer orders the frame: in the innermost group that
// holds both, what stands for each (the place itself, or the highest group
// below that holds it) goes by the global z where it shows (a node drawn
// by renderers of its own where they draw, a render texture's pass where
// its sprite draws), then by the order the tree draws in. The deeper
// node climbs to the other's level (each knows its own), then both to where
// they meet or part, without walking anything else.
bool drawnLater(const Place& a, const Place& b, size_t depthA, size_t depthB) {
    Climb sideA(a);
    Climb sideB(b);
    for (; depthA > depthB; --depthA) sideA.up();
    for (; depthB > depthA; --depthB) sideB.up();
    while (sideA.at != sideB.at && sideA.at->getParent() != sideB.at->getParent()) {
        sideA.up();
        sideB.up();
    }
    if (sideA.at != sideB.at && sideA.at->getParent()) {
        sideA.up();
        sideB.up();
    }
    // Both climbed to the node where they meet, or to the roots of trees apart.
    const Node* meeting = sideA.at == sideB.at ? sideA.at : nullptr;
    if (!meeting) {
        sideA.top();
        sideB.top();
    }
    bool sharedGroup = false;
    if (meeting) {
        const bool holdsA = groups(meeting, a);
        const bool holdsB = groups(meeting, b);
        // A pass right after the drawing of the node that begins it.
        if (holdsA != holdsB) return holdsA;
        sharedGroup = holdsA;
    }
    const float zA = sideA.standingZ();
    const float zB = sideB.standingZ();
    if (zA != zB) {
        const bool batch = sharedGroup ? meeting->getDrawingGroup() == DrawingGroup::kBatch
                                       : meeting && inBatch(meeting);
        if (!batch) return zA > zB;
    }
    if (!meeting) return std::greater<const Node*>()(sideA.at, sideB.at); // trees apart
    // One node holds the other's: what hangs from a child drawn before the
    // holder is drawn before it, the rest after it.
    if (!sideA.below) return meeting->drawSlotOf(sideB.below) < 0;
    if (!sideB.below) return meeting->drawSlotOf(sideA.below) > 0;
    return meeting->drawsChildBefore(sideB.below, sideA.below);
}

// Between places of listened nodes, whose depths the nodes keep.
bool drawnLater(const Place& a, const Place& b) {
    return drawnLater(a, b, a.node->getListenedDepth(), b.node->getListenedDepth());
}

size_t depthOf(const Node* node) {
    size_t depth = 0;
    for (const Node* at = node->getParent(); at; at = at->getParent()) ++depth;
    return depth;
}

// ---- ranks in the drawing order, for many listeners at once ----

// The nodes of the listeners and the nodes above them, each with the ones
// below it among them, numbered in the order the renderer draws them: each
// group's drawing in the tree's order, then put in the order of the global z
// where each shows (keeping that order among equals), as the renderer's
// queues do.
class DrawingRanks {
public:
    explicit DrawingRanks(const std::vector<const Node*>& nodes) {
        places_.reserve(nodes.size() * 2);
        for (const Node* node : nodes) join(node);
        // Trees apart: the one at the higher address is drawn later.
        std::sort(roots_.begin(), roots_.end());
        groups_.emplace_back();
        groups_.front().entries.reserve(places_.size());
        for (const Node* root : roots_) walk(root);
        number();
    }

    size_t rankOf(const Node* node) const { return places_.at(node).rank; }

private:
    struct Place {
        const Node* firstBelow = nullptr;
        const Node* nextSibling = nullptr;
        size_t rank = 0;
    };
    // A node's own drawing, or a group of the drawing (its number among groups_).
    struct Entry {
        float order;
        const Node* node;
        size_t group;
    };
    struct Group {
        std::vector<Entry> entries;
        bool batch = false;
    };

    // Links the node and the nodes above it that are not linked yet.
    void join(const Node* node) {
        const Node* below = nullptr;
        for (const Node* at = node; at; at = at->getParent()) {
            const auto [entry, fresh] = places_.try_emplace(at);
            if (below) {
                places_[below].nextSibling = entry->second.firstBelow;
                entry->second.firstBelow = below;
            }
            if (!fresh) return;
            if (!at->getParent()) roots_.push_back(at);
            below = at;
        }
    }

    // Walks the tree from `root` in drawing order, without recursion, and
    // puts each node's drawing in the group it is drawn in. The steps on the
    // stack: visit a node (its children drawn before it are done then), put
    // its own drawing, open or close its group.
    void walk(const Node* root) {
        enum class Do { kVisit, kDraw, kOpen, kClose };
        struct Step {
            const Node* node;
            Do what;
        };
        std::vector<Step> steps{{root, Do::kVisit}};
        std::vector<size_t> open{0};
        std::vector<const Node*> children;
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            switch (step.what) {
            case Do::kDraw: add(open.back(), step.node, step.node->getShownGlobalZ(), kNoGroup); continue;
            case Do::kOpen: open.push_back(opened(open.back(), step.node)); continue;
            case Do::kClose: open.pop_back(); continue;
            case Do::kVisit: break;
            }
            const Node* node = step.node;
            const DrawingGroup group = node->getDrawingGroup();
            if (group != DrawingGroup::kNone) steps.push_back({node, Do::kClose});
            sortedChildren(node, children);
            const auto after = std::find_if(children.begin(), children.end(),
                                            [node](const Node* c) { return node->drawSlotOf(c) > 0; });
            for (auto it = children.rbegin(); it != std::make_reverse_iterator(after); ++it) steps.push_back({*it, Do::kVisit});
            if (group == DrawingGroup::kAfter) steps.push_back({node, Do::kOpen});
            steps.push_back({node, Do::kDraw});
            for (auto it = std::make_reverse_iterator(after); it != children.rend(); ++it) steps.push_back({*it, Do::kVisit});
            if (group == DrawingGroup::kAround || group == DrawingGroup::kBatch) steps.push_back({node, Do::kOpen});
        }
    }

    void sortedChildren(const Node* node, std::vector<const Node*>& children) const {
        children.clear();
        for (const Node* child = places_.at(node).firstBelow; child; child = places_.at(child).nextSibling) {
            children.push_back(child);
        }
        std::sort(children.begin(), children.end(),
                  [node](const Node* a, const Node* b) { return node->drawsChildBefore(a, b); });
    }

    // A node's own drawing, or the group it opens, standing at `globalZ`.
    void add(size_t group, const Node* node, float globalZ, size_t inner) {
        groups_[group].entries.push_back({groups_[group].batch ? 0.0f : globalZ, node, inner});
    }

    // The group that `node` opens inside `outer`.
    size_t opened(size_t outer, const Node* node) {
        const size_t inner = groups_.size();
        groups_.emplace_back();
        groups_.back().batch = node->getDrawingGroup() == DrawingGroup::kBatch;
        add(outer, node, node->getStandingGlobalZ(), inner);
        return inner;
    }

    // Ranks the nodes in the order the groups run, each put in order first.
    void number() {
        const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
        for (Group& group : groups_) {
            if (!std::is_sorted(group.entries.begin(), group.entries.end(), byOrder)) {
                std::stable_sort(group.entries.begin(), group.entries.end(), byOrder);
            }
        }
        struct Running {
            size_t group;
            size_t next;
        };
        std::vector<Running> running{{0, 0}};
        size_t rank = 0;
        while (!running.empty()) {
            Running& at = running.back();
            const std::vector<Entry>& entries = groups_[at.group].entries;
            if (at.next == entries.size()) {
                running.pop_back();
                continue;
            }
            const Entry& entry = entries[at.next++];
            if (entry.group == kNoGroup) {
                places_[entry.node].rank = rank++;
            } else {
                running.push_back({entry.group, 0});
            }
        }
    }

    static constexpr size_t kNoGroup = SIZE_MAX;
    std::unordered_map<const Node*, Place> places_;
    std::vector<const Node*> roots_;
    std::vector<Group> groups_;
};

bool fixedBefore(const EventListener* a, const EventListener* b) {
    if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
    return a->getArrival() < b->getArrival();
}

} // namespace

bool HearsBefore::operator()(const EventListener* a, const EventListener* b) const {
    const Band band = bandOf(a);
    if (band != bandOf(b)) return band < bandOf(b);
    if (band != Band::kTiedToNode) return fixedBefore(a, b);
    const Node* nodeA = a->listing().node;
    const Node* nodeB = b->listing().node;
    if (nodeA != nodeB) return drawnLater(Place{nodeA, false}, Place{nodeB, false});
    return a->getArrival() < b->getArrival();
}

bool hearsBefore(const HearingEntry& a, const HearingEntry& b) {
    if (a.listener && b.listener) return HearsBefore()(a.listener, b.listener);
    const Band bandA = a.listener ? bandOf(a.listener) : Band::kTiedToNode;
    const Band bandB = b.listener ? bandOf(b.listener) : Band::kTiedToNode;
    if (bandA != bandB) return bandA < bandB;
    const Place placeA = a.listener ? Place{a.listener->listing().node, false} : Place{a.group, true};
    const Place placeB = b.listener ? Place{b.listener->listing().node, false} : Place{b.group, true};
    return drawnLater(placeA, placeB);
}

bool showsOver(const Node* a, const Node* b) {
    if (a == b) return false;
    return drawnLater(Place{a, false}, Place{b, false}, depthOf(a), depthOf(b));
}

const Node* groupAbove(const Node* node) {
    for (const Node* at = node->getParent(); at; at = at->getParent()) {
        if (at->getDrawingGroup() != DrawingGroup::kNone) return at;
    }
    return nullptr;
}

const Node* innermostGroup(const EventListener* listener) {
    const Node* node = listener->listing().node;
    if (!node) return nullptr;
    return groups(node, Place{node, false}) ? node : groupAbove(node);
}

// Climbs to the first node whose group above is known, or whose parent
// forms a group, or a root; then notes the group above each node on the way,
// from the top.
const Node* GroupsAbove::of(const Node* node) {
    path_.clear();
    const Node* found = nullptr;
    for (const Node* at = node; at; at = at->getParent()) {
        const auto known = known_.find(at);
        if (known != known_.end()) {
            found = at->getDrawingGroup() != DrawingGroup::kNone ? at : known->second;
            break;
        }
        path_.push_back(at);
        const Node* parent = at->getParent();
        if (parent && parent->getDrawingGroup() != DrawingGroup::kNone) {
            found = parent;
            break;
        }
    }
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        known_.emplace(*it, found);
        if ((*it)->getDrawingGroup() != DrawingGroup::kNone) found = *it;
    }
    return known_.at(node);
}

const Node* GroupsAbove::innermostOf(const EventListener* listener) {
    const Node* node = listener->listing().node;
    if (!node) return nullptr;
    return groups(node, Place{node, false}) ? node : of(node);
}

void groupsUpFrom(const Node* group, std::vector<const Node*>& chain) {
    chain.clear();
    for (const Node* at = group; at; at = groupAbove(at)) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
}

std::vector<EventListener*> inHearingOrder(const std::vector<EventListener*>& listeners) {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> tied;
    std::vector<const Node*> nodes;
    for (EventListener* listener : listeners) {
        if (const Node* node = listener->listing().node) {
            nodes.push_back(node);
            tied.push_back(listener);
        } else {
            fixed.push_back(listener);
        }
    }
    std::sort(fixed.begin(), fixed.end(), fixedBefore);
    const DrawingRanks ranks(nodes);
    std::vector<std::pair<size_t, EventListener*>> ranked;
    ranked.reserve(tied.size());
    for (EventListener* listener : tied) ranked.emplace_back(ranks.rankOf(listener->listing().node), listener);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->getArrival() < b.second->getArrival();
    });
    const auto firstNonNegative =
        std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->getFixedPriority() >= 0; });
    std::vector<EventListener*> ordered(fixed.begin(), firstNonNegative);
    for (const auto& entry : ranked) ordered.push_back(entry.second);
    ordered.insert(ordered.end(), firstNonNegative, fixed.end());
    return ordered;
}

} // namespace cocos2d
