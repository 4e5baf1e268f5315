/*
 * Gives scripts a SocketIO class whose objects stand for the engine's clients. Scripts do not
 * construct these objects: the static connect asks the engine for a client and wraps it, or
 * returns the wrapper that client already has. Calls on a wrapper find the client through the
 * proxy tables. Events travel the other way, from the client to its delegate, which looks up the
 * function registered under the event's name and calls it with the wrapper as this. Context stamps
 * silence delegates and functions that outlive their script environment.
 */
#include "jsb_socketio.h"

#include "BindingClass.h"
#include "BindingReport.h"
#include "cocos2d_specifics.h"
#include "ProxyTables.h"
#include "RootRegistry.h"
#include "ScriptContextStamp.h"
#include "ScriptText.h"
#include "ScriptingCore.h"
#include "js_manual_conversions.h"
#include "network/SIOClient.h"
#include "network/SocketIO.h"
#include "FailedCalls.h"

#include <memory>
#include <unordered_map>

using cocos2d::network::SIOClient;
using cocos2d::network::SocketIO;

namespace {

constexpr char unitSourcePath[] = "..\\manual\\network\\jsb_socketio.cpp";

// There is nothing to release, since the object merely refers to its client through the proxy
// table.
void finalizeSocketIO(JS::GCContext*, JSObject*) {}
const JSClassOps socketIOClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeSocketIO};
// Of the two requested slots, slot 0 receives the function most recently passed to "on".
const JSClass socketIOClass = {"SocketIO", jsbProxiedClassFlags(2) | JSCLASS_FOREGROUND_FINALIZE, &socketIOClassOps};
jsb::PrototypeSlot socketIOPrototype;

// One registered event function, rooted while the entry holds it.
class JSB_SIOEvent : public cocos2d::Ref {
public:
    // Ends the rooting begun in setFunction; the stamp handles it because the environment may have
    // been replaced in the meantime.
    ~JSB_SIOEvent() override { stamp_.release(function_); }

    void setFunction(JSContext* cx, JS::HandleValue function) {
        function_ = function;
        // The root is registered by the address of function_, so this object must not move or be
        // copied while registered. The delegate's map therefore holds it through a unique_ptr:
        // rehashing moves the pointer, not the event.
        addNamedValueRoot(cx, &function_, "JSB_SIOEvent_callback_func");
    }
    JS::Value function() const { return stamp_.isStale() ? JS::UndefinedValue() : function_.get(); }

private:
    JS::Heap<JS::Value> function_;
    ScriptContextStamp stamp_;
};

// Hands a client's events to the functions registered with "on"; nothing
// once the script environment that made it is gone.
class JSB_SocketIODelegate : public SocketIO::SIODelegate {
public:
    // The "default" entry starts without a function, so it reads as undefined until a script
    // registers one under that name.
    JSB_SocketIODelegate() { events_["default"] = std::make_unique<JSB_SIOEvent>(); }

    void onConnect(SIOClient* client) override { fireEventToScript(client, "connect", ""); }
    void onMessage(SIOClient* client, const std::string& data) override { fireEventToScript(client, "message", data); }
    void onClose(SIOClient* client) override { fireEventToScript(client, "disconnect", ""); }
    void onError(SIOClient* client, const std::string& data) override { fireEventToScript(client, "error", data); }

    // Calls the function registered under exactly this name; an event nobody registered for is
    // dropped silently, as is one whose client has no script object. The stamp is tested before
    // anything else, so a delegate from an earlier environment never touches the current one.
    void fireEventToScript(SIOClient* client, const std::string& name, const std::string& data) override {
        if (stamp_.isStale()) return;
        ProxyRecord* record = jsb_find_proxy_by_native(client);
        ScriptingCore* host = ScriptingCore::getInstance();
        JSContext* cx = host->getContext();
        const auto found = events_.find(name);
        if (!record || !cx || !host->getGlobal() || found == events_.end()) return;
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        // An event without data passes null rather than an empty string, so a "connect" handler
        // receives null.
        JS::RootedValue argument(cx, JS::NullValue());
        if (!data.empty()) {
            JSString* text = newStringFromScriptText(cx, data.data(), data.size());
            // If the text cannot become a script string, the event is dropped and the handler is
            // not called.
            if (!text) {
                reportOrClearPendingException(cx);
                return;
            }
            argument.setString(text);
        }
        JS::RootedValue self(cx, JS::ObjectValue(*record->object));
        // Copied into a root of its own before the call. The handler may call "on" for the same
        // event, which destroys the entry that found refers to, so neither found nor record is
        // used after the call.
        JS::RootedValue function(cx, found->second->function());
        JS::RootedValue ignored(cx);
        host->callFunctionValue(self, function, JS::HandleValueArray(argument), &ignored);
    }

