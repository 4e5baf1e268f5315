/*
 * Keeps listed nodes by strong reference, or by link for the root, and rebuilds one ordered list
 * on request.
 */
#include "studio/builder/DocumentNodeList.h"

namespace cocosbuilder {

void DocumentNodeList::add(cocos2d::Node* node, const cocos2d::Node* root) {
    if (!node) return;
    Entry entry;
    if (node == root) {
        entry.root.set(node);
    } else {
        entry.held = node;
    }
    entries_.push_back(std::move(entry));
}

cocos2d::Vector<cocos2d::Node*> DocumentNodeList::nodes() const {
    cocos2d::Vector<cocos2d::Node*> list;
    list.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        // An empty held marks a root entry; its link may give null, so the result can be shorter
        // than entries_.
        cocos2d::Node* node = entry.held ? entry.held.get() : entry.root.get();
        if (node) list.pushBack(node);
    }
    return list;
}

} // namespace cocosbuilder
