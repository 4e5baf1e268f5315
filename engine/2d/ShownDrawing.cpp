/*
 * Keeps up to date the global z at which a node's picture shows when renderers draw it. A change
 * comes in two halves: before it, listeners whose place would change leave; after it, the holders'
 * sets are updated and the new values carried upward. The first half must run while nodes and sets
 * still hold the old values, since it finds what moves by comparing with them. Both halves climb
 * with a worklist and stop at holders that show the same as before.
 */
#include "2d/ShownDrawing.h"

#include "events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

namespace cocos2d {


ShownDrawing& ShownDrawing::recordOf(Node* node) {
    if (!node->shownDrawing_) node->shownDrawing_ = std::make_unique<ShownDrawing>();
    return *node->shownDrawing_;
}

// The set is ordered, so its last entry is the highest: renderers at 0, 2 and 5 show the node at
// 5.
float ShownDrawing::shownWith(const Node* node, DrawingGroup group, float globalZ) {
    const ShownDrawing* record = node->shownDrawing_.get();
    if (group == DrawingGroup::kBatch || !record || record->renderers_.empty()) return Node::queuedGlobalZ(globalZ);
    return *record->renderers_.rbegin();
}

float ShownDrawing::standingWith(const Node* node, DrawingGroup group, float globalZ) {
    return Node::standsAtOwnGlobalZ(group) ? Node::queuedGlobalZ(globalZ) : shownWith(node, group, globalZ);
}

// Foretells what the holder will show without touching its set. One entry equal to the removed
// value is passed over, so another renderer at the same height still counts: from {1, 5, 5},
// removing 5 and adding 2 gives 5, while from {1, 5} it gives 2.
float ShownDrawing::shownAfter(const Node* holder, const Step& step) {
    std::optional<float> highest = step.added;
    if (const ShownDrawing* record = holder->shownDrawing_.get()) {
        auto top = record->renderers_.rbegin();
        if (top != record->renderers_.rend() && step.removed && *top == *step.removed) ++top;
        if (top != record->renderers_.rend()) highest = std::max(highest.value_or(*top), *top);
    }
    return highest ? *highest : Node::queuedGlobalZ(holder->globalZOrder_);
}

// ---- before a change ----

void ShownDrawing::nodeWillChange(Node* node, DrawingGroup group, float globalZ) {
    const float shown = shownWith(node, group, globalZ);
    const float standing = standingWith(node, group, globalZ);
    if (group != node->drawingGroup_) {
        node->listenersWillMove(); // the group draws otherwise
    } else {
        if (Node::standsAtOwnGlobalZ(group) && standing != node->getStandingGlobalZ()) {
            EventDispatcher::groupWillMove(node); // all it holds, as one
        }
        if (shown != node->shownGlobalZ_) listenersWillMove(node);
    }
    std::vector<Step> steps;
    addHolderSteps(steps, node, standing, false);
    holdersWillMove(std::move(steps));
}

void ShownDrawing::addHolderSteps(std::vector<Step>& steps, const Node* node, float standing, bool unknown) {
    const ShownDrawing* record = node->shownDrawing_.get();
    if (!record || (record->standing_ == standing && !unknown)) return;
    for (const Holding& holding : record->holders_) {
        if (holding.counted) steps.push_back(Step{holding.holder, record->standing_, standing, unknown});
    }
}

// A holder reached a second time may change by both ways at once: its
// listeners leave, and so do those of the holders above it (once each).
void ShownDrawing::holdersWillMove(std::vector<Step> steps) {
    std::unordered_map<const Node*, bool> reached; // whether left as unknown
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        Node* holder = step.holder;
        // A holder is handled at most twice: at its first step, and once more as unknown if
        // another step reaches it. Later steps are dropped, which bounds the walk.
        const auto [place, first] = reached.try_emplace(holder, false);
        const bool unknown = !first || step.unknown;
        if (unknown && place->second) continue;
        place->second = unknown;
        if (holder->drawingGroup_ == DrawingGroup::kBatch) continue;
        // For an unknown change 0 is just a filler: addHolderSteps then compares nothing and marks
        // the steps above as unknown too.
        const float shown = unknown ? 0.0f : shownAfter(holder, step);
        if (!unknown && shown == holder->shownGlobalZ_) continue;
        listenersWillMove(holder);
        if (holder->drawingGroup_ != DrawingGroup::kAround) addHolderSteps(steps, holder, shown, unknown);
    }
}

// A render texture's pass stands where the texture shows: it moves as one.
void ShownDrawing::listenersWillMove(Node* holder) {
    if (!holder->tiedListeners_.empty()) EventDispatcher::listenersOfNodeWillMove(holder);
    if (holder->drawingGroup_ == DrawingGroup::kAfter) EventDispatcher::groupWillMove(holder);
}

// ---- after it ----

void ShownDrawing::nodeChanged(Node* node) {
    node->shownGlobalZ_ = shownWith(node, node->drawingGroup_, node->globalZOrder_);
    carryUp(node);
}

