#pragma once

#include "ScriptContextStamp.h"

#include "2d/Layer.h"
#include "studio/builder/CCBMemberVariableAssigner.h"
#include "studio/builder/CCBSelectorResolver.h"

#include <jsapi.h>
#include <string>

// The layer that stands for a builder node of the empty class name in files
// read through "_Reader.create()". It resolves the file's menu and control
// selectors to its own handlers, which call the function of the selector's
// name (colons taken out) on its script owner, and takes every member
// variable the file assigns to it. Nothing gives a proxy an owner yet, so
// its handlers call nothing.
class CCBScriptCallbackProxy : public cocos2d::Layer,
                               public cocosbuilder::CCBSelectorResolver,
                               public cocosbuilder::CCBMemberVariableAssigner {
public:
    // A new proxy, initialised as a layer and autoreleased; null when that fails.
    static CCBScriptCallbackProxy* createProxy();
    ~CCBScriptCallbackProxy() override;

    cocosbuilder::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::Ref* target,
                                                                 const char* selectorName) override;
    cocosbuilder::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::Ref* target,
                                                                     const char* selectorName) override;
    bool onAssignCCBMemberVariable(cocos2d::Ref* target, const char* memberVariableName,
                                   cocos2d::Node* node) override;

    void onMenuItemActivated(cocos2d::Ref* sender);
    void onControlEvent(cocos2d::Ref* sender, int controlEvent);

    const std::string& getSelectorName() const { return selectorName_; }
    // The object whose functions the handlers call (rooted while held).
    void setScriptOwner(JS::HandleValue owner);

private:
    void resolve(const char* selectorName);
    void callOwner();

    std::string selectorName_;
    JS::Heap<JS::Value> scriptOwner_;
    ScriptContextStamp stamp_;
};

// Removes every ":" from a selector name.
void stripSelectorColons(std::string& name);
