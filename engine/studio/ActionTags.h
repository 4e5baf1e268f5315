#pragma once

#include <unordered_map>

namespace cocos2d {
class Node;
}

namespace cocostudio {

// The action tag that the editor gave a node: that of its user object when
// it is an ActionTimelineData or ObjectExtensionData, else a widget's own.
// False for a node without one.
bool actionTagOf(cocos2d::Node* node, int* tag);

// The nodes of the subtree (the root included) by action tag; of nodes that
// share a tag, the first one, parents before their children.
std::unordered_map<int, cocos2d::Node*> nodesByActionTag(cocos2d::Node* root);

} // namespace cocostudio
