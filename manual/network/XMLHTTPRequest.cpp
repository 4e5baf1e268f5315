/*
 * Exposes a native HTTP request to scripts as the class "XMLHttpRequest". Constructing an object
 * makes a native, stores its pointer in a reserved slot and pairs the two in the proxy tables; the
 * finalizer undoes this and hands the native over for a later release. Script calls enter through
 * the member template, which finds the native from the this-object and then runs a small body
 * function. Handler functions live in the script object's own slots, while the other state is read
 * from or written to the native. The property and function tables tie the names to these bodies,
 * and registration publishes them on the global.
 */
#include "XMLHTTPRequest.h"

#include "BindingReport.h"
#include "DeferredFrees.h"
#include "MinXmlHttpRequest.h"
#include "NetworkText.h"
#include "OwnScriptClass.h"
#include "ProxyTables.h"
#include "js_manual_conversions.h"
#include "FailedCalls.h"

#include <js/JSON.h>

namespace {

// The script object owns one reference to its native, and the count of
// the native's memory.
void finalizeRequest(JS::GCContext*, JSObject* object) {
    // An object whose slot was never filled has no native, so there is nothing to unpair, uncount
    // or release.
    const JS::Value& slot = JS::GetReservedSlot(object, MinXmlHttpRequest::nativeSlot);
    if (slot.isUndefined()) return;
    auto* native = static_cast<MinXmlHttpRequest*>(slot.toPrivate());
    // The pair goes first, while the native is certainly alive, so the tables do not keep a record
    // of an object that is being collected.
    if (ProxyRecord* record = jsb_find_proxy_by_native(native)) jsb_drop_proxy_pair(record, nullptr);
    // Balances countMemory in construct. It has to happen here because it needs the script object,
    // which no longer exists when the deferred release runs.
    native->uncountMemory(object);
    // The answer it holds (often hundreds of KB) is freed in a later frame.
    deferredfrees::put([](void* request) { static_cast<MinXmlHttpRequest*>(request)->release(); }, native);
}

const JSClassOps requestClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalizeRequest};
// Foreground finalization keeps finalizeRequest on the main thread rather than a background
// sweeping thread, as it changes the proxy tables and the queue of deferred frees.
const JSClass requestClass = {"XMLHttpRequest",
                              jsbProxiedClassFlags(MinXmlHttpRequest::scriptSlotCount) | JSCLASS_FOREGROUND_FINALIZE,
                              &requestClassOps};

// Scripts see the members when enumerating, but cannot delete or reconfigure them.
constexpr unsigned memberFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Finds the native behind the this-object, or raises an error naming the member and returns null.
// The class is compared before the slot is read, because the same slot index in an object of
// another class could hold something else entirely. Calling a member detached from its object, or
// on a different kind of object, therefore ends in the error.
MinXmlHttpRequest* requireNative(JSContext* cx, const JS::CallArgs& args, JS::MutableHandleObject self,
                                 const char* format, const char* member) {
    MinXmlHttpRequest* native = nullptr;
    if (args.computeThis(cx, self) && JS::GetClass(self) == &requestClass) {
        const JS::Value& slot = JS::GetReservedSlot(self, MinXmlHttpRequest::nativeSlot);
        if (!slot.isUndefined()) native = static_cast<MinXmlHttpRequest*>(slot.toPrivate());
    }
    if (!native) jsbRaiseError(cx, format, member);
    return native;
}

// Each member's body runs once the this-object's native is known.
using MemberBody = bool (*)(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, MinXmlHttpRequest& native);

// The entry point the engine calls for a member. Format, Name and Body are template arguments, so
// each member becomes a plain function of its own with no data to carry at run time. A body that
// returns false has its failure passed on, with the member's name, to explainFailedCall.
template <const char* Format, const char* Name, MemberBody Body>
bool member(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject self(cx);
    MinXmlHttpRequest* native = requireNative(cx, args, &self, Format, Name);
    if (!native) return false;
    // The default result. Setters, functions without a result, and a lookup that finds no header
    // leave it as undefined; other bodies overwrite it.
    args.rval().setUndefined();
    if (Body(cx, args, self, *native)) return true;
    return jsb::explainFailedCall(cx, Name, vp, argc);
}

