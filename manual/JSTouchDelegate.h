#pragma once

#include "ScriptContextStamp.h"
#include "base/Ref.h"

#include <functional>
#include <jsapi.h>
#include <vector>

namespace cocos2d {
class Event;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Touch;
} // namespace cocos2d

// Forwards touches to the methods of a script object ("onTouchBegan" and
// its siblings, or "onTouchesBegan" and its siblings) through touch
// listeners of its own on the director's event dispatcher. Lives from its
// registration until detach.
class JSTouchDelegate : public cocos2d::Ref {
public:
    JSTouchDelegate() = default;
    ~JSTouchDelegate() override;

    // Holds the object that receives the touches. An object that stands for
    // a native lives as long as its pair: it is reached through the native
    // at each call, not rooted. Any other object is rooted while held.
    void holdTarget(JSObject* target);
    // The target, or null once it is gone.
    JSObject* getTarget() const;
    bool isTargetRooted() const { return targetRooted_; }

    // Replaces the delegate's listener of the kind with a new one at the
    // priority.
    void registerAllAtOnce(int priority);
    void registerOneByOne(int priority, bool swallowsTouches);
    // Lets go of the target and the listeners, then of the delegate itself.
    void detach();

private:
    bool onTouchBegan(cocos2d::Touch* touch);
    std::function<void(cocos2d::Touch*, cocos2d::Event*)> touchHandler(int code);
    std::function<void(const std::vector<cocos2d::Touch*>&, cocos2d::Event*)> touchesHandler(int code);
    void forgetTarget();
    void dropListeners();

    JS::Heap<JSObject*> targetObject_;
    bool targetRooted_ = false;
    void* targetNative_ = nullptr;
    // Retained, so that removing them stays safe after the dispatcher let go.
    cocos2d::EventListenerTouchOneByOne* oneByOneListener_ = nullptr;
    cocos2d::EventListenerTouchAllAtOnce* allAtOnceListener_ = nullptr;
    ScriptContextStamp stamp_;
};
