#pragma once

#include "2d/Node.h"
#include "2d/NodeLink.h"
#include "base/RefPtr.h"
#include "base/Vector.h"

#include <vector>

namespace cocosbuilder {

// Nodes a document lists for its scripts (its outlets or its callback nodes),
// in the order they were added. Each is held, except the document's own root:
// the root holds the animation manager that holds the list, so holding the
// root back would keep both alive for ever. A root that is gone is left out.
class DocumentNodeList {
public:
    void add(cocos2d::Node* node, const cocos2d::Node* root);
    cocos2d::Vector<cocos2d::Node*> nodes() const;

private:
    struct Entry {
        cocos2d::RefPtr<cocos2d::Node> held;
        cocos2d::NodeLink root;
    };

    std::vector<Entry> entries_;
};

} // namespace cocosbuilder
