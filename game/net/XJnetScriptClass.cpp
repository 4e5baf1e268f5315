/*
 * Publishes a script class whose objects all stand for one shared native. A script call enters a
 * template wrapper that finds the native behind the this-object, then runs a small body which
 * reads from, or queues work on, the native's dispatch or room connection. The callback properties
 * read and write slots in that same native, so a callback set through one object is visible
 * through another. Property and function tables tie script names to these wrappers, and
 * defineXJnetClass hands both tables to the engine.
 */
#include "XJnetScriptClass.h"

#include "BindingReport.h"
#include "JSStringHolder.h"
#include "MacAddress.h"
#include "OwnScriptClass.h"
#include "ProxyTables.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"
#include "UserName.h"
#include "XJnet.h"
#include "base/Log.h"
#include "js_manual_conversions.h"

#include <cstdlib>
#include <cstring>
#include <js/ArrayBuffer.h>
#include <js/experimental/TypedData.h>

namespace {

// Every object keeps the one native in its own slot: all of them stand for
// it, while the proxy pair ties it to the newest only.
const JSClassOps xjnetClassOps = {};
// The class ops hold no finalizer, so collecting one of these objects leaves the native alone,
// which other objects may still share.
const JSClass xjnetClass = {"XJnet", jsbProxiedClassFlags(1), &xjnetClassOps};

// Enumerable makes the members show up in for-in loops; permanent keeps script from deleting or
// reconfiguring them. Without a read-only flag, script can still assign over a function.
constexpr unsigned memberFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The class test has to come before the slot read: an object of another class may have no such
// slot, or keep something there that is not an XJnet.
XJnet* nativeOf(JSObject* object) {
    if (!object || JS::GetClass(object) != &xjnetClass) return nullptr;
    return ownscriptclass::nativeOfObject<XJnet>(object);
}

// The native of the call's this-object; otherwise raises the message (with
// the member's name) and gives null.
XJnet* requireNative(JSContext* cx, const JS::CallArgs& args, const char* format, const char* member) {
    // computeThis boxes a primitive and replaces a missing this with the global object. A method
    // taken off its object and called bare therefore fails the class test and ends in the error
    // below.
    JS::RootedObject self(cx);
    XJnet* native = args.computeThis(cx, &self) ? nativeOf(self) : nullptr;
    if (!native) jsbRaiseError(cx, format, member);
    return native;
}

// ---------------------------------------------------------------------------
// Callback properties, in the order of the callback slots.

struct CallbackProperty {
    const char* name;
    const char* rootLabel;
};
// A row's position is its CallbackSlot value, because the accessors cast the template index
// straight to that enum: index 3 is on_data_room. Reordering rows without the enum would tie a
// name to another event's callback. A row too many does not compile, but a row too few leaves null
// names.
constexpr CallbackProperty callbackProperties[callbackSlotCount] = {
    {"on_open_dispach", "_on_open_dispach"},     {"on_open_room", "_on_open_room"},
    {"on_data_dispatch", "_on_data_dispatch"},   {"on_data_room", "_on_data_room"},
    {"on_error_dispatch", "_on_error_dispatch"}, {"on_error_room", "_on_error_room"},
    {"on_close_dispatch", "_on_close_dispatch"}, {"on_close_room", "_on_close_room"},
};

// The slot is a template argument because an engine callback receives no user data; each property
// needs its own compiled function. An empty slot reads as null.
template <size_t Slot>
bool getCallbackProperty(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    XJnet* native = requireNative(cx, args, "Invalid getter call for property %s", callbackProperties[Slot].name);
    if (!native) return false;
    args.rval().setObjectOrNull(native->callback(static_cast<CallbackSlot>(Slot)));
    return true;
}

// Null keeps the stored callback; an object replaces it; anything else
// (undefined above all) empties the slot.
template <size_t Slot>
bool setCallbackProperty(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const CallbackProperty& property = callbackProperties[Slot];
    XJnet* native = requireNative(cx, args, "Invalid setter call for property %s", property.name);
    if (!native) return false;
    // get(0) gives undefined when the setter is called without an argument, which then empties the
    // slot.
    const JS::HandleValue value = args.get(0);
    if (!value.isNull()) {
        JSObject* callback = value.isObject() ? &value.toObject() : nullptr;
        native->setCallback(cx, static_cast<CallbackSlot>(Slot), callback, property.rootLabel);
    }
    args.rval().setUndefined();
    return true;
}

constexpr char macAddressProperty[] = "network_card_mac_address";

// Gives the text kept in the native without asking the machine; in this file it is
// get_network_card_mac_address that refreshes it.
bool getMacAddressProperty(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    XJnet* native = requireNative(cx, args, "Invalid getter call for property %s", macAddressProperty);
    if (!native) return false;
    args.rval().set(jsval_from_string(cx, native->macText()));
    return true;
}

// Taking name, getter and setter from one slot number keeps the three from drifting apart.
#define XJNET_CALLBACK_PROPERTY(slot) \
    JS_PSGS(callbackProperties[slot].name, jsb::explained<getCallbackProperty<slot>>, \
            jsb::explained<setCallbackProperty<slot>>, memberFlags)

// The MAC address has a getter only, so assigning to it throws in strict mode and is ignored
// otherwise. The engine reads the table up to JS_PS_END, so new entries go before it.
const JSPropertySpec xjnetProperties[] = {
    XJNET_CALLBACK_PROPERTY(0), XJNET_CALLBACK_PROPERTY(1), XJNET_CALLBACK_PROPERTY(2),
    XJNET_CALLBACK_PROPERTY(3), XJNET_CALLBACK_PROPERTY(4), XJNET_CALLBACK_PROPERTY(5),
    XJNET_CALLBACK_PROPERTY(6), XJNET_CALLBACK_PROPERTY(7),
    JS_PSG(macAddressProperty, jsb::explained<getMacAddressProperty>, memberFlags),
    JS_PS_END,
};

#undef XJNET_CALLBACK_PROPERTY

// ---------------------------------------------------------------------------
// Functions. Each body runs once the this-object's native is known.

using FunctionBody = bool (*)(JSContext* cx, const JS::CallArgs& args, XJnet& native);

// Undefined is set before the body runs, so a body without a result need not touch the return
// value. When the native is missing, the error is already raised and the call just fails; only a
// failing body goes on to explainFailedCall.
template <const char* Name, FunctionBody Body>
bool scriptFunction(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    XJnet* native = requireNative(cx, args, "Invalid object call for function %s", Name);
    if (!native) return false;
    args.rval().setUndefined();
    if (Body(cx, args, *native)) return true;
    return jsb::explainFailedCall(cx, Name, vp, argc);
}

// Script receives the state as a plain number, so renumbering the states would change what
// existing scripts compare against.
template <ConnectionId Id>
bool getStatus(JSContext* cx, const JS::CallArgs& args, XJnet& native) {
    const auto state = static_cast<long long>(native.core().connection(Id).state());
    args.rval().set(jsval_from_long_long(cx, state));
    return true;
}

// The text is converted within the same full expression, so c_str() stays valid even if
// addressText returns a temporary.
bool getRoomAddress(JSContext* cx, const JS::CallArgs& args, XJnet& native) {
    args.rval().set(jsval_from_c_string(cx, native.core().connection(roomConnectionId).addressText().c_str()));
    return true;
}

// Asks the machine on each call and stores the answer before returning it, so the
// network_card_mac_address property gives the same text afterwards.
bool getMacAddress(JSContext* cx, const JS::CallArgs& args, XJnet& native) {
    native.setMacText(platform::machineMacAddressText());
    cocos2d::log("XJnet: network card MAC address %s", native.macText().c_str());
    args.rval().set(jsval_from_string(cx, native.macText()));
    return true;
}

// The body needs no native, yet the wrapper still insists on a valid this-object. Unlike the MAC
// address, the name is not stored in the native.
bool getUserName(JSContext* cx, const JS::CallArgs& args, XJnet&) {
    const std::string name = platform::currentUserName();
    cocos2d::log("XJnet: user name %s", name.c_str());
    args.rval().set(jsval_from_c_string(cx, name.c_str()));
    return true;
}

// The leading decimal number of a text, 0 when there is none (as atoi reads it).
int32_t portFromText(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

// Both arguments go through ToString, so a port may be given as the number 9001 or the text
// "9001". The connect is only queued: a normal return does not mean that the connection is open.
template <ConnectionId Id, const char* Name>
bool openConnection(JSContext* cx, const JS::CallArgs& args, XJnet& native) {
    if (args.length() != 2) {
        jsbRaiseError(cx, "invalid call %s: XJnet::%s", Name, Name);
        return false;
    }
    // Both strings are rooted because converting the second argument can run script and trigger a
    // collection, which could move or free the first.
    JS::RootedString host(cx, JS::ToString(cx, args[0]));
    // If the host conversion threw, the port is not converted at all, so the first exception stays
    // pending and one null check covers both failures.
    JS::RootedString port(cx, host ? JS::ToString(cx, args[1]) : nullptr);
    if (!port) return false;
    JSStringHolder hostText(host, cx);
    JSStringHolder portText(port, cx);
    // Digits are read up to the first other character: "9001x" gives 9001, and "x" gives 0, which
    // is passed on as it is.
    native.core().queueConnect(Id, hostText.utf8(), portFromText(portText.utf8()));
    // The room's open event needs the delivery; ask for it again on the main
    // thread, in case something unscheduled it.
    if (Id == roomConnectionId) native.scheduleDelivery();
    return true;
}

template <ConnectionId Id>
bool closeConnection(JSContext*, const JS::CallArgs&, XJnet& native) {
    native.core().queueClose(Id);
    return true;
}

// The bytes a send call carries: a string's UTF-8 text up to its first zero
// byte, an ArrayBuffer's bytes, or the bytes an ArrayBuffer view covers.
// Calls `use` with them; false, with nothing called, for any other value.
template <class Use>
bool withPayload(JSContext* cx, JS::HandleValue value, const Use& use) {
    if (value.isString()) {
        JSStringHolder text(value.toString(), cx);
        // The length counts UTF-8 bytes, not characters: "é" passes 2. The bytes belong to the
        // local holder, so `use` has to copy what it wants to keep.
        use(reinterpret_cast<const uint8_t*>(text.utf8()), std::strlen(text.utf8()));
        return true;
    }
    if (!value.isObject()) return false;
    JSObject* object = &value.toObject();
    size_t length = 0;
    bool shared = false;
    uint8_t* data = nullptr;
    if (JS::IsArrayBufferObject(object)) {
        JS::GetArrayBufferLengthAndData(object, &length, &shared, &data);
    } else if (JS_IsArrayBufferViewObject(object)) {
        // The length is in bytes and covers only the view's own part: a Uint16Array of 3 elements
        // gives 6, whatever the size of the buffer beneath it.
        js::GetArrayBufferViewLengthAndData(object, &length, &shared, &data);
    } else {
        return false;
    }
    // Small typed arrays can keep their bytes inside the object itself, which a collection may
    // move. `use` must therefore not allocate script objects or run script. It is called for an
    // empty buffer too, with length 0.
    JS::AutoCheckCannotGC noGC; // the data stays where it is while it is used
    use(data, length);
    return true;
}

// Sends (or stores as the keep-alive frame) one payload. Without exactly one
// argument it does nothing; a value that carries no bytes and a payload too
// large for a frame are refused with an error.
template <ConnectionId Id, bool (NetConnection::*Store)(const uint8_t*, size_t), const char* Name>
bool storePayload(JSContext* cx, const JS::CallArgs& args, XJnet& native) {
    if (args.length() != 1) return true;
    bool stored = true;
    size_t size = 0;
    const bool carriesBytes = withPayload(cx, args[0], [&](const uint8_t* bytes, size_t length) {
        size = length;
        // The member pointer decides what happens to the bytes: queueFrame for the send functions,
        // setKeepAlive for the keep-alive one.
        stored = (native.core().connection(Id).*Store)(bytes, length);
    });
    // This must be tested before `stored`, which still has its initial true when the lambda never
    // ran and would pass for success. Both errors are raised after withPayload has returned,
    // because raising allocates, which is not allowed inside its no-collection scope.
    if (!carriesBytes) {
        jsbRaiseError(cx, "invalid call %s: XJnet::%s takes a string, an ArrayBuffer or a typed array", Name, Name);
        return false;
    }
    if (!stored) {
        jsbRaiseError(cx, "XJnet::%s: %zu bytes of data do not fit one frame (at most %zu)", Name, size,
                      NetPacket::maxPayloadBytes);
    }
    return stored;
}

// The names are arrays because a string literal cannot be a template argument. The same array
// supplies the script name and the name in error messages.
constexpr char getDispatchStatusName[] = "get_dispatch_Status";
constexpr char getMacAddressName[] = "get_network_card_mac_address";
constexpr char getUserNameName[] = "get_pc_username";
constexpr char getRoomStatusName[] = "get_room_Status";
constexpr char getRoomAddressName[] = "get_ip_fromroomsocket";
constexpr char openDispatchName[] = "open_dispatch";
constexpr char openRoomName[] = "open_room";
constexpr char sendDispatchName[] = "send_dispatch";
constexpr char sendRoomName[] = "send_room";
constexpr char setKeepAliveName[] = "set_room_keeplive";
constexpr char closeDispatchName[] = "close_dispatch";
constexpr char closeRoomName[] = "close_room";

// The extra parentheses keep the commas between template arguments from splitting the macro's
// arguments. The 0 is only what script sees as the function's length; the bodies check the real
// count.
const JSFunctionSpec xjnetFunctions[] = {
    JS_FN(getDispatchStatusName, (scriptFunction<getDispatchStatusName, getStatus<dispatchConnectionId>>), 0, memberFlags),
    JS_FN(getMacAddressName, (scriptFunction<getMacAddressName, getMacAddress>), 0, memberFlags),
    JS_FN(getUserNameName, (scriptFunction<getUserNameName, getUserName>), 0, memberFlags),
    JS_FN(getRoomStatusName, (scriptFunction<getRoomStatusName, getStatus<roomConnectionId>>), 0, memberFlags),
    JS_FN(getRoomAddressName, (scriptFunction<getRoomAddressName, getRoomAddress>), 0, memberFlags),
    JS_FN(openDispatchName,
          (scriptFunction<openDispatchName, openConnection<dispatchConnectionId, openDispatchName>>), 0, memberFlags),
    JS_FN(openRoomName, (scriptFunction<openRoomName, openConnection<roomConnectionId, openRoomName>>), 0, memberFlags),
    JS_FN(sendDispatchName,
          (scriptFunction<sendDispatchName,
                          storePayload<dispatchConnectionId, &NetConnection::queueFrame, sendDispatchName>>),
          0, memberFlags),
    JS_FN(sendRoomName,
          (scriptFunction<sendRoomName, storePayload<roomConnectionId, &NetConnection::queueFrame, sendRoomName>>),
          0, memberFlags),
    JS_FN(setKeepAliveName,
          (scriptFunction<setKeepAliveName,
                          storePayload<roomConnectionId, &NetConnection::setKeepAlive, setKeepAliveName>>),
          0, memberFlags),
    JS_FN(closeDispatchName, (scriptFunction<closeDispatchName, closeConnection<dispatchConnectionId>>), 0, memberFlags),
    JS_FN(closeRoomName, (scriptFunction<closeRoomName, closeConnection<roomConnectionId>>), 0, memberFlags),
    JS_FS_END,
};

// The script constructor: a new object over the one native (arguments are
// ignored, and no "_ctor" is called).
bool XJnet_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    XJnet* native = XJnet::getInstance();
    JS::RootedObject object(cx, ownscriptclass::newObjectForCall(cx, args, &xjnetClass));
    if (!object) return false;
    // The slot has to be filled before script gets the object, since every later member call finds
    // the native through it.
    JS::SetReservedSlot(object, ownscriptclass::nativeSlot, JS::PrivateValue(native));
    ProxyRecord* record = jsb_add_proxy_pair(native, object);
    // The root takes the address of the record's field, not the pointer in it, so the record must
    // stay in place while the root exists.
    addNamedObjectRoot(cx, &record->object, "XJnet");
    args.rval().setObject(*object);
    return true;
}

} // namespace

void defineXJnetClass(JSContext* cx, JS::HandleObject global) {
    // With a null parent, the prototype inherits from the standard Object prototype.
    JS::RootedObject noParent(cx);
    if (!JS_InitClass(cx, global, noParent, &xjnetClass, jsb::explained<XJnet_constructor>, 0, xjnetProperties,
                      xjnetFunctions, nullptr, nullptr)) {
        // The function returns nothing, so the caller cannot tell that the class is missing; the
        // exception is dealt with here instead of staying pending for later script calls.
        reportOrClearPendingException(cx);
    }
}
