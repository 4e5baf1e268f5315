/*
 * Shows a label node as the item's single picture and keeps the item's size equal to the label's.
 * The label's own colour is saved when the item is disabled and put back when it is enabled, so
 * setEnabled and setLabel share that backup.
 */
#include "2d/MenuItemLabel.h"

#include "2d/LabelProtocol.h"
#include "base/Autoreleased.h"

namespace cocos2d {

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, Callback()); }

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new MenuItemLabel();
    return autoreleasedIf(item, item->initWithLabel(label, callback));
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    initWithCallback(callback);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Going on with the same label would end in removing the very node to be kept.
    if (label == label_) return;
    if (label) {
        addChild(label);
        drawAsOwn(label);
        label->setAnchorPoint(Vec2::ZERO);
        setContentSize(label->getContentSize());
        colourBackup_ = label->getColor();
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
    // The cast gives null both for no label and for a node without text.
    auto* textNode = dynamic_cast<LabelProtocol*>(label_);
    if (!textNode) return;
    textNode->setString(text);
    setContentSize(label_->getContentSize());
}

std::string MenuItemLabel::getString() const {
    auto* textNode = dynamic_cast<LabelProtocol*>(label_);
    return textNode ? textNode->getString() : std::string();
}

void MenuItemLabel::setDisabledColor(const Color3B& colour) {
    disabledColor_ = colour;
    if (!isEnabled() && label_) label_->setColor(colour);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts on a change only: disabling a red label twice would otherwise save the disabled colour
    // as its own and lose the red.
    if (isEnabled() != enabled && label_) {
        if (!enabled) colourBackup_ = label_->getColor();
        label_->setColor(enabled ? colourBackup_ : disabledColor_);
    }
    // Last, because the test above needs the old state.
    MenuItem::setEnabled(enabled);
}

} // namespace cocos2d
