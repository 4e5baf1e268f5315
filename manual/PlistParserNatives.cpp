// "PlistParser.getInstance" and "parse": property-list text to a script
// value, through the engine's SAX parser and the script engine's JSON parser.
#include "cocos2d_specifics.h"

#include "BindingReport.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "SpecificsUnit.h"
#include "js_manual_conversions.h"

#include "files/SAXParser.h"

#include <js/JSON.h>

#include <cstdio>

namespace {

// Appends text as the inside of a JSON string: a line feed becomes a space
// (as the whole text's line feeds do), other control characters, quotes and
// backslashes are escaped.
void appendJsonText(std::string& json, const std::string& text) {
    for (const char c : text) {
        switch (c) {
        case '\n': json += ' '; break;
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\t': json += "\\t"; break;
        case '\r': json += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
}

} // namespace

// Writes the document it is told of as JSON text: dictionaries as objects,
// arrays as arrays, keys and strings quoted, numbers bare, booleans by name;
// dates and data give nothing.
class __JSPlistDelegator : public cocos2d::SAXDelegator {
public:
    static __JSPlistDelegator* instance() {
        static auto* delegator = new __JSPlistDelegator();
        return delegator;
    }

    cocos2d::SAXParser* getParser() { return &ownParser; }

    std::string convertText(const std::string& xml) {
        jsonText.clear();
        cocos2d::SAXParser parser;
        if (parser.init("UTF-8")) {
            parser.setDelegator(this);
            parser.parse(xml.data(), xml.size());
        }
        return jsonText;
    }

    void startElement(void*, const char* name, const char**) override {
        collecting = true;
        elementText.clear();
        if (!jsonText.empty()) {
            const char last = jsonText.back();
            if (last != '{' && last != '[' && last != ':') jsonText += ',';
        }
        const std::string element = name;
        if (element == "dict") jsonText += '{';
        if (element == "array") jsonText += '[';
    }

    void endElement(void*, const char* name) override {
        collecting = false;
        const std::string element = name;
        if (element == "dict") {
            jsonText += '}';
        } else if (element == "array") {
            jsonText += ']';
        } else if (element == "key" || element == "string") {
            jsonText += '"';
            appendJsonText(jsonText, elementText);
            jsonText += element == "key" ? "\":" : "\"";
        } else if (element == "true" || element == "false") {
            jsonText += element;
        } else if (element == "integer" || element == "real") {
            jsonText += elementText;
        }
    }

    void textHandler(void*, const char* s, int len) override {
        if (collecting && s && len > 0) elementText.append(s, static_cast<size_t>(len));
    }

private:
    cocos2d::SAXParser ownParser;
    std::string jsonText;
    bool collecting = false;
    std::string elementText;
};

bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(nativeToScriptValue(cx, __JSPlistDelegator::instance()->getParser()));
    return true;
}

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
    std::string json = __JSPlistDelegator::instance()->convertText(xml);
    for (char& c : json) {
        if (c == '\n') c = ' ';
    }
    JS::RootedValue text(cx, jsval_from_string(cx, json));
    JS::RootedValue parsed(cx);
    if (text.isString()) {
        JS::RootedString string(cx, text.toString());
        if (JS_ParseJSON(cx, string, &parsed)) {
            args.rval().set(parsed);
            return true;
        }
    }
    // The JSON parser's own error gives way to this one, reported and cleared:
    // the call succeeds with undefined.
    JS_ClearPendingException(cx);
    JS_ReportErrorUTF8(cx, "%s : parse error", function);
    reportOrClearPendingException(cx);
    args.rval().setUndefined();
    return true;
}
