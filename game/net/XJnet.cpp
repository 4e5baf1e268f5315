#include "XJnet.h"

#include "RootRegistry.h"
#include "ProxyTables.h"
#include "ScriptingCore.h"
#include "XJnetScriptClass.h"
#include "app/ServiceUpdates.h"
#include "base/HeldCall.h"
#include "base/Log.h"

#include <cstring>
#include <js/ArrayBuffer.h>

namespace {

XJnet* instance = nullptr;

// A new ArrayBuffer holding a copy of the bytes; null when none can be made.
JS::Value payloadBuffer(JSContext* cx, const std::vector<uint8_t>& bytes) {
    JSObject* buffer = JS::NewArrayBuffer(cx, bytes.size());
    if (!buffer) {
        JS_ClearPendingException(cx);
        return JS::NullValue();
    }
    if (!bytes.empty()) {
        JS::AutoCheckCannotGC noGC;
        bool shared = false;
        std::memcpy(JS::GetArrayBufferData(buffer, &shared, noGC), bytes.data(), bytes.size());
    }
    return JS::ObjectValue(*buffer);
}

} // namespace

void XJnet_registerAll(JSContext* cx, JS::HandleObject global) {
    XJnet* native = XJnet::getInstance();
    native->bindToCurrentContext();
    native->scheduleDelivery();
    defineXJnetClass(cx, global);
}

XJnet* XJnet::getInstance() {
    if (!instance) instance = new XJnet();
    return instance;
}

XJnet::XJnet() { core_.startNetworkThread(); }

void XJnet::setCallback(JSContext* cx, CallbackSlot slot, JSObject* callback, const char* rootLabel) {
    JS::Heap<JSObject*>& cell = callbacks_[index(slot)];
    // The same object again keeps its ticket, so its queued events still count.
    if (cell.get() == callback) return;
    cell = callback;
    addNamedObjectRoot(cx, &cell, rootLabel);
    if (callback) {
        core_.tickets().issue(slot);
    } else {
        core_.tickets().clear(slot);
    }
}

bool XJnet::boundToCurrentContext() const {
    return contextGeneration_ == ScriptingCore::getInstance()->getContextGeneration();
}

void XJnet::bindToCurrentContext() {
    if (boundToCurrentContext()) return;
    // The old context is gone: its objects must not be touched, not even by
    // the barriers of the cells that still name them.
    for (JS::Heap<JSObject*>& cell : callbacks_) forgetHeapCell(cell);
    core_.tickets().clearAll();
    core_.dropEvents();
    contextGeneration_ = ScriptingCore::getInstance()->getContextGeneration();
}

void XJnet::scheduleDelivery() {
    cocos2d::ServiceUpdates::schedule(this, cocos2d::heldCall(this, &XJnet::update), 0);
}

void XJnet::update(float) {
    std::optional<NetEvent> event = core_.takeEvent();
    if (!event || !ScriptingCore::getInstance()->getContext()) return;
    if (!boundToCurrentContext()) {
        bindToCurrentContext(); // the event was meant for the old scripts
        return;
    }
    if (isDeliverable(*event)) deliver(*event);
}

bool XJnet::isDeliverable(const NetEvent& event) {
    // Events that arrive while no script object stands for the native, and
    // events for an empty slot, are dropped.
    if (!jsb_find_proxy_by_native(this) || event.ticket == 0) return false;
    const uint64_t current = core_.tickets().current(event.slot);
    if (event.ticket == current) return true;
    cocos2d::log("XJnet: event for callback slot %d dropped: its callback was replaced (ticket %llu, now %llu)",
                 static_cast<int>(event.slot), static_cast<unsigned long long>(event.ticket),
                 static_cast<unsigned long long>(current));
    return false;
}

void XJnet::deliver(const NetEvent& event) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedValue function(cx, JS::ObjectValue(*callback(event.slot)));
    JS::RootedValue argument(cx, payloadBuffer(cx, event.data));
    JS::RootedValue ignored(cx);
    // What the callback returns or throws does not stop the delivery.
    if (!JS_CallFunctionValue(cx, nullptr, function, JS::HandleValueArray(argument), &ignored)) {
        reportOrClearPendingException(cx);
    }
}
