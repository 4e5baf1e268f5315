#pragma once

#include "base/Ref.h"
#include "base/Types.h"

namespace cocos2d {
namespace ui {

// One element of a rich text: a run of text, a picture or a node, with a
// tag, and a colour and opacity that tint it.
class RichElement : public Ref {
public:
    enum class Type { TEXT = 0, IMAGE = 1, CUSTOM = 2 };

    RichElement() = default;

    bool init(int tag, const Color3B& color, uint8_t opacity) {
        tag_ = tag;
        color_ = color;
        opacity_ = opacity;
        return true;
    }
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }
    virtual Type getType() const { return Type::CUSTOM; }

private:
    int tag_ = 0;
    Color3B color_ = Color3B::WHITE;
    uint8_t opacity_ = 255;
};

} // namespace ui
} // namespace cocos2d
