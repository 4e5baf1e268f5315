#pragma once

#include "2d/Layer.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A layer of menu items that takes touches one at a time: a touch that
// begins on an enabled, visible item selects it (and is claimed); moving
// selects the item under the finger instead; ending unselects and
// activates the selected item; cancelling unselects it. Items can be laid
// out in a row, a column, or rows and columns of given counts.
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

    // The item under a touch, or null.
    MenuItem* getItemForTouch(Touch* touch) const;

    void removeChild(Node* child, bool cleanup) override;
    using Node::removeChild;
    void onExit() override;

    std::string getDescription() const override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void onTouchCancelled();
    bool reachable() const;
    std::vector<MenuItem*> items() const;
    // The counts of the array, or empty when they do not fit the items.
    std::vector<int> countsOf(const ValueVector& counts) const;

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

} // namespace cocos2d
