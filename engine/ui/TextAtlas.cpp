/*
 * Shows text through a label whose glyphs come from a character map picture cut into cells of
 * equal size. Setting the properties hands the map to the label and then the string, whose
 * measured size goes on to the widget; a size change centres the label again. The map's parameters
 * are kept as given so that a clone can be set up by the same call.
 */
#include "ui/TextAtlas.h"

#include "2d/Label.h"

namespace cocos2d {
namespace ui {

TextAtlas* TextAtlas::create() {
    auto* atlas = new TextAtlas();
    atlas->autorelease();
    return atlas;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap) {
    TextAtlas* atlas = create();
    atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return atlas;
}

TextAtlas::TextAtlas() {
    renderer_ = Label::create();
    addProtectedChild(renderer_.get(), -1);
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharMap_ = startCharMap;
    // Only the first byte counts, as the code of the map's first cell: "0" gives 48. The cast
    // keeps bytes above 127 positive where char is signed, so 0xE9 gives 233 and not -23.
    const int startChar = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    renderer_->setCharMap(charMapFile, itemWidth, itemHeight, startChar);
    // Comes after the map, so that the size passed to the widget is measured with the new cells.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    renderer_->setString(text);
    // The label must already hold the new string here, because its content size is what gets
    // reported.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

const std::string& TextAtlas::getString() const { return renderer_->getString(); }

ssize_t TextAtlas::getStringLength() const { return renderer_->getStringLength(); }

// Runs the size handler by hand, which centres the label again without any change of size.
void TextAtlas::adaptRenderers() { onSizeChanged(); }

Size TextAtlas::getVirtualRendererSize() const { return renderer_->getContentSize(); }

Node* TextAtlas::getVirtualRenderer() { return renderer_.get(); }

void TextAtlas::onSizeChanged() {
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    renderer_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextAtlas::createCloneInstance() { return create(); }

void TextAtlas::copySpecialProperties(Widget* model) {
    auto* atlas = dynamic_cast<TextAtlas*>(model);
    // One call restores map and string together, reading the text from the model's label, as the
    // widget keeps no copy of it. Another kind of model changes nothing.
    if (atlas) setProperty(atlas->getString(), atlas->charMapFile_, atlas->itemWidth_, atlas->itemHeight_, atlas->startCharMap_);
}

} // namespace ui
} // namespace cocos2d
