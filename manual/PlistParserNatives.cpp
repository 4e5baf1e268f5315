// "PlistParser.getInstance" and "parse": property-list text to a script
// value, read as the engine's property-list reader reads a file.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "files/PropertyList.h"
#include "files/SAXParser.h"

namespace {

// The one parser the scripts are given; parsing does not use it.
cocos2d::SAXParser* publishedParser() {
    static auto* parser = new cocos2d::SAXParser();
    return parser;
}

} // namespace

bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(nativeToScriptValue(cx, publishedParser()));
    return true;
}

// The list's top value with every dictionary a plain object, as the reader
// builds it: a string whole, an integer element's number, a date or data
// element's text. A script's text is characters already, so whatever
// encoding the list declares it is read as UTF-8. A list the reader refuses
// (logged with the reason) raises a parse error, reported and cleared: the
// call succeeds with undefined.
bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char function[] = "js_PlistParser_parse";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 1);
        return false;
    }
    std::string xml;
    if (!jsval_to_string(cx, args[0], &xml)) {
        JSB_REPORT(cx, function, "Error processing arguments");
        return false;
    }
    const cocos2d::Value value = cocos2d::PropertyList::readValue(xml.data(), xml.size(), "PlistParser.parse", "UTF-8");
    if (!value.isNull()) {
        args.rval().set(jsval_from_Value_plain(cx, value));
        return true;
    }
    JS_ReportErrorUTF8(cx, "%s : parse error", function);
    reportOrClearPendingException(cx);
    args.rval().setUndefined();
    return true;
}
