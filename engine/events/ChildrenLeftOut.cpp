#include "events/ChildrenLeftOut.h"

#include "2d/Node.h"
#include "events/EventListener.h"
#include "events/EventListenerList.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace cocos2d {

namespace {

// The holders, each found by its node; never destroyed, as holders may
// outlive the program's statics.
std::unordered_map<const Node*, ChildrenLeftOut*>& holderOf() {
    static auto* holders = new std::unordered_map<const Node*, ChildrenLeftOut*>();
    return *holders;
}

} // namespace

ChildrenLeftOut::ChildrenLeftOut(const Node* holder) : holder_(holder) { holderOf().emplace(holder, this); }

ChildrenLeftOut::~ChildrenLeftOut() { holderOf().erase(holder_); }

bool ChildrenLeftOut::anyHolder() { return !holderOf().empty(); }

bool ChildrenLeftOut::isLeftOut(const Node* node) {
    const auto& holders = holderOf();
    if (holders.empty()) return false;
    for (const Node* child = node; child->getParent(); child = child->getParent()) {
        const auto found = holders.find(child->getParent());
        if (found != holders.end() && found->second->leavesOut(child)) return true;
    }
    return false;
}

// Telling runs no script: no holder comes or goes meanwhile.
void ChildrenLeftOut::settleAll() {
    for (const auto& entry : holderOf()) entry.second->settle();
}

void ChildrenLeftOut::forgetChild(const Node* child) {
    const auto found = std::lower_bound(told_.begin(), told_.end(), child);
    if (found != told_.end() && *found == child) told_.erase(found);
}

// A holder that begins or stops leaving children out, or tells for the first
// time since it had no listener below it, has every listener below it placed
// again; else only those below the children drawn now and not then, or then
// and not now. One with no listener below it tells nothing.
void ChildrenLeftOut::settle() {
    if (holder_->getListenersBelow() == 0) {
        known_ = false;
        return;
    }
    const bool any = leavesOutAny();
    now_.clear();
    if (any) drawnNow(now_);
    std::sort(now_.begin(), now_.end());
    if (!known_ || any != toldAny_) {
        unplaceBelow(holder_);
    } else if (now_ != told_) {
        std::vector<const Node*> changed;
        std::set_symmetric_difference(told_.begin(), told_.end(), now_.begin(), now_.end(),
                                      std::back_inserter(changed));
        for (const Node* child : changed) unplaceBelow(child);
    }
    known_ = true;
    toldAny_ = any;
    told_.swap(now_);
}

void ChildrenLeftOut::unplaceBelow(const Node* node) {
    if (node->getListenersBelow() == 0) return;
    std::vector<EventListener*> moving;
    const_cast<Node*>(node)->forEachListenedNode([&moving](Node* listened) {
        for (EventListener* listener : listened->getTiedListeners()) {
            if (EventListenerList::leavesOutUndrawnOf(listener)) moving.push_back(listener);
        }
    });
    EventListenerList::unplaceAll(moving);
}

} // namespace cocos2d