// These texts, and the member names further down, are named arrays because a string literal cannot
// be a template argument. The %s receives the member's name.
constexpr char functionFormat[] = "Invalid object call for function %s";
constexpr char getterFormat[] = "Invalid getter call for property %s";
constexpr char setterFormat[] = "Invalid setter call for property %s";

// Makes one script character from each byte, without decoding UTF-8: the bytes C3 A9 become two
// characters here, but one in newStringFromNetworkText. It serves the status text and the response
// headers, not the body.
bool setString(JSContext* cx, JS::MutableHandleValue out, const std::string& text) {
    JSString* string = JS_NewStringCopyN(cx, text.data(), text.size());
    if (!string) {
        // Drops the engine's own exception first, so that the error raised next is the one the
        // script sees.
        JS_ClearPendingException(cx);
        jsbRaiseError(cx, "Error trying to create JSString from data");
        return false;
    }
    out.setString(string);
    return true;
}

// ---------------------------------------------------------------------------
// Handler properties, held in the script object's own slots.

constexpr char onloadstartName[] = "onloadstart";
constexpr char onabortName[] = "onabort";
constexpr char onerrorName[] = "onerror";
constexpr char onloadName[] = "onload";
constexpr char onloadendName[] = "onloadend";
constexpr char ontimeoutName[] = "ontimeout";
constexpr char onreadystatechangeName[] = "onreadystatechange";

// H is the handler's offset from firstHandlerSlot. The garbage collector traces reserved slots, so
// a handler lives as long as its request object without a separate root. An empty slot holds
// undefined, which scripts read as null.
template <int H>
bool getHandler(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, MinXmlHttpRequest&) {
    const JS::Value& stored = JS::GetReservedSlot(self, MinXmlHttpRequest::firstHandlerSlot + H);
    args.rval().set(stored.isObject() ? stored : JS::NullValue());
    return true;
}

// Null keeps the handler, an object replaces it, anything else empties it.
template <int H>
bool setHandler(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, MinXmlHttpRequest&) {
    const JS::HandleValue value = args.get(0);
    if (value.isNull()) return true;
    JS::SetReservedSlot(self, MinXmlHttpRequest::firstHandlerSlot + H,
                        value.isObject() ? value.get() : JS::UndefinedValue());
    return true;
}

// ---------------------------------------------------------------------------
// Other properties.

bool getResponseType(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest&) {
    args.rval().setString(JS_GetEmptyString(cx));
    return true;
}

// Accepts string values only; a number is refused rather than converted. A string other than the
// three names below raises no error and leaves the current type as it was.
bool setResponseType(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    std::string type;
    if (!args.get(0).isString() || !jsval_to_string(cx, args.get(0), &type)) {
        jsbRaiseError(cx, "Invalid response type");
        return false;
    }
    if (type == "text") native.setResponseType(MinXmlHttpRequest::ResponseType::TEXT);
    if (type == "arraybuffer") native.setResponseType(MinXmlHttpRequest::ResponseType::ARRAYBUFFER);
    if (type == "json") native.setResponseType(MinXmlHttpRequest::ResponseType::JSON);
    return true;
}

bool getWithCredentials(JSContext*, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    args.rval().setBoolean(native.withCredentials());
    return true;
}

bool setWithCredentials(JSContext*, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    // Values that are not booleans are ignored, with no conversion of truthy values: assigning 1
    // leaves the flag unchanged.
    if (args.get(0).isBoolean()) native.setWithCredentials(args.get(0).toBoolean());
    return true;
}

bool getTimeout(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    args.rval().set(jsval_from_long_long(cx, static_cast<long long>(native.timeout())));
    return true;
}

bool setTimeout(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    long long timeout = 0;
    if (!jsval_to_long_long(cx, args.get(0), &timeout)) return false;
    native.setTimeout(static_cast<uint64_t>(timeout));
    return true;
}

