/*
 * Binds the engine's WebSocket to a global script class. The constructor makes a script object, a
 * native socket and a delegate, and pairs and roots the object before it starts the socket. Events
 * then travel from the socket through the delegate to the object's "onopen", "onmessage",
 * "onerror" and "onclose". Calls go the other way: socketNative finds the socket paired with the
 * this-object and hands it to send, close or readyState. The close event ends the arrangement: its
 * handler runs, the root and the pair go, then socket and delegate are deleted.
 */
#include "jsb_websocket.h"

#include "BindingReport.h"
#include "MessageArrayBuffer.h"
#include "cocos2d_specifics.h"
#include "NetworkText.h"
#include "OwnScriptClass.h"
#include "ProxyTables.h"
#include "RootRegistry.h"
#include "ScriptContextStamp.h"
#include "ScriptingCore.h"
#include "base/Log.h"
#include "js_manual_conversions.h"
#include "network/WebSocket.h"
#include "FailedCalls.h"

#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/PropertyAndElement.h>
#include <unordered_set>

using cocos2d::network::WebSocket;

namespace {

constexpr char unitSourcePath[] = "..\\manual\\network\\jsb_websocket.cpp";

// Frees nothing, because the native socket does not depend on the collection of its script object:
// onClose deletes it.
void finalizeWebSocket(JS::GCContext*, JSObject*) {}
const JSClassOps webSocketClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeWebSocket};
const JSClass webSocketClass = {"WebSocket", jsbProxiedClassFlags(2) | JSCLASS_FOREGROUND_FINALIZE, &webSocketClassOps};

// Hands the socket's events to the functions its script object holds, and
// frees the socket and itself after the last one. Every delegate is listed
// until then, so that a new script environment can close the sockets of the
// one before; those call nothing.
class JSB_WebSocketDelegate : public WebSocket::Delegate {
public:
    explicit JSB_WebSocketDelegate(WebSocket* socket) : socket_(socket) { live().insert(this); }
    ~JSB_WebSocketDelegate() override { live().erase(this); }

    // Asks the sockets of environments that are gone to close.
    static void closeStaleSockets() {
        for (JSB_WebSocketDelegate* delegate : live()) {
            if (delegate->stamp_.isStale()) delegate->socket_->close();
        }
    }

    void onOpen(WebSocket* ws) override { dispatch(ws, "open", "onopen", nullptr); }

    void onMessage(WebSocket* ws, const WebSocket::Data& data) override {
        dispatch(ws, "message", "onmessage", &data);
    }

    void onError(WebSocket* ws, const WebSocket::ErrorCode&) override { dispatch(ws, "error", "onerror", nullptr); }

    void onClose(WebSocket* ws) override {
        // The handler must run before the cleanup below, since dispatch finds the script object
        // through the pair that is dropped there.
        dispatch(ws, "close", "onclose", nullptr);
        ScriptingCore* host = ScriptingCore::getInstance();
        // With a stale stamp no record is looked up or dropped, and only the socket and the
        // delegate are freed.
        ProxyRecord* record = stamp_.isStale() ? nullptr : jsb_find_proxy_by_native(ws);
        if (record) {
            // The root is known by the address of the record's field, so it has to go while the
            // record still exists.
            removeObjectRoot(host->getContext(), &record->object);
            jsb_drop_proxy_pair(record, nullptr);
        }
        // The constructor made both with new. Neither may be touched afterwards, so these stay the
        // last statements.
        delete ws;
        delete this;
    }

private:
    // Calls the named function of the socket's script object with a new
    // event object {type[, data]}; nothing once the socket has no object.
    void dispatch(WebSocket* ws, const char* type, const char* function, const WebSocket::Data* message) {
        // Tested first, so that a socket of an earlier environment reaches neither the proxy
        // lookup nor the present context.
        if (stamp_.isStale()) return;
        ProxyRecord* record = jsb_find_proxy_by_native(ws);
        ScriptingCore* host = ScriptingCore::getInstance();
        JSContext* cx = host->getContext();
        if (!record || !cx || !host->getGlobal()) return;
        JS::RootedObject global(cx, host->getGlobal());
        // New objects belong to the current realm, so the global's realm is entered before the
        // event is made.
        JSAutoRealm realm(cx, global);
        JS::RootedObject event(cx, JS_NewPlainObject(cx));
        JS::RootedValue typeValue(cx, jsval_from_c_string(cx, type));
        // A failure in any of these steps drops the event, so a handler does not see a half-filled
        // one. For "open", "error" and "close" the message is null and setData is skipped.
        if (!event || !JS_SetProperty(cx, event, "type", typeValue) || (message && !setData(cx, event, *message))) {
            reportOrClearPendingException(cx);
            return;
        }
        // The object is read from its rooted record only now, because the allocations above may
        // collect and move it.
        JS::RootedValue owner(cx, JS::ObjectValue(*record->object));
        JS::RootedValue argument(cx, JS::ObjectValue(*event));
        host->callOwnerFunction(owner, function, JS::HandleValueArray(argument));
    }

