/*
 * Turns picture files or sprite frames into sprites and passes them to the sprite item, which owns
 * the choice of the image to show. A null sprite stands for a missing image all the way through,
 * so an item can be made empty and given its frames later.
 */
#include "2d/MenuItemImage.h"

#include "2d/Sprite.h"
#include "base/Autoreleased.h"

namespace cocos2d {

namespace {

Node* spriteOfFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

Node* spriteOfFrame(SpriteFrame* frame) { return frame ? Sprite::createWithSpriteFrame(frame) : nullptr; }

} // namespace

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    return autoreleasedIf(item, item->init());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    auto* item = new MenuItemImage();
    return autoreleasedIf(item, item->initWithNormalImage(normal, selected, disabled, callback));
}

// Three empty names give three null images: the item is valid, with nothing to draw until a setter
// fills it.
bool MenuItemImage::init() { return initWithNormalImage("", "", "", Callback()); }

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const Callback& callback) {
    return initWithNormalSprite(spriteOfFile(normal), spriteOfFile(selected), spriteOfFile(disabled), callback);
}

// A null frame takes the image off. Only this one of the three setters also resizes the item.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(spriteOfFrame(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) { setSelectedImage(spriteOfFrame(frame)); }

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) { setDisabledImage(spriteOfFrame(frame)); }

} // namespace cocos2d
