#pragma once

#include "base/Ref.h"
#include "base/Value.h"

namespace cocos2d {
class Node;
}

namespace cocosbuilder {

// Something that takes the nodes a builder file names as member variables
// of a target (the document root or the owner). True when it took the node.
class CCBMemberVariableAssigner {
public:
    virtual ~CCBMemberVariableAssigner() = default;
    virtual bool onAssignCCBMemberVariable(cocos2d::Ref* target, const char* memberVariableName,
                                           cocos2d::Node* node) = 0;
    virtual bool onAssignCCBCustomProperty(cocos2d::Ref* target, const char* memberVariableName,
                                           const cocos2d::Value& value) {
        return false;
    }
};

} // namespace cocosbuilder