    static bool setData(JSContext* cx, JS::HandleObject event, const WebSocket::Data& message) {
        JS::RootedValue data(cx);
        if (message.isBinary) {
            // A message of len 0 is built by the second call even when it has storage. The raw
            // pointer goes into the rooted value before JS_SetProperty, which may allocate.
            JSObject* buffer = message.storage && message.len > 0 ? newMessageArrayBuffer(cx, *message.storage)
                                                                  : newArrayBufferCopy(cx, message.bytes, message.len);
            if (!buffer) return false;
            data.setObject(*buffer);
        } else {
            JSString* text = newStringFromNetworkText(cx, message.bytes, message.len);
            if (!text) return false;
            data.setString(text);
        }
        return JS_SetProperty(cx, event, "data", data);
    }

    // Built at first use, so it exists before the first delegate enters itself, and shared by the
    // delegates of all environments.
    static std::unordered_set<JSB_WebSocketDelegate*>& live() {
        static std::unordered_set<JSB_WebSocketDelegate*> delegates;
        return delegates;
    }

    WebSocket* socket_;
    // Made together with the delegate, so it marks the script environment in which the socket was
    // constructed.
    ScriptContextStamp stamp_;
};

// Null when the this-value gives no object or the object has no pair. A script object can outlive
// its socket: once onClose has dropped the pair, socketNative answers its calls with an error.
WebSocket* socketOfThis(JSContext* cx, const JS::CallArgs& args) {
    JS::RootedObject self(cx);
    if (!args.computeThis(cx, &self)) return nullptr;
    ProxyRecord* record = jsb_find_proxy_by_object(self);
    return record ? static_cast<WebSocket*>(record->native) : nullptr;
}

bool wrongCount(JSContext* cx, unsigned given, unsigned expected) {
    jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", given, expected);
    return false;
}

// The protocol list of the constructor's second argument; false (with the
// failure reported) when it cannot be read.
bool readProtocols(JSContext* cx, JS::HandleValue value, std::vector<std::string>* protocols) {
    if (value.isString()) {
        std::string protocol;
        if (!jsval_to_string(cx, value, &protocol)) {
            JSB_REPORT(cx, "js_cocos2dx_extension_WebSocket_constructor", "Error processing arguments");
            return false;
        }
        protocols->push_back(protocol);
        return true;
    }
    // Other values, such as undefined or a number, add no protocol and are not an error.
    if (!value.isObject()) return true;
    JS::RootedObject list(cx, &value.toObject());
    bool isArray = false;
    if (!JS::IsArrayObject(cx, list, &isArray) || !isArray) {
        JSB_REPORT(cx, "js_cocos2dx_extension_WebSocket_constructor", "Object must be an array");
        return false;
    }
    uint32_t length = 0;
    JS::GetArrayLength(cx, list, &length);
    // Appends in list order, so ["a", "b"] gives "a", then "b". A failing element ends the whole
    // read, and the constructor then gives up before it makes a socket.
    for (uint32_t i = 0; i < length; ++i) {
        JS::RootedValue element(cx);
        std::string protocol;
        if (!JS_GetElement(cx, list, i, &element) || !jsval_to_string(cx, element, &protocol)) {
            JSB_REPORT(cx, "js_cocos2dx_extension_WebSocket_constructor", "Error processing arguments");
            return false;
        }
        protocols->push_back(protocol);
    }
    return true;
}

bool js_cocos2dx_extension_WebSocket_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) return wrongCount(cx, argc, 1);
    std::string url;
    if (!jsval_to_string(cx, args[0], &url)) {
        JSB_REPORT(cx, "js_cocos2dx_extension_WebSocket_constructor", "Error processing arguments");
        return false;
    }
    std::vector<std::string> protocols;
    if (argc == 2 && !readProtocols(cx, args[1], &protocols)) return false;
    JS::RootedObject object(cx, ownscriptclass::newObjectForCall(cx, args, &webSocketClass));
    if (!object) return false;
    JS::RootedValue protocol(cx, JS::StringValue(JS_GetEmptyString(cx)));
    constexpr unsigned fixed = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
    // "URL" keeps the first argument as the script passed it, while the socket gets the converted
    // string.
    if (!JS_DefineProperty(cx, object, "URL", args[0], fixed) ||
        !JS_DefineProperty(cx, object, "protocol", protocol, fixed)) {
        return false;
    }
    // The steps that return false are all behind us here, so none of those returns has a native
    // socket to free.
    auto* socket = new WebSocket();
    ProxyRecord* record = jsb_add_proxy_pair(static_cast<void*>(socket), object);
    // Keeps the script object alive until onClose, even when the script holds no reference to it,
    // so that later events still find their handlers.
    addNamedObjectRoot(cx, &record->object, "WebSocket");
    // Comes after pairing and rooting, because dispatch ignores events of a socket without a
    // record. One argument passes null for the protocols; two pass the vector, even if it stayed
    // empty.
    socket->init(*new JSB_WebSocketDelegate(socket), url, argc == 2 ? &protocols : nullptr);
    args.rval().setObject(*object);
    return true;
}