bool getReadyState(JSContext*, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    args.rval().setInt32(native.readyState());
    return true;
}

bool getStatus(JSContext*, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    args.rval().setInt32(native.status());
    return true;
}

bool getStatusText(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    return setString(cx, args.rval(), native.statusText());
}

// Decodes the bytes received so far, whatever the ready state. It returns true in every case: when
// the string cannot be made, the exception is cleared and the result is an empty string.
// getResponse relies on this when it uses the text without checking the return value.
bool responseTextOf(JSContext* cx, MinXmlHttpRequest& native, JS::MutableHandleValue out) {
    const std::vector<char>& data = native.responseData();
    JSString* text = newStringFromNetworkText(cx, data.data(), data.size());
    if (!text) {
        JS_ClearPendingException(cx);
        text = JS_GetEmptyString(cx);
    }
    out.setString(text);
    return true;
}

bool getResponseText(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    return responseTextOf(cx, native, args.rval());
}

bool getResponseXML(JSContext*, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest&) {
    args.rval().setNull();
    return true;
}

// Gives the body in the form chosen by responseType. Text is available at any time; the other
// forms read as null until readyState is 4, and stay null for a failed request. Nothing is cached:
// each read of an ArrayBuffer copies the bytes again and each read of JSON parses again, so two
// reads yield two distinct objects.
bool getResponse(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    using Type = MinXmlHttpRequest::ResponseType;
    const Type type = native.responseType();
    if (type == Type::TEXT) return responseTextOf(cx, native, args.rval());
    if (native.readyState() != 4 || native.failed()) {
        args.rval().setNull();
        return true;
    }
    if (type == Type::ARRAYBUFFER) {
        const std::vector<char>& data = native.responseData();
        JSObject* buffer = newArrayBufferCopy(cx, data.data(), data.size());
        if (!buffer) return false;
        args.rval().setObject(*buffer);
        return true;
    }
    // Rooted because making the string and parsing it can both trigger a collection, and the text
    // is needed again if parsing fails.
    JS::RootedValue text(cx);
    responseTextOf(cx, native, &text);
    JS::RootedString string(cx, text.toString());
    if (!JS_ParseJSON(cx, string, args.rval())) {
        // Text that is not valid JSON is no error for the script: a body of {oops comes back as
        // the string "{oops".
        JS_ClearPendingException(cx);
        args.rval().set(text);
    }
    return true;
}

constexpr char responseTypeName[] = "responseType";
constexpr char withCredentialsName[] = "withCredentials";
constexpr char timeoutName[] = "timeout";
constexpr char readyStateName[] = "readyState";
constexpr char statusName[] = "status";
constexpr char statusTextName[] = "statusText";
constexpr char responseTextName[] = "responseText";
constexpr char responseXMLName[] = "responseXML";
constexpr char responseName[] = "response";

// The inner parentheses around each member<...> keep its commas from splitting the arguments of
// JS_PSGS and JS_PSG.
#define XHR_HANDLER(H, name) \
    JS_PSGS(name, (member<getterFormat, name, getHandler<H>>), (member<setterFormat, name, setHandler<H>>), memberFlags)
#define XHR_ACCESSOR(name, getter, setter)                                                              \
    JS_PSGS(name, (member<getterFormat, name, getter>), (member<setterFormat, name, setter>), memberFlags)
#define XHR_GETTER(name, getter) JS_PSG(name, (member<getterFormat, name, getter>), memberFlags)

// ---------------------------------------------------------------------------
// Functions.

// A call refused for its arguments: "invalid call: MinXmlHttpRequest::<name>"
// and why, unless the conversion that failed left its own exception.
bool refuseCall(JSContext* cx, const char* name, const char* reason) {
    if (!JS_IsExceptionPending(cx)) jsbRaiseError(cx, "invalid call: MinXmlHttpRequest::%s: %s", name, reason);
    return false;
}

