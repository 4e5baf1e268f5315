#include "2d/MenuItemToggle.h"

#include "base/Autoreleased.h"
#include "base/Log.h"

namespace cocos2d {

MenuItemToggle* MenuItemToggle::create() { return createWithCallback(Callback(), Vector<MenuItem*>()); }

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    auto* toggle = new MenuItemToggle();
    return autoreleasedIf(toggle, toggle->initWithItem(item));
}

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    return autoreleasedIf(toggle, toggle->initWithCallback(callback, items));
}

// The items go with the links, later: one may be a toggle holding a long
// chain of them.
MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : subItems_) item->cleanup();
}

bool MenuItemToggle::initWithItem(MenuItem* item) {
    Vector<MenuItem*> items;
    if (item) items.pushBack(item);
    return initWithCallback(Callback(), items);
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const Vector<MenuItem*>& items) {
    MenuItem::initWithCallback(callback);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setSubItems(items);
    return true;
}

// A sub-item is held as a link: a toggle put under one of its own sub-items
// would make a loop that neither could leave, and is refused.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item && linkNode(item, LinkRole::kHeld, {"MenuItemToggle", "sub-item"})) subItems_.push_back(item);
}

void MenuItemToggle::setSubItems(const Vector<MenuItem*>& items) {
    if (shown_) removeChild(shown_, true);
    shown_ = nullptr;
    std::vector<MenuItem*> old;
    old.swap(subItems_);
    for (MenuItem* item : items) addSubItem(item);
    for (MenuItem* item : old) unlinkNode(item);
    selectedIndex_ = UINT32_MAX;
    setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_.at(selectedIndex_) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= subItems_.size()) {
        if (!subItems_.empty()) log("MenuItemToggle: no sub-item %u of %zu", index, subItems_.size());
        return;
    }
    if (index == selectedIndex_ && shown_) return;
    selectedIndex_ = index;
    if (shown_) removeChild(shown_, false);
    shown_ = subItems_.at(index);
    addChild(shown_);
    drawAsOwn(shown_); // the item shown is the toggle's own drawing
    const Size& size = shown_->getContentSize();
    setContentSize(size);
    shown_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (isEnabled() && !subItems_.empty()) {
        setSelectedIndex(static_cast<unsigned int>((selectedIndex_ + 1) % subItems_.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

} // namespace cocos2d