// Each native's body runs once the this-object's socket is known.
using SocketBody = bool (*)(JSContext* cx, const JS::CallArgs& args, WebSocket& socket);

// Name and Body are template arguments, so each instantiation is an ordinary native function that
// can stand in the tables below.
template <const char* Name, SocketBody Body>
bool socketNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    WebSocket* socket = socketOfThis(cx, args);
    if (!socket) {
        JSB_REPORT(cx, Name, "Invalid Native Object");
        return false;
    }
    // The default result, set before Body runs so that only readyState has to replace it.
    args.rval().setUndefined();
    return Body(cx, args, *socket);
}

// A message cannot go out before the socket opens: sending one then throws,
// as a browser's send does. Once close() was called, messages are dropped.
bool send(JSContext* cx, const JS::CallArgs& args, WebSocket& socket) {
    if (args.length() != 1) return wrongCount(cx, args.length(), 1);
    const char* data = nullptr;
    size_t length = 0;
    const bool text = args[0].isString() || args[0].isNumber();
    // Anything but a string, a number or a buffer with bytes is logged and ignored, and the call
    // returns undefined. This test precedes the state check, so such a value does not throw while
    // connecting either.
    if (!text && !(args[0].isObject() && bufferBytes(&args[0].toObject(), &data, &length) && data && length > 0)) {
        cocos2d::log("data type to be sent is unsupported.");
        return true;
    }
    if (socket.getReadyState() == WebSocket::State::CONNECTING) {
        jsbRaiseError(cx, "WebSocket.send: the socket is still connecting (readyState 0): send once it is open");
        return false;
    }
    if (!text) {
        // The pointer leads into the script's own buffer. No script runs between bufferBytes and
        // this call, and a conversion added in between could invalidate it.
        socket.send(reinterpret_cast<const unsigned char*>(data), static_cast<unsigned int>(length));
        return true;
    }
    std::string message;
    // Strings and numbers both go out as text: the number 42 is sent as "42".
    if (args[0].isString() ? !networkTextOf(cx, args[0].toString(), &message) : !jsval_to_string(cx, args[0], &message)) {
        return false;
    }
    socket.send(message);
    return true;
}

bool close(JSContext* cx, const JS::CallArgs& args, WebSocket& socket) {
    if (args.length() != 0) return wrongCount(cx, args.length(), 0);
    socket.close();
    return true;
}

// Gives the state's enum value as an integer, the same numbers that registration puts on the
// constructor, so scripts can compare readyState with WebSocket.OPEN.
bool readyState(JSContext*, const JS::CallArgs& args, WebSocket& socket) {
    args.rval().setInt32(static_cast<int32_t>(socket.getReadyState()));
    return true;
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char sendName[] = "js_cocos2dx_extension_WebSocket_send";
constexpr char closeName[] = "js_cocos2dx_extension_WebSocket_close";
constexpr char readyStateName[] = "js_cocos2dx_extension_WebSocket_get_readyState";

constexpr unsigned memberFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec webSocketProperties[] = {
    JS_PSG("readyState", jsb::explained<(socketNative<readyStateName, readyState>)>, memberFlags),
    JS_PS_END,
};

const JSFunctionSpec webSocketFunctions[] = {
    JS_FN("send", jsb::explained<(socketNative<sendName, send>)>, 1, memberFlags),
    JS_FN("close", jsb::explained<(socketNative<closeName, close>)>, 0, memberFlags),
    JS_FS_END,
};

} // namespace

void jsb_websocket_registerAll(JSContext* cx, JS::HandleObject global) {
    JSB_WebSocketDelegate::closeStaleSockets();
    JS::RootedObject noParent(cx);
    JS_InitClass(cx, global, noParent, &webSocketClass, jsb::explained<js_cocos2dx_extension_WebSocket_constructor>, 0,
                 webSocketProperties, webSocketFunctions, nullptr, nullptr);
    // JS_InitClass returns the prototype, but the state constants belong on the constructor, so
    // that is fetched by its global name.
    JS::RootedValue constructor(cx, evaluateInScope(cx, global, "(function () { return WebSocket; })()"));
    if (!constructor.isObject()) return;
    JS::RootedObject object(cx, &constructor.toObject());
    constexpr unsigned fixed = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
    const struct {
        const char* name;
        WebSocket::State state;
    } constants[] = {{"CONNECTING", WebSocket::State::CONNECTING},
                     {"OPEN", WebSocket::State::OPEN},
                     {"CLOSING", WebSocket::State::CLOSING},
                     {"CLOSED", WebSocket::State::CLOSED}};
    for (const auto& constant : constants) {
        JS_DefineProperty(cx, object, constant.name, static_cast<int32_t>(constant.state), fixed);
    }
}
