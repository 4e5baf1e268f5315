#pragma once

#include "base/RefPtr.h"
#include "base/Types.h"
#include "base/Value.h"
#include "studio/builder/CCBFormat.h"

#include <string>

namespace cocosbuilder {

// One property as a file gives it: its type, name and platform, its value
// (numbers, strings and bools; several in a vector, in the order of the
// format's property encodings) and the engine object it names (a sprite
// frame, or the node of a sub-file).
struct CCBProperty {
    PropertyType type = PropertyType::POSITION;
    std::string name;
    Platform platform = Platform::ALL;
    cocos2d::Value value;
    cocos2d::RefPtr<cocos2d::Ref> object;

    float number(size_t index) const;
    int integer(size_t index) const;
    bool flag(size_t index) const;
    std::string text(size_t index) const;
};

// The colour of a COLOR3 property.
cocos2d::Color3B colourOf(const CCBProperty& property);
// The blend function of a BLEND_MODE property.
cocos2d::BlendFunc blendOf(const CCBProperty& property);

} // namespace cocosbuilder
