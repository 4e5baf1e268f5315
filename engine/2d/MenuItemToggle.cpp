#include "2d/MenuItemToggle.h"

#include "base/Autoreleased.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <unordered_set>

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
// chain of them. Each is cleaned up once, as a removal would clean it: not
// one that another holder keeps on the stage, which runs on there.
MenuItemToggle::~MenuItemToggle() {
    std::vector<MenuItem*> items;
    items.swap(subItems_);
    std::unordered_set<const MenuItem*> cleaned;
    for (MenuItem* item : items) {
        if (cleaned.insert(item).second && cleanupReaches(item)) item->cleanup();
    }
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
    if (item && held_.add(item)) subItems_.push_back(item);
}

// The shown item leaves the toggle however it leaves (a call of the toggle's,
// a script's removal, the removal of an outer call finishing after the
// scripts showed it again): the toggle shows none from then on.
void MenuItemToggle::childListChanged(Node* child, ListChange change) {
    MenuItem::childListChanged(child, change);
    if (change == ListChange::kLeft && child == shown_) shown_ = nullptr;
}

// The scripts that hear the item shown leave may show another meanwhile,
// or the same again: each goes before the sub-items are replaced.
void MenuItemToggle::setSubItems(const Vector<MenuItem*>& items) {
    const RefPtr<Node> keep(this);
    while (MenuItem* shown = shown_) removeChild(shown, true);
    std::vector<MenuItem*> old;
    old.swap(subItems_);
    for (MenuItem* item : items) addSubItem(item);
    for (MenuItem* item : old) held_.drop(item);
    selectedIndex_ = UINT32_MAX;
    if (!subItems_.empty()) select(0, "setSubItems");
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

bool MenuItemToggle::hasSubItem(unsigned int index, const char* caller) const {
    if (index < subItems_.size()) return true;
    log("MenuItemToggle::%s: no sub-item %u of %zu", caller, index, subItems_.size());
    return false;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) { select(index, "setSelectedIndex"); }

// Hiding the item shown runs scripts, which may give the toggle other
// sub-items or show one: the index is asked about again after each, and
// one that no longer holds a sub-item is refused, the toggle showing what
// they left shown, or its first sub-item when they left none shown.
void MenuItemToggle::select(unsigned int index, const char* caller) {
    if (!hasSubItem(index, caller)) return;
    if (index == selectedIndex_ && shown_ == subItems_[index]) return;
    const RefPtr<Node> keep(this);
    for (;;) {
        MenuItem* shown = shown_;
        if (!shown || shown == subItems_[index]) break;
        removeChild(shown, false);
        if (!hasSubItem(index, caller)) {
            if (!shown_ && !subItems_.empty()) select(0, caller);
            return;
        }
    }
    show(index);
}

// The item's enter runs scripts, which may take it off again or show
// another: the toggle shows what they leave. An item that another node
// lists is not taken from it, and shows nowhere here.
void MenuItemToggle::show(unsigned int index) {
    selectedIndex_ = index;
    const RefPtr<MenuItem> item(subItems_[index]);
    shown_ = item.get();
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Vec2(size.width / 2, size.height / 2));
    if (!childList().lists(item.get())) addChild(item.get());
    if (shown_ == item.get() && !childList().lists(item.get())) shown_ = nullptr;
    drawAsOwn(item.get()); // the item shown is the toggle's own drawing
}

// The scripts that hear the step may drop the toggle before its callback.
void MenuItemToggle::activate() {
    const RefPtr<Node> keep(this);
    if (isEnabled() && !subItems_.empty()) {
        select(static_cast<unsigned int>((selectedIndex_ + 1) % subItems_.size()), "activate");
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
