#pragma once

#include "base/Ref.h"

#include <functional>

namespace cocos2d {
class Node;
}

namespace cocosbuilder {

// The handlers a builder file's selectors resolve to, bound by the reader to
// their target (the document root or the owner).
using SEL_MenuHandler = void (cocos2d::Ref::*)(cocos2d::Ref* sender);
using SEL_CCControlHandler = void (cocos2d::Ref::*)(cocos2d::Ref* sender, int controlEvent);
using SEL_CallFuncN = void (cocos2d::Ref::*)(cocos2d::Node* node);

// Something that turns the selector names of a file into handlers of a
// target. A null handler leaves the selector unconnected.
class CCBSelectorResolver {
public:
    virtual ~CCBSelectorResolver() = default;
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::Ref* target, const char* selectorName) = 0;
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(cocos2d::Ref* target, const char* selectorName) {
        return nullptr;
    }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::Ref* target, const char* selectorName) = 0;
    // The whole callback of a menu item of that selector, for a resolver
    // that serves every name with one handler and must know which name an
    // item calls; empty (the default) to resolve the handler as above.
    virtual std::function<void(cocos2d::Ref*)> onResolveCCBCCMenuItemCallback(cocos2d::Ref* target,
                                                                             const char* selectorName) {
        return nullptr;
    }
};

} // namespace cocosbuilder
