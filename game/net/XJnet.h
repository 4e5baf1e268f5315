#pragma once

#include "NetEvent.h"
#include "XJnetCore.h"
#include "base/Ref.h"

#include <array>
#include <jsapi.h>
#include <string>

// Publishes the global class "XJnet".
void XJnet_registerAll(JSContext* cx, JS::HandleObject global);

// The one native behind every script object of "XJnet": the two server
// connections with their network thread, and the script callbacks that
// receive their events on the main thread, one event per frame. It lives as
// long as the process; a restart of the script environment keeps the
// connections and forgets everything that belonged to the old scripts.
class XJnet : public cocos2d::Ref {
public:
    // Made, with its network thread started, on the first call.
    static XJnet* getInstance();

    XJnetCore& core() { return core_; }

    // Main thread only from here on.
    JSObject* callback(CallbackSlot slot) const { return callbacks_[index(slot)].get(); }
    // Stores a callback (null empties the slot) and roots it under the label.
    void setCallback(JSContext* cx, CallbackSlot slot, JSObject* callback, const char* rootLabel);
    const std::string& macText() const { return macText_; }
    void setMacText(const std::string& text) { macText_ = text; }

    // When the host runs a script environment other than the one the
    // callbacks came from, forgets them and drops the events queued for them.
    void bindToCurrentContext();
    // Registers the per-frame delivery on the director's scheduler (again),
    // where it stays when a script swaps the scheduler.
    void scheduleDelivery();
    // Takes one event and calls its callback with the payload as an
    // ArrayBuffer, unless the callback is gone or was replaced meanwhile.
    void update(float dt);

private:
    XJnet();
    static size_t index(CallbackSlot slot) { return static_cast<size_t>(slot); }
    bool boundToCurrentContext() const;
    bool isDeliverable(const NetEvent& event);
    void deliver(const NetEvent& event);

    XJnetCore core_;
    std::array<JS::Heap<JSObject*>, callbackSlotCount> callbacks_;
    unsigned int contextGeneration_ = 0;
    std::string macText_;
};
