#pragma once

#include "2d/Node.h"

#include <unordered_map>

namespace cocos2d {

// The nodes that a holder keeps in a list of its own, which may name one
// node many times (a multiplex's layers, a toggle's sub-items): each node is
// linked to the holder once, when the list first names it, and unlinked when
// the list names it no more. Taking a name in and dropping one cost the same
// however many names the list has.
class HeldNodes {
public:
    HeldNodes(Node* holder, const Node::LinkSite& site) : holder_(holder), site_(site) {}
    HeldNodes(const HeldNodes&) = delete;
    HeldNodes& operator=(const HeldNodes&) = delete;

    // One name more of `node`: linked as held with the first; false, and no
    // name taken, when the holder refuses the node (see Node::linkNode). A
    // node linked already passed the holder's checks (a loop, the depth),
    // which the link keeps true while it stands.
    bool add(Node* node) {
        const auto found = names_.find(node);
        if (found != names_.end()) {
            ++found->second;
            return true;
        }
        if (!holder_->linkNode(node, Node::LinkRole::kHeld, site_)) return false;
        names_.emplace(node, 1);
        return true;
    }
    // One name less of a node named: unlinked with the last.
    void drop(Node* node) {
        const auto found = names_.find(node);
        if (found == names_.end() || --found->second > 0) return;
        names_.erase(found);
        holder_->unlinkNode(node);
    }

private:
    Node* holder_;
    Node::LinkSite site_;
    std::unordered_map<const Node*, size_t> names_;
};

} // namespace cocos2d