void ShownDrawing::carryUp(Node* node) {
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* renderer = pending.back();
        pending.pop_back();
        ShownDrawing* record = renderer->shownDrawing_.get();
        if (!record || record->holders_.empty()) continue;
        const float standing = renderer->getStandingGlobalZ();
        if (standing == record->standing_) continue;
        for (Holding& holding : record->holders_) {
            if (!holding.counted) continue;
            Node* holder = holding.holder;
            Standings& renderers = holder->shownDrawing_->renderers_;
            // A set's values cannot be changed in place, so the entry is taken out, given the new
            // value and put back. With {1, 3} and the 3 going to 0, the set becomes {0, 1} and the
            // holder shows at 1.
            auto entry = renderers.extract(holding.entry);
            entry.value() = standing;
            holding.entry = renderers.insert(std::move(entry));
            const float shown = shownWith(holder, holder->drawingGroup_, holder->globalZOrder_);
            if (shown == holder->shownGlobalZ_) continue;
            holder->shownGlobalZ_ = shown;
            pending.push_back(holder);
        }
        // Set for a hidden renderer too, so that count enters it at its present standing when it
        // is shown again.
        record->standing_ = standing;
    }
}

// ---- renderers joining and leaving ----

// Most renderers join and leave without moving what their holder shows.
void ShownDrawing::holderWillMove(const Step& step) {
    const bool batch = step.holder->drawingGroup_ == DrawingGroup::kBatch;
    if (!batch && shownAfter(step.holder, step) != step.holder->shownGlobalZ_) holdersWillMove({step});
}

void ShownDrawing::rendererJoined(Node* holder, Node* renderer) {
    ShownDrawing& record = recordOf(renderer);
    // carryUp skips a node without holders, so standing_ may be out of date until the first one
    // joins.
    if (record.holders_.empty()) record.standing_ = renderer->getStandingGlobalZ();
    Holding holding{holder, {}, false};
    if (renderer->visible_) {
        holderWillMove(Step{holder, std::nullopt, record.standing_, false});
        record.count(holding);
    }
    record.holders_.push_back(holding);
    nodeChanged(holder);
}

// Expects an earlier rendererJoined with the same pair. The step is weighed while the entry is
// still in the set; after uncount, shownAfter could pass over another renderer's entry of equal
// value instead.
void ShownDrawing::rendererLeft(Node* holder, Node* renderer) {
    ShownDrawing& record = *renderer->shownDrawing_;
    Holding& holding = *record.holdingOf(holder);
    if (holding.counted) {
        holderWillMove(Step{holder, record.standing_, std::nullopt, false});
        record.uncount(holding);
    }
    holderGone(holder, renderer);
    nodeChanged(holder);
}

void ShownDrawing::count(Holding& holding) {
    holding.entry = recordOf(holding.holder).renderers_.insert(standing_);
    holding.counted = true;
}

void ShownDrawing::uncount(Holding& holding) {
    // Erased by iterator: by value, a multiset would also drop the entries of other renderers at
    // the same height.
    holding.holder->shownDrawing_->renderers_.erase(holding.entry);
    holding.counted = false;
}

// ---- renderers shown and hidden ----

void ShownDrawing::nodeWillShow(Node* node, bool visible) {
    const ShownDrawing* record = node->shownDrawing_.get();
    if (!record) return;
    const std::optional<float> standing = record->standing_;
    std::vector<Step> steps;
    for (const Holding& holding : record->holders_) {
        if (holding.counted == visible) continue;
        const std::optional<float> none;
        // Showing adds an entry and removes none, hiding the reverse. A node that joined one
        // holder twice gives two steps for it, which holdersWillMove takes as unknown.
        steps.push_back(Step{holding.holder, visible ? none : standing, visible ? standing : none, false});
    }
    holdersWillMove(std::move(steps));
}

void ShownDrawing::nodeShown(Node* node) {
    ShownDrawing* record = node->shownDrawing_.get();
    if (!record) return;
    for (Holding& holding : record->holders_) {
        if (holding.counted == node->visible_) continue;
        if (node->visible_) {
            record->count(holding);
        } else {
            record->uncount(holding);
        }
        nodeChanged(holding.holder);
    }
}

// A renderer draws for few holders.
std::vector<ShownDrawing::Holding>::iterator ShownDrawing::holdingOf(const Node* holder) {
    const auto last = std::find_if(holders_.rbegin(), holders_.rend(),
                                   [holder](const Holding& holding) { return holding.holder == holder; });
    // base() of a reverse iterator points one past its element, hence the step back. A holding of
    // this holder must exist.
    return std::prev(last.base());
}

// The last holding takes the place of the one leaving.
void ShownDrawing::holderGone(Node* holder, Node* renderer) {
    ShownDrawing& record = *renderer->shownDrawing_;
    *record.holdingOf(holder) = record.holders_.back();
    record.holders_.pop_back();
}

} // namespace cocos2d
