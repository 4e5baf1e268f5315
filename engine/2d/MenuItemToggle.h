#pragma once

#include "2d/HeldNodes.h"
#include "2d/MenuItem.h"
#include "base/Vector.h"

#include <vector>

namespace cocos2d {

// A menu item that steps through its sub-items: activating it shows the
// next one (after the last, the first) before calling its callback. Only
// the selected sub-item shows; an index past the sub-items is refused
// (logged, naming the call). The calls that change the sub-item shown run
// scripts (the items' exits and enters), which may change the sub-items:
// each goes on with them as they stand after each script, and ends with the
// toggle showing one of its sub-items (none when it has none), unless a
// script took the one shown off the toggle itself.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create();
    static MenuItemToggle* create(MenuItem* item);
    static MenuItemToggle* createWithCallback(const Callback& callback, const Vector<MenuItem*>& items);

    MenuItemToggle() = default;
    ~MenuItemToggle() override;

    bool initWithItem(MenuItem* item);
    bool initWithCallback(const Callback& callback, const Vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    void setSubItems(const Vector<MenuItem*>& items);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(unsigned int index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void childListChanged(Node* child, ListChange change) override;

private:
    // Whether a sub-item has the index; logs that `caller` refuses one that
    // none has.
    bool hasSubItem(unsigned int index, const char* caller) const;
    void select(unsigned int index, const char* caller);
    void show(unsigned int index);

    std::vector<MenuItem*> subItems_; // each held through held_
    HeldNodes held_{this, {"MenuItemToggle", "sub-item"}};
    unsigned int selectedIndex_ = 0;
    // The sub-item shown: one of the toggle's children, or null (see
    // childListChanged).
    MenuItem* shown_ = nullptr;
};

} // namespace cocos2d
