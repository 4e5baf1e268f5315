// Conversions of the font definition of text labels, both ways.
#include "js_manual_conversions.h"

#include "ConversionSupport.h"
#include "EnumArguments.h"
#include "JSStringHolder.h"
#include "NumberStores.h"

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

using numberstore::toFloat;

// Every reader below returns false when script code threw while a property
// was tested, fetched or converted (a getter, a Proxy trap, a valueOf or
// toString): the exception stays pending and the definition is refused.
namespace {

constexpr const char* defaultFontName = "Arial";
constexpr int defaultFontSize = 32;
constexpr float defaultShadowOffset = 5.0f;

// The value of a property the object has, own or inherited; `*present`
// false (and the value untouched) when it has none.
bool fetchIfPresent(JSContext* cx, JS::HandleObject object, const char* name, JS::MutableHandleValue value,
                    bool* present) {
    return JS_HasProperty(cx, object, name, present) && (!*present || JS_GetProperty(cx, object, name, value));
}

// The number of a property by the number rule.
bool readNumber(JSContext* cx, JS::HandleObject object, const char* name, double* out) {
    JS::RootedValue value(cx);
    return JS_GetProperty(cx, object, name, &value) && conversion::toNumber(cx, value, out);
}

// The number of a property the object has; `*present` false when absent.
bool readNumberIfPresent(JSContext* cx, JS::HandleObject object, const char* name, double* out, bool* present) {
    JS::RootedValue value(cx);
    if (!fetchIfPresent(cx, object, name, &value, present)) return false;
    return !*present || conversion::toNumber(cx, value, out);
}

// By the int32 store; `out` untouched when absent.
bool readInt32IfPresent(JSContext* cx, JS::HandleObject object, const char* name, int* out) {
    double number = 0.0;
    bool present = false;
    if (!readNumberIfPresent(cx, object, name, &number, &present)) return false;
    if (present) *out = numberstore::toInt32(number);
    return true;
}

// A number the enumeration holds (NaN and others refuse the definition);
// `out` untouched when absent.
template <class T>
bool readEnumIfPresent(JSContext* cx, JS::HandleObject object, const char* name, T* out) {
    double number = 0.0;
    bool present = false;
    if (!readNumberIfPresent(cx, object, name, &number, &present)) return false;
    return !present || jsb::numberToEnum(number, out);
}

// By the float store; `out` untouched when absent.
bool readFloatIfPresent(JSContext* cx, JS::HandleObject object, const char* name, float* out) {
    double number = 0.0;
    bool present = false;
    if (!readNumberIfPresent(cx, object, name, &number, &present)) return false;
    if (present) *out = toFloat(number);
    return true;
}

// Two numbers that only count together: read when the object has both.
bool readSizeIfBothPresent(JSContext* cx, JS::HandleObject object, const char* widthName, const char* heightName,
                           cocos2d::Size* out) {
    bool present = false;
    if (!JS_HasProperty(cx, object, widthName, &present)) return false;
    if (present && !JS_HasProperty(cx, object, heightName, &present)) return false;
    if (!present) return true;
    double width = 0.0;
    double height = 0.0;
    if (!readNumber(cx, object, widthName, &width) || !readNumber(cx, object, heightName, &height)) return false;
    *out = cocos2d::Size(toFloat(width), toFloat(height));
    return true;
}

// The property's truth value when present; `*out` false when absent.
bool readFlag(JSContext* cx, JS::HandleObject object, const char* name, bool* out) {
    JS::RootedValue value(cx);
    bool present = false;
    if (!fetchIfPresent(cx, object, name, &value, &present)) return false;
    *out = present && JS::ToBoolean(value);
    return true;
}

// "r", "g", "b" of a style object by the byte store.
bool readStyleColor(JSContext* cx, JS::HandleObject style, cocos2d::Color3B* out) {
    const char* const names[] = {"r", "g", "b"};
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        double number = 0.0;
        if (!readNumber(cx, style, names[i], &number)) return false;
        channels[i] = numberstore::toByte(number);
    }
    *out = cocos2d::Color3B(channels[0], channels[1], channels[2]);
    return true;
}

