/*
 * Reads the editor's action tags from nodes and maps a whole subtree by them, so that many lookups
 * need only one walk. The walk keeps its own stack rather than recursing, so a deep tree does not
 * use up the call stack.
 */
#include "studio/ActionTags.h"

#include "2d/Node.h"
#include "studio/ActionTimelineData.h"
#include "studio/ObjectExtensionData.h"
#include "ui/Widget.h"

#include <vector>

namespace cocostudio {

bool actionTagOf(cocos2d::Node* node, int* tag) {
    cocos2d::Ref* userObject = node->getUserObject();
    if (auto* data = dynamic_cast<timeline::ActionTimelineData*>(userObject)) {
        *tag = data->getActionTag();
        return true;
    }
    if (auto* extension = dynamic_cast<ObjectExtensionData*>(userObject)) {
        *tag = extension->getActionTag();
        return true;
    }
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node)) {
        *tag = widget->getActionTag();
        return true;
    }
    return false;
}

std::unordered_map<int, cocos2d::Node*> nodesByActionTag(cocos2d::Node* root) {
    std::unordered_map<int, cocos2d::Node*> found;
    std::vector<cocos2d::Node*> pending{root};
    while (!pending.empty()) {
        cocos2d::Node* node = pending.back();
        pending.pop_back();
        int tag = 0;
        // emplace leaves an existing entry alone, so the node met first keeps the tag.
        if (actionTagOf(node, &tag)) found.emplace(tag, node);
        const auto& children = node->getChildren().asStdVector();
        // Pushed in reverse, so the first child is popped first and its subtree is finished before
        // the next sibling.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

} // namespace cocostudio
