#pragma once

#include "2d/AtlasNode.h"
#include "2d/LabelProtocol.h"

#include <string>

namespace cocos2d {

// Text drawn from a character map: one quad per character, cut from an
// image in cells of the item size starting at the start character. Its
// content size is the text's length times the item size.
class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    // A property list with "textureFilename", "itemWidth", "itemHeight" and
    // "firstChar".
    static LabelAtlas* create(const std::string& text, const std::string& fntFile);

    // Each false (logged) for a missing image or list key, or an item size
    // of 0 or less or beyond the image.
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);
    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    bool initWithString(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    void updateAtlasValues() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    std::string text_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    Color3B quadsColor_;
    uint8_t quadsOpacity_ = 255;
};

} // namespace cocos2d
