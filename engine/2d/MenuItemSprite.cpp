/*
 * Keeps up to three image nodes as children and switches their visibility with the item's state.
 * Each change of an image goes through replaceImage, and each change of state calls the base class
 * first; both then end in showImages, which works out the visible image afresh from the current
 * state.
 */
#include "2d/MenuItemSprite.h"

#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, Callback());
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    return autoreleasedIf(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    // Sets the item enabled and unselected before the first image goes in, as showImages reads
    // both.
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slot is one of the three image members, passed by reference so that it can be repointed
// here. A null image empties it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image) {
        addChild(image);
        drawAsOwn(image);
        image->setAnchorPoint(Vec2::ZERO);
    }
    if (slot) removeChild(slot, true);
    slot = image;
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when the image is the one already held, so setting the same node again picks up a
    // size it has changed since.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// Exactly one image shows: the one for the item's state, else the normal one.
void MenuItemSprite::showImages() {
    Node* shown = normal_;
    // Disabled outranks selected: an item disabled while pressed shows its disabled image, or the
    // normal one, but not the selected one.
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_}) {
        // With no normal image to fall back on, shown can be null, and the images there are all
        // hide.
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

} // namespace cocos2d