    void setEvent(JSContext* cx, const std::string& name, JS::HandleValue function) {
        // The new function is rooted before it replaces the old entry, whose destructor then
        // releases the previous one. A name thus has a single handler: registering "message" twice
        // keeps only the second function.
        auto event = std::make_unique<JSB_SIOEvent>();
        event->setFunction(cx, function);
        events_[name] = std::move(event);
    }

private:
    std::unordered_map<std::string, std::unique_ptr<JSB_SIOEvent>> events_;
    ScriptContextStamp stamp_;
};

// Returns null when the this-object cannot be worked out or has no proxy record; clientNative
// turns that into an error.
SIOClient* clientOfThis(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject self) {
    if (!args.computeThis(cx, self)) return nullptr;
    ProxyRecord* record = jsb_find_proxy_by_object(self);
    return record ? static_cast<SIOClient*>(record->native) : nullptr;
}

bool wrongCount(JSContext* cx, const char* message) {
    jsbRaiseError(cx, "%s", message);
    return false;
}

// JS_InitClass needs a constructor, and the static functions hang on it, but calling it from a
// script raises an error.
bool js_cocos2dx_SocketIO_constructor(JSContext* cx, unsigned, JS::Value*) {
    jsbRaiseError(cx, "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead");
    return false;
}

bool js_cocos2dx_SocketIO_connect(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) return wrongCount(cx, "JSB SocketIO.connect: Wrong number of arguments");
    std::string url;
    if (!jsval_to_string(cx, args[0], &url)) {
        JSB_REPORT(cx, "js_cocos2dx_SocketIO_connect", "Error processing arguments");
        return false;
    }
    // The engine takes the delegate over, and frees it when the URL's client
    // had one already.
    SIOClient* client = SocketIO::connect(*new JSB_SocketIODelegate(), url);
    if (!client) {
        args.rval().setNull();
        return true;
    }
    // When the engine hands back a client that is already wrapped, the script gets the same object
    // again, so its identity holds across repeated connects.
    if (ProxyRecord* record = jsb_find_proxy_by_native(client)) {
        args.rval().setObject(*record->object);
        return true;
    }
    JS::RootedObject prototype(cx, socketIOPrototype.get());
    // Created directly from the stored prototype, as the script constructor refuses every call.
    JS::RootedObject object(cx, JS_NewObjectWithGivenProto(cx, &socketIOClass, prototype));
    if (!object) return false;
    ProxyRecord* record = jsb_add_proxy_pair(client, object);
    // Keeps the wrapper alive even if the script drops it, because later events need it as their
    // this-object. The root is the record's own field, so it depends on the record staying in
    // place.
    addNamedObjectRoot(cx, &record->object, "SocketIO");
    args.rval().setObject(*object);
    return true;
}

// Checks the argument count and nothing more: no connection is closed here, which is the job of
// disconnect on a client's object.
bool js_cocos2dx_SocketIO_close(JSContext* cx, unsigned argc, JS::Value* vp) {
    if (argc != 0) return wrongCount(cx, "JSB SocketIO.close: Wrong number of arguments");
    JS::CallArgsFromVp(argc, vp).rval().setUndefined();
    return true;
}

// Each native's body runs once the this-object's client is known.
using ClientBody = bool (*)(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, SIOClient& client);

// Shared entry for the calls on a client's object. The result is set to undefined before Body
// runs, so only a body with something to return, such as on, needs to set it.
template <const char* Name, ClientBody Body>
bool clientNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    SIOClient* client = clientOfThis(cx, args, &self);
    if (!client) {
        JSB_REPORT(cx, Name, "Invalid Native Object");
        return false;
    }
    args.rval().setUndefined();
    return Body(cx, args, self, *client);
}

using TextConversion = bool (*)(JSContext* cx, JS::HandleValue value, std::string* out);