// Needs a method and an address; further arguments are not looked at. Both are converted as script
// strings, so an object's toString may run here. The native has the last word on the method, and
// its refusal becomes an exception quoting the method.
bool open(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    if (args.length() < 2) {
        jsbRaiseError(cx, "invalid call: %s", "MinXmlHttpRequest::open");
        return false;
    }
    JS::RootedString method(cx, JS::ToString(cx, args[0]));
    // The address is converted only if the method was, so no script code runs while an exception
    // is pending. A null url thus stands for either failure, and the check below need not test
    // method.
    JS::RootedString url(cx, method ? JS::ToString(cx, args[1]) : nullptr);
    std::string methodText;
    std::string urlText;
    if (!url || !networkTextOf(cx, method, &methodText) || !networkTextOf(cx, url, &urlText))
        return refuseCall(cx, "open", "the method and the address do not read as text");
    if (!native.open(methodText, urlText)) {
        jsbRaiseError(cx, "Invalid HTTP method: %s", methodText.c_str());
        return false;
    }
    return true;
}

// The bytes of a body value: a string's whole UTF-8 text, or the bytes of a
// buffer or view. False for any other value.
bool bodyBytes(JSContext* cx, JS::HandleValue value, std::string* out) {
    if (value.isString()) return networkTextOf(cx, value.toString(), out);
    const char* data = nullptr;
    size_t length = 0;
    // A view yields only the part it covers: a Uint8Array of length 4 at offset 2 in a 16-byte
    // buffer gives 4 bytes.
    if (!value.isObject() || !bufferBytes(&value.toObject(), &data, &length)) return false;
    // Copied at once, because the pointer is valid only until the script engine runs again.
    out->assign(data, length);
    return true;
}

// null and undefined send no body; a value that carries no bytes is refused.
bool send(JSContext* cx, const JS::CallArgs& args, JS::HandleObject self, MinXmlHttpRequest& native) {
    std::string body;
    if (args.length() == 1 && !args[0].isNullOrUndefined() && !bodyBytes(cx, args[0], &body))
        return refuseCall(cx, "send", "the body must be a string, an ArrayBuffer or a typed array");
    // A missing body and an empty string look the same to the native: both arrive with size 0. An
    // exception still pending after the send makes the script's call fail.
    native.send(self, body.data(), body.size());
    return !JS_IsExceptionPending(cx);
}

bool abort(JSContext*, const JS::CallArgs&, JS::HandleObject, MinXmlHttpRequest& native) {
    native.abort();
    return true;
}

bool setRequestHeader(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    if (args.length() < 2) return refuseCall(cx, "setRequestHeader", "a header name and a value are needed");
    // Follows the same pattern as open: the value is converted only after the name succeeded, and
    // a null value covers both failures.
    JS::RootedString name(cx, JS::ToString(cx, args[0]));
    JS::RootedString value(cx, name ? JS::ToString(cx, args[1]) : nullptr);
    std::string nameText;
    std::string valueText;
    if (!value || !networkTextOf(cx, name, &nameText) || !networkTextOf(cx, value, &valueText))
        return refuseCall(cx, "setRequestHeader", "the header does not read as text");
    native.setRequestHeader(nameText, valueText);
    return true;
}

bool getAllResponseHeaders(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    std::string all;
    // Every header ends with a single line feed, the last one included, for example "content-type:
    // text/plain\n". A request without headers gives an empty string.
    for (const auto& header : native.responseHeaders()) all += header.first + ": " + header.second + "\n";
    return setString(cx, args.rval(), all);
}

bool getResponseHeader(JSContext* cx, const JS::CallArgs& args, JS::HandleObject, MinXmlHttpRequest& native) {
    std::string name;
    if (args.length() < 1 || !args[0].isString() || !networkTextOf(cx, args[0].toString(), &name))
        return refuseCall(cx, "getResponseHeader", "the header name must be a string");
    // The map is searched with the lowercased name, so "Content-Type" is looked up as
    // "content-type". The cast to unsigned char matters because tolower is undefined for negative
    // values, which bytes above 127 can be where char is signed.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = native.responseHeaders().find(name);
    // Leaves the undefined that member set, so a missing header reads as undefined, not null.
    if (found == native.responseHeaders().end()) return true;
    return setString(cx, args.rval(), found->second);
}

