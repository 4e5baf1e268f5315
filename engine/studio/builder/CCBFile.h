#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"

namespace cocosbuilder {

// The place of a sub-file in a node graph while it is read: it holds the
// sub-file's root, which then takes its place (and its placement).
class CCBFile : public cocos2d::Node {
public:
    static CCBFile* create();

    cocos2d::Node* getCCBFileNode() const { return fileNode_.get(); }
    void setCCBFileNode(cocos2d::Node* node) { fileNode_ = node; }

private:
    cocos2d::RefPtr<cocos2d::Node> fileNode_;
};

} // namespace cocosbuilder