// The texts of the arguments; false (reported as the native's) when one
// does not convert.
template <const char* Name, TextConversion Convert, size_t N>
bool textsOf(JSContext* cx, const JS::CallArgs& args, std::string (&texts)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (!Convert(cx, args[i], &texts[i])) {
            JSB_REPORT(cx, Name, "Error processing arguments");
            return false;
        }
    }
    return true;
}

constexpr char sendName[] = "js_cocos2dx_SocketIO_send";
constexpr char emitName[] = "js_cocos2dx_SocketIO_emit";
constexpr char disconnectName[] = "js_cocos2dx_SocketIO_disconnect";
constexpr char onName[] = "js_cocos2dx_SocketIO_on";

bool send(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, SIOClient& client) {
    if (args.length() != 1) return wrongCount(cx, "Wrong number of arguments");
    // An array of one, so that textsOf can deduce its count.
    std::string message[1];
    if (!textsOf<sendName, jsval_to_string>(cx, args, message)) return false;
    client.send(message[0]);
    return true;
}

bool emit(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, SIOClient& client) {
    if (args.length() != 2) return wrongCount(cx, "JSB SocketIO.emit: Wrong number of arguments");
    std::string texts[2];
    if (!textsOf<emitName, jsval_to_string_exact>(cx, args, texts)) return false;
    client.emit(texts[0], texts[1]);
    return true;
}

// The client may be gone when this returns.
bool disconnect(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, SIOClient& client) {
    if (args.length() != 0) return wrongCount(cx, "JSB SocketIO.disconnect: Wrong number of arguments");
    // Neither client nor anything reached through it may be used after this line; the result was
    // already set by clientNative.
    client.disconnect();
    return true;
}

bool on(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, SIOClient& client) {
    if (args.length() != 2) return wrongCount(cx, "JSB SocketIO.on: Wrong number of arguments");
    std::string name[1];
    if (!textsOf<onName, jsval_to_string_exact>(cx, args, name)) return false;
    // The cast gives null for a missing delegate or one of another type, and the function is then
    // not registered for events.
    if (auto* delegate = dynamic_cast<JSB_SocketIODelegate*>(client.getDelegate())) {
        delegate->setEvent(cx, name[0], args[1]);
    }
    // Overwritten by each call, whatever the event name. What keeps every registered function
    // alive is the root in its event entry, not this slot.
    jsb_write_reserved_value(self, 0, args[1]);
    // Returning the object itself lets scripts chain calls, as in s.on("connect", f).on("message",
    // g).
    args.rval().setObject(*self);
    return true;
}

constexpr unsigned memberFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSFunctionSpec socketIOFunctions[] = {
    JS_FN("send", jsb::explained<(clientNative<sendName, send>)>, 1, memberFlags),
    JS_FN("emit", jsb::explained<(clientNative<emitName, emit>)>, 2, memberFlags),
    JS_FN("disconnect", jsb::explained<(clientNative<disconnectName, disconnect>)>, 0, memberFlags),
    JS_FN("on", jsb::explained<(clientNative<onName, on>)>, 2, memberFlags),
    JS_FS_END,
};

// These sit on the constructor, so scripts call SocketIO.connect(url); the functions in the table
// above are reached through an object that connect returned.
const JSFunctionSpec socketIOStatics[] = {
    JS_FN("connect", jsb::explained<js_cocos2dx_SocketIO_connect>, 1, memberFlags),
    JS_FN("close", jsb::explained<js_cocos2dx_SocketIO_close>, 0, memberFlags),
    JS_FS_END,
};

} // namespace

// A new script environment starts without the clients of the one before:
// their connections close without a word to the scripts that are gone.
void jsb_socketio_registerAll(JSContext* cx, JS::HandleObject global) {
    SocketIO::destroyInstance();
    JS::RootedObject noParent(cx);
    // The prototype is kept because connect needs it to create objects from native code;
    // registering again replaces it with the one of the new environment.
    socketIOPrototype.set(cx, JS_InitClass(cx, global, noParent, &socketIOClass,
                                           jsb::explained<js_cocos2dx_SocketIO_constructor>, 0, nullptr,
                                           socketIOFunctions, nullptr, socketIOStatics));
    evaluateInScope(cx, global, "(function () { return SocketIO; })()");
}
