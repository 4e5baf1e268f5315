#pragma once

// The value converters, chosen by type: the wrapper family picks the
// converter of a parameter or result type through these overloads.

#include "js_manual_conversions.h"

namespace jsb {

#define JSB_CONVERTER(Type, suffix)                                                          \
    inline bool jsval_to(JSContext* cx, JS::HandleValue value, Type* out) {                 \
        return jsval_to_##suffix(cx, value, out);                                            \
    }                                                                                        \
    inline JS::Value jsval_from(JSContext* cx, const Type& value) { return jsval_from_##suffix(cx, value); }

JSB_CONVERTER(cocos2d::Vec2, Vec2)
JSB_CONVERTER(cocos2d::Vec3, Vec3)
JSB_CONVERTER(cocos2d::Size, Size)
JSB_CONVERTER(cocos2d::Rect, Rect)
JSB_CONVERTER(cocos2d::Quaternion, Quaternion)
JSB_CONVERTER(cocos2d::Color3B, Color3B)
JSB_CONVERTER(cocos2d::Color4B, Color4B)
JSB_CONVERTER(cocos2d::Color4F, Color4F)
JSB_CONVERTER(cocos2d::BlendFunc, BlendFunc)
JSB_CONVERTER(cocos2d::AffineTransform, AffineTransform)
JSB_CONVERTER(cocos2d::Acceleration, Acceleration)
JSB_CONVERTER(cocos2d::Mat4, Mat4)
JSB_CONVERTER(cocos2d::FontDefinition, FontDefinition)
JSB_CONVERTER(cocos2d::Value, Value)
JSB_CONVERTER(cocos2d::ValueMap, ValueMap)
JSB_CONVERTER(cocos2d::ValueMapIntKey, IntKeyMap)
JSB_CONVERTER(cocos2d::ValueVector, ValueVector)

#undef JSB_CONVERTER

inline bool jsval_to(JSContext* cx, JS::HandleValue value, cocos2d::Ray* out) { return jsval_to_Ray(cx, value, out); }

// A parameter that takes a value map as a property list holds it (see
// jsval_to_ValueMap_exact); `unheld` names the first value left out.
struct ExactValueMap {
    cocos2d::ValueMap map;
    std::string unheld;
};
inline bool jsval_to(JSContext* cx, JS::HandleValue value, ExactValueMap* out) {
    return jsval_to_ValueMap_exact(cx, value, &out->map, &out->unheld);
}

// A script's text with every code unit kept (see jsval_to_string_exact), for
// a parameter read as a property list: the reader then refuses a lone
// surrogate, as a character XML does not allow, where U+FFFD would change
// the list.
struct ExactText {
    std::string text;
};
inline bool jsval_to(JSContext* cx, JS::HandleValue value, ExactText* out) {
    return jsval_to_string_exact(cx, value, &out->text);
}

// A result read from a list: the keys a script's dictionary cannot carry are
// logged with the source named (see jsval_from_ValueMap_of).
template <class Container>
struct ListRead {
    Container list;
    std::string source;
};
inline JS::Value jsval_from(JSContext* cx, const ListRead<cocos2d::ValueMap>& value) {
    return jsval_from_ValueMap_of(cx, value.list, value.source);
}
inline JS::Value jsval_from(JSContext* cx, const ListRead<cocos2d::ValueVector>& value) {
    return jsval_from_ValueVector_of(cx, value.list, value.source);
}

inline bool jsval_to(JSContext* cx, JS::HandleValue value, std::vector<int>* out) {
    return jsval_to_int_vector(cx, value, out);
}

inline bool jsval_to(JSContext* cx, JS::HandleValue value, std::vector<std::string>* out) {
    return jsval_to_string_vector_strict(cx, value, out);
}
inline JS::Value jsval_from(JSContext* cx, const std::vector<std::string>& value) {
    return jsval_from_string_vector(cx, value);
}

} // namespace jsb
