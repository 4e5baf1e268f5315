// "PlistParser.getInstance" and "parse": property-list text to a script
// value, read as the engine's property-list reader reads a file.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ScriptProxies.h"
#include "ScriptListBuilder.h"
#include "ScriptingCore.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "files/PropertyList.h"
#include "files/SAXParser.h"

#include <string>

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

// The list's top value as the reader reads it, every dictionary a plain
// object with its keys in the document's order: a string whole, an integer
// element's number, a date or data element's text. A script's text is
// characters already, so whatever encoding the list declares it is read as
// the characters it is; a lone surrogate in it is a character XML does not
// allow. A list the reader refuses (logged with the reason) raises a parse
// error, reported and cleared: the call succeeds with undefined.
bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr char function[] = "js_PlistParser_parse";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsbRaiseError(cx, "%s : wrong number of arguments: %d, was expecting %d", function, argc, 1);
        return false;
    }
    std::string xml;
    if (!jsval_to_string_exact(cx, args[0], &xml)) {
        JSB_REPORT(cx, function, "Error processing arguments");
        return false;
    }
    ScriptListBuilder builder(cx);
    if (cocos2d::PropertyList::read(xml.data(), xml.size(), "PlistParser.parse", "UTF-8", builder) &&
        !builder.list().isUndefined()) {
        args.rval().set(builder.list());
        return true;
    }
    JS_ReportErrorUTF8(cx, "%s : parse error", function);
    reportOrClearPendingException(cx);
    args.rval().setUndefined();
    return true;
}
