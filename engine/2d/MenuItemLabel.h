#pragma once

#include "2d/MenuItem.h"

#include <string>

namespace cocos2d {

// A menu item showing a text node (one that offers LabelProtocol), sized
// to it. Disabled, the text shows the disabled colour; enabled again, its
// own colour returns.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const Callback& callback);

    MenuItemLabel() = default;

    bool initWithLabel(Node* label, const Callback& callback);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // The text of the label; an item without a text label has none.
    void setString(const std::string& text);
    std::string getString() const;
    const Color3B& getDisabledColor() const { return disabledColor_; }
    void setDisabledColor(const Color3B& colour);

    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B colourBackup_ = Color3B::WHITE;
    Color3B disabledColor_ = Color3B(126, 126, 126);
};

} // namespace cocos2d
