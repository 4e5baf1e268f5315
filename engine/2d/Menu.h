#pragma once

#include "2d/Layer.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A layer of menu items that takes touches one at a time: a touch that
// begins where an enabled, visible item shows selects it (and is claimed);
// moving selects the item that shows under the finger instead (none where
// something else shows over it); ending selects so too, then unselects and
// activates the selected item; cancelling unselects it. An
// item shows where its box is, and no clipping above it hides the point.
// Items can be laid out in a row, a column, or rows and columns of given
// counts.
//
// A touch on an item is heard where the item shows: each item the menu
// lists has a touch listener of its own, tied to it (its entry), which
// hands what it hears to the menu, so that a node showing over the item
// there hears the touch first, and one showing under it after. The menu
// follows one touch at a time, whichever entry claimed it. The menu's own
// listener, at the menu's place, claims nothing: the entries hear only
// while it would (registered, enabled, not paused), and it takes over the
// touch followed when the item that claimed it leaves the menu.
class Menu : public Layer {
public:
    static constexpr float defaultPadding = 5.0f;

    static Menu* create();
    static Menu* createWithArray(const Vector<MenuItem*>& items);

    Menu() = default;
    ~Menu() override;

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(defaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(defaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Counts of items per row (or per column), top to bottom (left to
    // right); counts that are not positive numbers or that do not add up to
    // the items leave the layout as it was (logged).
    void alignItemsInColumnsWithArray(const ValueVector& rows);
    void alignItemsInRowsWithArray(const ValueVector& columns);

    // The item that shows under a touch, or null: of the enabled, visible
    // items whose box holds it where no clipping above them hides it, the
    // one drawn last, found as the items' entries hear, from the front (a
    // cost of the listeners in front of it, not of the menu's items); null
    // too where what shows over that item would take a touch beginning
    // there (see coversAt).
    MenuItem* getItemForTouch(Touch* touch) const;

    void onExit() override;

    // The listeners' handlers: the own listener's began claims nothing.
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    std::string getDescription() const override;

protected:
    void childListChanged(Node* child, ListChange change) override;

private:
    // What an item's entry hears begin.
    bool onItemTouchBegan(MenuItem* item, EventListenerTouchOneByOne* entry, Touch* touch);
    void listenOn(MenuItem* item);
    void stopListeningOn(MenuItem* item);
    void dropEntry(MenuItem* item);
    // Whether the own listener would hear, and the menu and the nodes above
    // it are shown.
    bool hears() const;
    // Whether the listener, in front of the items, takes a touch beginning
    // at the point from what shows under its node.
    static bool coversAt(EventListenerTouchOneByOne* listener, const Vec2& location);
    bool reachable() const;
    // Whether `touch` is the one followed, in the contact it was claimed in.
    bool follows(const Touch* touch) const;
    // Selects the item that shows under the touch followed (or none).
    void selectItemUnder(Touch* touch);
    // Stops following the touch, the selected item unselected.
    void letGoOfTouch();
    std::vector<MenuItem*> items() const;
    // The counts of the array, or empty when they do not fit the items.
    std::vector<int> countsOf(const ValueVector& counts) const;

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
    // Where the touch followed was when the selection was made.
    Vec2 selectedAt_;
    // The touch followed, its contact when claimed, and the listener that
    // holds it (an item's entry, or the own listener).
    RefPtr<Touch> tracked_;
    unsigned long trackedContact_ = 0;
    EventListenerTouchOneByOne* trackedBy_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

} // namespace cocos2d
