/*
 * Holds a picture's path beside the base's tag and tint; the file is not opened here, but when
 * RichText::formatText makes a sprite from the path, and a picture that yields no sprite is left
 * out.
 */
#pragma once

#include "ui/RichElement.h"

#include <string>

namespace cocos2d {
namespace ui {

// A picture of a rich text, from a file.
class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath) {
        auto* element = new RichElementImage();
        element->init(tag, color, opacity, filePath);
        element->autorelease();
        return element;
    }
    RichElementImage() = default;

    using RichElement::init;
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath) {
        filePath_ = filePath;
        return RichElement::init(tag, color, opacity);
    }
    const std::string& getFilePath() const { return filePath_; }
    // RichText::formatText casts statically to this class on this value, so no unrelated class may
    // return IMAGE.
    Type getType() const override { return Type::IMAGE; }

private:
    std::string filePath_;
};

} // namespace ui
} // namespace cocos2d
