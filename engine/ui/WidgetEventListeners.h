#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <functional>

namespace cocos2d {
namespace ui {

// The older listener style: an engine object and one of its member
// functions, called with the sender and the event's number.
using SEL_WidgetEvent = void (Ref::*)(Ref* sender, int eventType);

// A widget's listeners of one kind of event: a function, and a target with
// its member function (the older style). Each style holds one listener,
// replaced by the next one set; the target is held while it listens, so the
// widget never calls an object that is gone.
template <class EventType>
class WidgetEventListeners {
public:
    using Callback = std::function<void(Ref*, EventType)>;

    void setCallback(const Callback& callback) { callback_ = callback; }
    void setTarget(Ref* target, SEL_WidgetEvent selector) {
        target_ = selector ? target : nullptr;
        selector_ = target ? selector : nullptr;
    }

    // Calls the function, then the target. A listener may replace either
    // while it runs: the ones being called stay alive until they return.
    void fire(Ref* sender, EventType event) const {
        const Callback callback = callback_;
        const RefPtr<Ref> target = target_;
        const SEL_WidgetEvent selector = selector_;
        if (callback) callback(sender, event);
        if (target && selector) (target.get()->*selector)(sender, static_cast<int>(event));
    }

private:
    Callback callback_;
    RefPtr<Ref> target_;
    SEL_WidgetEvent selector_ = nullptr;
};

} // namespace ui
} // namespace cocos2d