// A colour property that the object has; untouched when absent. A value
// without object form (null, undefined) refuses the definition as well,
// with no exception.
bool readStyleColorIfPresent(JSContext* cx, JS::HandleObject definition, const char* name, cocos2d::Color3B* out) {
    JS::RootedValue value(cx);
    bool present = false;
    if (!fetchIfPresent(cx, definition, name, &value, &present)) return false;
    if (!present) return true;
    JS::RootedObject style(cx);
    return JS_ValueToObject(cx, value, &style) && style && readStyleColor(cx, style, out);
}

// The font name: the property's string form, "Arial" when it is missing,
// null, undefined or empty.
bool readFontName(JSContext* cx, JS::HandleObject definition, std::string* out) {
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, definition, "fontName", &value)) return false;
    std::string name;
    if (!value.isNullOrUndefined()) {
        JS::RootedString string(cx, conversion::toString(cx, value));
        if (!string) return false;
        name = JSStringHolder(string).utf8();
    }
    *out = name.empty() ? defaultFontName : name;
    return true;
}

bool readShadow(JSContext* cx, JS::HandleObject definition, cocos2d::FontShadow* shadow) {
    if (!readFlag(cx, definition, "shadowEnabled", &shadow->_shadowEnabled)) return false;
    if (!shadow->_shadowEnabled) return true;
    shadow->_shadowOffset = cocos2d::Size(defaultShadowOffset, defaultShadowOffset);
    shadow->_shadowBlur = 1.0f;
    shadow->_shadowOpacity = 1.0f;
    return readSizeIfBothPresent(cx, definition, "shadowOffsetX", "shadowOffsetY", &shadow->_shadowOffset) &&
           readFloatIfPresent(cx, definition, "shadowBlur", &shadow->_shadowBlur) &&
           readFloatIfPresent(cx, definition, "shadowOpacity", &shadow->_shadowOpacity);
}

bool readStroke(JSContext* cx, JS::HandleObject definition, cocos2d::FontStroke* stroke) {
    if (!readFlag(cx, definition, "strokeEnabled", &stroke->_strokeEnabled)) return false;
    if (!stroke->_strokeEnabled) return true;
    stroke->_strokeSize = 1.0f;
    stroke->_strokeColor = cocos2d::Color3B::BLUE;
    return readStyleColorIfPresent(cx, definition, "strokeStyle", &stroke->_strokeColor) &&
           readFloatIfPresent(cx, definition, "lineWidth", &stroke->_strokeSize);
}

} // namespace

bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue v, cocos2d::FontDefinition* out) {
    JS::RootedObject definition(cx);
    if (!conversion::objectFormOrReport(cx, v, &definition, "jsval_to_FontDefinition")) return false;
    out->_shadow._shadowEnabled = false;
    out->_stroke._strokeEnabled = false;
    out->_fontFillColor = cocos2d::Color3B::WHITE;
    out->_fontSize = defaultFontSize;
    out->_alignment = cocos2d::TextHAlignment::LEFT;
    out->_vertAlignment = cocos2d::TextVAlignment::TOP;
    return readFontName(cx, definition, &out->_fontName) &&
           readInt32IfPresent(cx, definition, "fontSize", &out->_fontSize) &&
           readEnumIfPresent(cx, definition, "textAlign", &out->_alignment) &&
           readEnumIfPresent(cx, definition, "verticalAlign", &out->_vertAlignment) &&
           readStyleColorIfPresent(cx, definition, "fillStyle", &out->_fontFillColor) &&
           readSizeIfBothPresent(cx, definition, "boundingWidth", "boundingHeight", &out->_dimensions) &&
           readShadow(cx, definition, &out->_shadow) && readStroke(cx, definition, &out->_stroke);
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
