// Conversions of the font definition of text labels, both ways.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "JSStringHolder.h"
#include "NumberStores.h"

#include <js/Conversions.h>

using conversion::hasProperty;
using numberstore::toFloat;

namespace {

constexpr const char* defaultFontName = "Arial";
constexpr int defaultFontSize = 32;
constexpr float defaultShadowOffset = 5.0f;

// The number of a property; a failed fetch or conversion reads as 0.
double readNumber(JSContext* cx, JS::HandleObject style, const char* name) {
    JS::RootedValue value(cx);
    conversion::getPropertyOrUndefined(cx, style, name, &value);
    return conversion::toNumberOrZero(cx, value);
}

// The number of a property the object has (own or inherited); false when
// the property is absent.
bool readNumberIfPresent(JSContext* cx, JS::HandleObject style, const char* name, double* out) {
    if (!hasProperty(cx, style, name)) return false;
    *out = readNumber(cx, style, name);
    return true;
}

// Two numbers that only count together: read when the object has both.
bool readSizeIfBothPresent(JSContext* cx, JS::HandleObject style, const char* widthName, const char* heightName,
                           cocos2d::Size* out) {
    if (!hasProperty(cx, style, widthName) || !hasProperty(cx, style, heightName)) return false;
    const double width = readNumber(cx, style, widthName);
    *out = cocos2d::Size(toFloat(width), toFloat(readNumber(cx, style, heightName)));
    return true;
}

// The property's truth value when present; false when absent.
bool readFlagIfPresent(JSContext* cx, JS::HandleObject style, const char* name, bool* out) {
    if (!hasProperty(cx, style, name)) return false;
    JS::RootedValue value(cx);
    conversion::getPropertyOrUndefined(cx, style, name, &value);
    *out = JS::ToBoolean(value);
    return true;
}

// "r", "g", "b" of a style object by the byte store; failures read as 0.
cocos2d::Color3B readStyleColor(JSContext* cx, JS::HandleObject style) {
    uint8_t channels[3];
    const char* const names[] = {"r", "g", "b"};
    JS::RootedValue value(cx);
    for (int i = 0; i < 3; ++i) {
        conversion::getPropertyOrUndefined(cx, style, names[i], &value);
        channels[i] = numberstore::toByte(conversion::toNumberOrZero(cx, value));
    }
    return cocos2d::Color3B(channels[0], channels[1], channels[2]);
}

// A colour property that the object has: false (refusing the definition)
// when its value has no object form; untouched when absent.
bool readStyleColorIfPresent(JSContext* cx, JS::HandleObject definition, const char* name, cocos2d::Color3B* out) {
    if (!hasProperty(cx, definition, name)) return true;
    JS::RootedValue value(cx);
    conversion::getPropertyOrUndefined(cx, definition, name, &value);
    JS::RootedObject style(cx);
    if (!JS_ValueToObject(cx, value, &style) || !style) return false;
    *out = readStyleColor(cx, style);
    return true;
}

// The font name: the property's string form, "Arial" when it is missing,
// null, undefined, empty, or has no string form.
std::string readFontName(JSContext* cx, JS::HandleObject definition) {
    JS::RootedValue value(cx);
    conversion::getPropertyOrUndefined(cx, definition, "fontName", &value);
    if (value.isNullOrUndefined()) return defaultFontName;
    JSString* string = conversion::toString(cx, value);
    if (!string) {
        JS_ClearPendingException(cx);
        return defaultFontName;
    }
    const std::string name = JSStringHolder(string).utf8();
    return name.empty() ? defaultFontName : name;
}

void readShadow(JSContext* cx, JS::HandleObject definition, cocos2d::FontShadow* shadow) {
    if (!readFlagIfPresent(cx, definition, "shadowEnabled", &shadow->_shadowEnabled) || !shadow->_shadowEnabled) {
        return;
    }
    shadow->_shadowOffset = cocos2d::Size(defaultShadowOffset, defaultShadowOffset);
    shadow->_shadowBlur = 1.0f;
    shadow->_shadowOpacity = 1.0f;
    readSizeIfBothPresent(cx, definition, "shadowOffsetX", "shadowOffsetY", &shadow->_shadowOffset);
    double number = 0.0;
    if (readNumberIfPresent(cx, definition, "shadowBlur", &number)) shadow->_shadowBlur = toFloat(number);
    if (readNumberIfPresent(cx, definition, "shadowOpacity", &number)) shadow->_shadowOpacity = toFloat(number);
}

bool readStroke(JSContext* cx, JS::HandleObject definition, cocos2d::FontStroke* stroke) {
    if (!readFlagIfPresent(cx, definition, "strokeEnabled", &stroke->_strokeEnabled) || !stroke->_strokeEnabled) {
        return true;
    }
    stroke->_strokeSize = 1.0f;
    stroke->_strokeColor = cocos2d::Color3B::BLUE;
    if (!readStyleColorIfPresent(cx, definition, "strokeStyle", &stroke->_strokeColor)) return false;
    double width = 0.0;
    if (readNumberIfPresent(cx, definition, "lineWidth", &width)) stroke->_strokeSize = toFloat(width);
    return true;
}

int readInt32OrDefault(JSContext* cx, JS::HandleObject definition, const char* name, int fallback) {
    double number = 0.0;
    return readNumberIfPresent(cx, definition, name, &number) ? numberstore::toInt32(number) : fallback;
}

} // namespace

bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue v, cocos2d::FontDefinition* out) {
    JS::RootedObject definition(cx);
    if (!conversion::objectFormOrReport(cx, v, &definition, "jsval_to_FontDefinition")) return false;
    out->_shadow._shadowEnabled = false;
    out->_stroke._strokeEnabled = false;
    out->_fontFillColor = cocos2d::Color3B::WHITE;
    out->_fontName = readFontName(cx, definition);
    out->_fontSize = readInt32OrDefault(cx, definition, "fontSize", defaultFontSize);
    out->_alignment = static_cast<cocos2d::TextHAlignment>(readInt32OrDefault(cx, definition, "textAlign", 0));
    out->_vertAlignment = static_cast<cocos2d::TextVAlignment>(readInt32OrDefault(cx, definition, "verticalAlign", 0));
    if (!readStyleColorIfPresent(cx, definition, "fillStyle", &out->_fontFillColor)) return false;
    readSizeIfBothPresent(cx, definition, "boundingWidth", "boundingHeight", &out->_dimensions);
    readShadow(cx, definition, &out->_shadow);
    return readStroke(cx, definition, &out->_stroke);
}

JS::Value jsval_from_FontDefinition(JSContext* cx, const cocos2d::FontDefinition& v) {
    JS::RootedValue fontName(cx, jsval_from_string(cx, v._fontName));
    JS::RootedValue fillStyle(cx, jsval_from_Color3B(cx, v._fontFillColor));
    JS::RootedValue strokeStyle(cx, jsval_from_Color3B(cx, v._stroke._strokeColor));
    return conversion::PlainObjectBuilder(cx)
        .add("fontName", fontName)
        .addNumber("fontSize", v._fontSize)
        .addNumber("textAlign", static_cast<int>(v._alignment))
        .addNumber("verticalAlign", static_cast<int>(v._vertAlignment))
        .add("fillStyle", fillStyle)
        .addNumber("boundingWidth", v._dimensions.width)
        .addNumber("boundingHeight", v._dimensions.height)
        .addBool("shadowEnabled", v._shadow._shadowEnabled)
        .addNumber("shadowOffsetX", v._shadow._shadowOffset.width)
        .addNumber("shadowOffsetY", v._shadow._shadowOffset.height)
        .addNumber("shadowBlur", v._shadow._shadowBlur)
        .addNumber("shadowOpacity", v._shadow._shadowOpacity)
        .addBool("strokeEnabled", v._stroke._strokeEnabled)
        .add("strokeStyle", strokeStyle)
        .addNumber("lineWidth", v._stroke._strokeSize)
        .result();
}
