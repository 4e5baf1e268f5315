#pragma once

#include "ui/ScrollView.h"

#include <utility>
#include <vector>

namespace cocos2d {
namespace ui {

// A scroll view of items in a line along its direction (from the top down,
// or from the left), the given margin apart, each placed across the line by
// the gravity. The inner container takes the items' total length, and draws
// only the items in view (found by halving, so a long list costs what its
// visible part does). Default items are copies of the item model. A touch
// that begins on an item selects it (event 0, at the press); its release
// ends the selection (event 1) when the touch stayed a tap. A touch that
// went past the takeover distance scrolled the list (which took it from
// the item) and ends without a selection end, as without the item's click;
// the selected index stays the one of the press.
// Indexes outside the items change nothing and find nothing. The items are
// children of the inner container: one that leaves it (removed by any call)
// is no longer an item.
class ListView : public ScrollView {
public:
    using EventType = ListViewEventType;
    using Gravity = ListViewGravity;
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    ListView();
    ~ListView() override;

    using ScrollView::addEventListener;
    void addEventListener(const ccListViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerListView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    // The widget that default items copy (held). A default item takes the
    // list's camera mask when it is made.
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    Vector<Widget*>& getItems() { return items_; }
    ssize_t getIndex(Widget* item) const;
    ssize_t getCurSelectedIndex() const { return selectedIndex_; }

    void setGravity(Gravity gravity);
    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }
    void setDirection(Direction direction) override;

    // Places the items now, or before the next drawing.
    void refreshView();
    void requestRefreshView() { refreshDirty_ = true; }
    void doLayout() override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using ScrollView::visit;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void handlePress(const Vec2& point) override;
    void handleRelease(const Vec2& point) override;

private:
    class ItemContainer;
    Widget* defaultItem() const;
    // The container let go of the child, or of all its children: no longer
    // items (nor selected).
    void forgetItem(const Node* child);
    void forgetItems();
    // The items that the view shows: [first, last) of the list.
    std::pair<size_t, size_t> itemsInView() const;
    void placeItem(Widget* item, float along);
    ssize_t itemIndexAt(const Vec2& worldPoint) const;

    Vector<Widget*> items_;
    // Where each item begins along the line, and its length, as last placed.
    std::vector<float> itemStarts_;
    std::vector<float> itemLengths_;
    RefPtr<Widget> model_;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    float itemsMargin_ = 0.0f;
    bool refreshDirty_ = true;
    ssize_t selectedIndex_ = -1;
    bool selecting_ = false;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
