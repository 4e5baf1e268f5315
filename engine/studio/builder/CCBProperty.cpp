/*
 * Reads the parts of a property's value by index, whether it is a single value or a vector, and
 * builds colours and blend functions from them.
 */
#include "studio/builder/CCBProperty.h"

namespace cocosbuilder {

namespace {
// A single value counts as component 0. An index past the end gives a shared empty value, static
// so that the returned reference stays valid.
const cocos2d::Value& ccbComponentOf(const cocos2d::Value& value, size_t index) {
    static const cocos2d::Value none;
    if (value.getType() != cocos2d::Value::Type::VECTOR) return index == 0 ? value : none;
    const cocos2d::ValueVector& items = value.asValueVector();
    return index < items.size() ? items[index] : none;
}
} // namespace

float CCBProperty::number(size_t index) const { return ccbComponentOf(value, index).asFloat(); }
int CCBProperty::integer(size_t index) const { return ccbComponentOf(value, index).asInt(); }
bool CCBProperty::flag(size_t index) const { return ccbComponentOf(value, index).asBool(); }
std::string CCBProperty::text(size_t index) const { return ccbComponentOf(value, index).asString(); }

// The reader stores each channel from one byte, so values of 0 to 255 survive the narrowing.
cocos2d::Color3B colourOf(const CCBProperty& property) {
    return {static_cast<uint8_t>(property.integer(0)), static_cast<uint8_t>(property.integer(1)),
            static_cast<uint8_t>(property.integer(2))};
}

cocos2d::BlendFunc blendOf(const CCBProperty& property) {
    return {static_cast<uint32_t>(property.integer(0)), static_cast<uint32_t>(property.integer(1))};
}

} // namespace cocosbuilder
