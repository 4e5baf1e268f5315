/*
 * Script functions are called by name here when a builder file's menu items and controls fire.
 * Resolving a selector leaves its colon-free name in selectorName_, and the handlers pass that
 * name to callOwner, which calls the owner's function in the realm of the script global.
 * selectorName_ is a single slot that each resolve overwrites, so only the std::function callback
 * keeps a name of its own. The owner has to be set before an event arrives, and once stamp_ is
 * stale it can be neither set nor called.
 */
#include "CCBScriptCallbackProxy.h"

#include "ProxyTables.h"
#include "RootRegistry.h"

#include "2d/NodeLink.h"
#include "base/RefPtr.h"

#include <new>

CCBScriptCallbackProxy* CCBScriptCallbackProxy::createProxy() {
    auto* proxy = new (std::nothrow) CCBScriptCallbackProxy();
    if (!proxy) return nullptr;
    if (!proxy->init()) {
        delete proxy;
        return nullptr;
    }
    proxy->autorelease();
    return proxy;
}

CCBScriptCallbackProxy::~CCBScriptCallbackProxy() { stamp_.release(scriptOwner_); }

// After each erase the search starts over, until no colon is left: "onMove:with:" becomes
// "onMovewith".
void stripSelectorColons(std::string& name) {
    for (size_t colon = name.find(':'); colon != std::string::npos; colon = name.find(':')) name.erase(colon, 1);
}

void CCBScriptCallbackProxy::resolve(const char* selectorName) {
    selectorName_ = selectorName ? selectorName : "";
    stripSelectorColons(selectorName_);
}

cocosbuilder::SEL_MenuHandler CCBScriptCallbackProxy::onResolveCCBCCMenuItemSelector(cocos2d::Ref*,
                                                                                     const char* selectorName) {
    resolve(selectorName);
    // A member pointer carries no object, so this one may be invoked only on a
    // CCBScriptCallbackProxy.
    return static_cast<cocosbuilder::SEL_MenuHandler>(&CCBScriptCallbackProxy::onMenuItemActivated);
}

cocosbuilder::SEL_CCControlHandler CCBScriptCallbackProxy::onResolveCCBCCControlSelector(cocos2d::Ref*,
                                                                                         const char* selectorName) {
    resolve(selectorName);
    return static_cast<cocosbuilder::SEL_CCControlHandler>(&CCBScriptCallbackProxy::onControlEvent);
}

bool CCBScriptCallbackProxy::onAssignCCBMemberVariable(cocos2d::Ref*, const char*, cocos2d::Node*) { return true; }

void CCBScriptCallbackProxy::setScriptOwner(JS::HandleValue owner) {
    if (stamp_.isStale()) return;
    scriptOwner_ = owner;
    // The root is registered by the address of a member, so it must not outlast the proxy; the
    // destructor hands the same member to stamp_.release.
    addNamedValueRoot(ScriptingCore::getInstance()->getContext(), &scriptOwner_, "CCBScriptCallbackProxy_owner");
}

void CCBScriptCallbackProxy::setScriptOwnerOf(cocos2d::Ref* owner) {
    ProxyRecord* record = owner ? jsb_find_proxy_by_native(owner) : nullptr;
    if (!record || !record->object) return;
    JS::RootedValue value(ScriptingCore::getInstance()->getContext(), JS::ObjectValue(*record->object));
    setScriptOwner(value);
}

std::function<void(cocos2d::Ref*)> CCBScriptCallbackProxy::onResolveCCBCCMenuItemCallback(cocos2d::Ref*,
                                                                                         const char* selectorName) {
    resolve(selectorName);
    cocos2d::NodeLink link;
    link.set(this);
    // Copied because a later resolve overwrites selectorName_: after "onPlay" and then "onQuit",
    // the first callback still calls "onPlay".
    const std::string name = selectorName_;
    return [link, name](cocos2d::Ref*) {
        if (auto* proxy = static_cast<CCBScriptCallbackProxy*>(link.get())) proxy->callOwner(name);
    };
}

void CCBScriptCallbackProxy::onMenuItemActivated(cocos2d::Ref*) { callOwner(selectorName_); }

void CCBScriptCallbackProxy::onControlEvent(cocos2d::Ref*, int) { callOwner(selectorName_); }

// A handler that throws is reported and goes no further.
void CCBScriptCallbackProxy::callOwner(const std::string& functionName) {
    if (stamp_.isStale() || !scriptOwner_.get().isObject()) return;
    // The called function may let go of the proxy, so self holds it until the call is over.
    cocos2d::RefPtr<CCBScriptCallbackProxy> self(this);
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue owner(cx, scriptOwner_.get());
    // functionName can refer to selectorName_, which changes if another selector is resolved
    // during the call, so the call uses a copy.
    const std::string name = functionName;
    if (!host->callOwnerFunction(owner, name.c_str(), JS::HandleValueArray::empty()) && JS_IsExceptionPending(cx)) {
        reportOrClearPendingException(cx);
    }
}
