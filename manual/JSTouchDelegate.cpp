/*
 * Puts touch listeners on the director's event dispatcher and turns their callbacks into calls on
 * a script object. Each callback checks the context stamp, looks the target up anew through
 * getTarget and hands the touch with its phase code to ScriptingCore. The target is kept either as
 * a rooted object or as the address of its native, and forgetTarget clears both forms. The
 * callbacks hold a bare pointer to the delegate, so the listeners must leave the dispatcher before
 * it goes; detach and the destructor both see to that.
 */
#include "JSTouchDelegate.h"

#include "ProxyTables.h"
#include "RootRegistry.h"
#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"

namespace {

enum TouchPhase { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

cocos2d::EventDispatcher* directorDispatcher() { return cocos2d::Director::getInstance()->getEventDispatcher(); }

// The slot's own reference keeps the listener alive through the removal, so it is given up only
// afterwards. Nulling the slot makes a second call do nothing.
template <class Listener>
void removeListener(Listener*& listener) {
    if (!listener) return;
    directorDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

// The old listener leaves first, so a delegate registered twice for one kind does not receive each
// touch twice. The retain is the one that removeListener gives back.
template <class Listener>
void installListener(Listener*& slot, Listener* listener, int priority) {
    removeListener(slot);
    directorDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    listener->retain();
    slot = listener;
}

} // namespace

JSTouchDelegate::~JSTouchDelegate() {
    forgetTarget();
    dropListeners();
}

void JSTouchDelegate::holdTarget(JSObject* target) {
    forgetTarget();
    if (stamp_.isStale() || !target) return;
    // Only the native's address is kept here; rooting the object as well would keep it alive past
    // its pair.
    if (ProxyRecord* record = jsb_find_proxy_by_object(target)) {
        targetNative_ = record->native;
        return;
    }
    targetObject_ = target;
    addNamedObjectRoot(ScriptingCore::getInstance()->getContext(), &targetObject_, "JSB_TouchDelegateTarget, target");
    targetRooted_ = true;
}

JSObject* JSTouchDelegate::getTarget() const {
    if (stamp_.isStale()) return nullptr;
    if (targetRooted_) return targetObject_.get();
    // Looked up at each call, because the pair may have ended since holdTarget; the answer is then
    // null.
    ProxyRecord* record = targetNative_ ? jsb_find_proxy_by_native(targetNative_) : nullptr;
    return record ? record->object.get() : nullptr;
}

void JSTouchDelegate::forgetTarget() {
    stamp_.release(targetObject_);
    targetRooted_ = false;
    targetNative_ = nullptr;
}

void JSTouchDelegate::registerAllAtOnce(int priority) {
    auto* listener = cocos2d::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = touchesHandler(kTouchBegan);
    listener->onTouchesMoved = touchesHandler(kTouchMoved);
    listener->onTouchesEnded = touchesHandler(kTouchEnded);
    listener->onTouchesCancelled = touchesHandler(kTouchCancelled);
    installListener(allAtOnceListener_, listener, priority);
}

void JSTouchDelegate::registerOneByOne(int priority, bool swallowsTouches) {
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowsTouches);
    // The first phase has a handler of its own because its bool answer decides whether this
    // listener claims the touch.
    listener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = touchHandler(kTouchMoved);
    listener->onTouchEnded = touchHandler(kTouchEnded);
    listener->onTouchCancelled = touchHandler(kTouchCancelled);
    installListener(oneByOneListener_, listener, priority);
}

void JSTouchDelegate::dropListeners() {
    removeListener(oneByOneListener_);
    removeListener(allAtOnceListener_);
}

void JSTouchDelegate::detach() {
    forgetTarget();
    dropListeners();
    // Comes last: it may delete the delegate, so no member may be touched after it.
    release();
}

// Claims the touch only when the script answers true itself.
bool JSTouchDelegate::onTouchBegan(cocos2d::Touch* touch) {
    if (stamp_.isStale()) return false;
    ScriptingCore* host = ScriptingCore::getInstance();
    JS::RootedObject target(host->getContext(), getTarget());
    JS::RootedValue result(host->getContext());
    host->dispatchTouchToOwner(kTouchBegan, touch, target, &result);
    // An answer of 1 or a non-empty string does not claim the touch, nor does a method that
    // returns nothing.
    return result.isBoolean() && result.toBoolean();
}

std::function<void(cocos2d::Touch*, cocos2d::Event*)> JSTouchDelegate::touchHandler(int code) {
    return [this, code](cocos2d::Touch* touch, cocos2d::Event*) {
        if (stamp_.isStale()) return;
        ScriptingCore* host = ScriptingCore::getInstance();
        JS::RootedObject target(host->getContext(), getTarget());
        host->dispatchTouchToOwner(code, touch, target);
    };
}

std::function<void(const std::vector<cocos2d::Touch*>&, cocos2d::Event*)> JSTouchDelegate::touchesHandler(int code) {
    return [this, code](const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
        if (stamp_.isStale()) return;
        ScriptingCore* host = ScriptingCore::getInstance();
        JS::RootedObject target(host->getContext(), getTarget());
        host->dispatchTouchesToOwner(code, touches, target);
    };
}