// Accepted so that scripts may call it, but it has no effect on the request.
bool overrideMimeType(JSContext*, const JS::CallArgs&, JS::HandleObject, MinXmlHttpRequest&) { return true; }

constexpr char openName[] = "open";
constexpr char sendName[] = "send";
constexpr char abortName[] = "abort";
constexpr char setRequestHeaderName[] = "setRequestHeader";
constexpr char getAllResponseHeadersName[] = "getAllResponseHeaders";
constexpr char getResponseHeaderName[] = "getResponseHeader";
constexpr char overrideMimeTypeName[] = "overrideMimeType";

#define XHR_FUNCTION(name, body) JS_FN(name, (member<functionFormat, name, body>), 0, memberFlags)

// Each handler constant is also a slot offset, so scriptSlotCount must reach past firstHandlerSlot
// plus the largest of them. The closing JS_PS_END is what tells the engine where the table stops.
const JSPropertySpec requestProperties[] = {
    XHR_HANDLER(MinXmlHttpRequest::ONLOADSTART, onloadstartName),
    XHR_HANDLER(MinXmlHttpRequest::ONABORT, onabortName),
    XHR_HANDLER(MinXmlHttpRequest::ONERROR, onerrorName),
    XHR_HANDLER(MinXmlHttpRequest::ONLOAD, onloadName),
    XHR_HANDLER(MinXmlHttpRequest::ONLOADEND, onloadendName),
    XHR_HANDLER(MinXmlHttpRequest::ONTIMEOUT, ontimeoutName),
    XHR_HANDLER(MinXmlHttpRequest::ONREADYSTATECHANGE, onreadystatechangeName),
    XHR_ACCESSOR(responseTypeName, getResponseType, setResponseType),
    XHR_ACCESSOR(withCredentialsName, getWithCredentials, setWithCredentials),
    XHR_ACCESSOR(timeoutName, getTimeout, setTimeout),
    XHR_GETTER(readyStateName, getReadyState),
    XHR_GETTER(statusName, getStatus),
    XHR_GETTER(statusTextName, getStatusText),
    XHR_GETTER(responseTextName, getResponseText),
    XHR_GETTER(responseXMLName, getResponseXML),
    XHR_GETTER(responseName, getResponse),
    JS_PS_END,
};

const JSFunctionSpec requestFunctions[] = {
    XHR_FUNCTION(openName, open),
    XHR_FUNCTION(sendName, send),
    XHR_FUNCTION(abortName, abort),
    XHR_FUNCTION(setRequestHeaderName, setRequestHeader),
    XHR_FUNCTION(getAllResponseHeadersName, getAllResponseHeaders),
    XHR_FUNCTION(getResponseHeaderName, getResponseHeader),
    XHR_FUNCTION(overrideMimeTypeName, overrideMimeType),
    JS_FS_END,
};

#undef XHR_HANDLER
#undef XHR_ACCESSOR
#undef XHR_GETTER
#undef XHR_FUNCTION

// A new object owning a new native, tied to it; nothing roots it.
bool construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject object(cx, ownscriptclass::newObjectForCall(cx, args, &requestClass));
    if (!object) return false;
    // After this allocation no step returns early, so the native always ends up in the slot, where
    // finalizeRequest finds it and gives back its reference.
    auto* native = new MinXmlHttpRequest();
    JS::SetReservedSlot(object, MinXmlHttpRequest::nativeSlot, JS::PrivateValue(native));
    jsb_add_proxy_pair(native, object);
    native->countMemory(object);
    args.rval().setObject(*object);
    return true;
}

} // namespace

// The two tables go on the prototype, shared by all request objects, which is why each call has to
// find its native through the this-object.
void XMLHttpRequest_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject noParent(cx);
    JS_InitClass(cx, global, noParent, &requestClass, jsb::explained<construct>, 0, requestProperties,
                 requestFunctions, nullptr, nullptr);
}
