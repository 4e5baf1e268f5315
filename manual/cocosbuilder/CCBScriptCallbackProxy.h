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
// name (colons taken out) on its script owner: each menu item its own
// selector's, a control the last one resolved. It takes every member
// variable the file assigns to it. Its script owner is the script object of
// the owner the file is read for (made by the loader when that owner has
// one); without it the handlers call nothing.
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
    // A callback that calls the owner's function of this selector while the
    // proxy lives (it holds no reference to the proxy).
    std::function<void(cocos2d::Ref*)> onResolveCCBCCMenuItemCallback(cocos2d::Ref* target,
                                                                     const char* selectorName) override;

    void onMenuItemActivated(cocos2d::Ref* sender);
    void onControlEvent(cocos2d::Ref* sender, int controlEvent);

    const std::string& getSelectorName() const { return selectorName_; }
    // The object whose functions the handlers call (rooted while held).
    void setScriptOwner(JS::HandleValue owner);
    // The script object of an engine object as the owner, when it has one.
    void setScriptOwnerOf(cocos2d::Ref* owner);

private:
    void resolve(const char* selectorName);
    void callOwner(const std::string& functionName);

    std::string selectorName_;
    JS::Heap<JS::Value> scriptOwner_;
    ScriptContextStamp stamp_;
};

// Removes every ":" from a selector name.
void stripSelectorColons(std::string& name);
