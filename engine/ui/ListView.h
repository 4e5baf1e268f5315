#pragma once

#include "base/IndexedList.h"
#include "ui/ScrollView.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace cocos2d {
namespace ui {

// A scroll view of items in a line along its direction (from the top down,
// or from the left), the given margin apart, each placed across the line by
// the gravity. The inner container takes the items' total length, and draws
// only the items in view (found by halving, so a long list costs what its
// visible part does), then its children that are no items. The items keep
// their places and lengths in a tree: putting an item in or taking it out,
// and finding an item or its index, cost time logarithmic in their number.
// The list measures an item when it comes and again after its size, shape
// or anchor changed (for the next placing: until then, the box and anchor
// it measured place it), and a placing (a refresh) places items lazily,
// each once: those in view as they are drawn, any other when its position
// or transform is read. A read of an item or of the container (its size,
// position or transform, which a scroll reads too) first places the list
// when a change waits; such a placing, made before the list is drawn,
// stands for the one its drawing would make: a change of an item before
// the drawing counts in it (it is made again, from where the container
// was before it), so that what is read changes nothing.
// Default items are copies of the item model. A touch that begins on an
// item (the one that shows there, where items overlap) selects it (event
// 0, at the press); its release ends the selection (event 1) when the
// touch stayed a tap. A touch that went past the takeover distance
// scrolled the list (which took it from the item) and ends without a
// selection end, as without the item's click; the selected index stays
// the one of the press.
// Indexes outside the items change nothing and find nothing. The items are
// children of the inner container: one that leaves it (removed by any call)
// is no longer an item.
class ListView : public ScrollView, private WidgetPlacer {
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
    // All the items in order (made when read after a change).
    Vector<Widget*>& getItems() { return items_.asVector(); }
    ssize_t getIndex(Widget* item) const;
    ssize_t getCurSelectedIndex() const { return selectedIndex_; }

    void setGravity(Gravity gravity);
    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }
    void setDirection(Direction direction) override;

    // Places the items from now on (lazily, see above: a placing that
    // stands, as a drawing's does), or before the next drawing.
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
    // What the list keeps beside each item: the placing it was last placed
    // in, its place among the items to measure at the next placing
    // (kNotDue when it is not to be measured), and its box and anchor as
    // last measured, which place it until it is measured again (whatever
    // its size and anchor now).
    static constexpr size_t kNotDue = static_cast<size_t>(-1);
    struct ItemState {
        uint64_t placedIn = 0;
        size_t dueAt = kNotDue;
        Size box;
        Vec2 anchor;
    };
    using Items = IndexedList<Widget*, ItemState>;
    // Where the container stood, and its size.
    struct ContainerState {
        Vec2 position;
        Size size;
    };

    void placeBeforeRead(const Widget* widget) override;
    void positionSet(const Widget* widget) override;
    void shapeChanged(const Widget* widget) override;
    Widget* defaultItem() const;
    // The container let go of the child, or of all its children: no longer
    // items (nor selected).
    void forgetItem(const Node* child);
    void forgetItems();
    void place();
    void resizeContainer(const Size& size);
    // Places the list for a read when a change waits.
    void refreshIfDue();
    // Places the list, when a change waits, for its drawing: that placing stands.
    void placeForDrawing();
    void placeAgainIfEarly();
    void markMeasureDue(Items::Entry* entry);
    void unmarkMeasureDue(Items::Entry* entry);
    void measure(Items::Entry* entry);
    // The items that the view shows: [first, last) of the list.
    std::pair<size_t, size_t> itemsInView() const;
    // Calls `visit` with each item in view, placed, and its index, in order.
    template <class Visit>
    void forEachItemInView(Visit visit);
    void placeIfStale(Items::Entry* entry);
    void placeItem(Widget* item, const ItemState& measured, float along);
    ssize_t itemIndexAt(const Vec2& worldPoint);

    Items items_;
    // The items whose length is to be measured at the next placing.
    std::vector<Items::Entry*> measureDue_;
    // The placing the items are in: every refresh starts a new one.
    uint64_t placing_ = 1;
    // Set while the list places or measures: the reads it makes place nothing.
    bool busy_ = false;
    RefPtr<Widget> model_;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    float itemsMargin_ = 0.0f;
    bool refreshDirty_ = true;
    // The placing was made for a read, and the list has not been drawn
    // since: a change of an item has it made again, from where the
    // container was before it (while the container stays where it left it).
    bool placedEarly_ = false;
    ContainerState beforeEarly_;
    ContainerState afterEarly_;
    ssize_t selectedIndex_ = -1;
    bool selecting_ = false;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
