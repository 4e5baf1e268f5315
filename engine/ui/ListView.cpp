#include "ui/ListView.h"

#include "app/Director.h"
#include "events/ChildrenLeftOut.h"
#include "events/HearingOrder.h"
#include "ui/OtherChildren.h"

#include <algorithm>
#include <utility>

namespace cocos2d {
namespace ui {

namespace {

// Sets a flag for the life of the scope, and puts back what it was.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~FlagScope() { flag_ = was_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

// The inner container of a list view: it draws the list's items in view,
// in list order, then its other children in their order, and nothing of
// the rest. That is its order of drawing for the listeners too (see
// drawsOwnChildBefore), all of it after its own drawing, which shows
// nothing. The items it leaves out hear no touch (see ChildrenLeftOut).
class ListView::ItemContainer : public Layout, private ChildrenLeftOut {
public:
    explicit ItemContainer(ListView* list) : ChildrenLeftOut(this), list_(list) {
        autorelease();
        drawChildrenAfterItself();
        drawChildrenInOwnOrder();
    }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
        if (!isVisible() || !list_) return;
        const Vector<Node*> nodes = nodesToDraw(); // places the list first when a change waits
        const Mat4 modelView = parentTransform * getNodeToParentTransform();
        Director* director = Director::getInstance();
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
        for (Node* node : nodes) node->visit(renderer, modelView, parentFlags);
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
    void forgetList() { list_ = nullptr; }
    // From now on (the list is made), reads of it place the list first.
    void placeListOnReads() { placesList_ = true; }

    // Its size, position and transform are read, and its position set,
    // with the list placed first when a change of it waits, as an item's
    // are: a scroll, a touch or a script finds the list placed.
    const Size& getContentSize() const override {
        placeListForRead();
        return Layout::getContentSize();
    }
    using Layout::getPosition;
    const Vec2& getPosition() const override {
        placeListForRead();
        return Layout::getPosition();
    }
    const Mat4& getNodeToParentTransform() const override {
        placeListForRead();
        return Layout::getNodeToParentTransform();
    }
    using Layout::setPosition;
    void setPosition(const Vec2& position) override {
        placeListForRead();
        Layout::setPosition(position);
    }
    // A child is about to become an item, drawn as one: its listeners leave
    // their places first.
    void willBecomeItem(Node* child) {
        childWillMove(child);
        others_.remove(child);
    }

    // Children that leave it, whichever way, are no longer items (all at
    // once when all go).
    void removeAllChildrenWithCleanup(bool cleanup) override {
        forgetChildren();
        if (list_) list_->forgetItems();
        Layout::removeAllChildrenWithCleanup(cleanup);
    }

protected:
    // The items in list order, then the other children in their order, then
    // what is neither (its protected children, which it does not draw).
    bool drawsOwnChildBefore(const Node* a, const Node* b) const override {
        const Items::Entry* itemA = list_ ? list_->items_.find(a) : nullptr;
        const Items::Entry* itemB = list_ ? list_->items_.find(b) : nullptr;
        if (itemA && itemB) return list_->items_.placeOf(itemA) < list_->items_.placeOf(itemB);
        if (itemA || itemB) return itemA != nullptr;
        const bool otherA = others_.contains(a);
        if (otherA != others_.contains(b)) return otherA;
        return drawsInSiblingOrder(a, b);
    }

    void childListChanged(Node* child, ListChange change) override {
        Layout::childListChanged(child, change);
        switch (change) {
        case ListChange::kJoined: others_.add(child); break;
        case ListChange::kMoved: others_.refile(child); break;
        case ListChange::kLeft:
            others_.remove(child);
            forgetChild(child);
            if (list_) list_->forgetItem(child);
            break;
        }
    }

    // The other children follow the container's size at every change; the
    // items when its size across the line changed, not when only its length
    // along the line did (as every change of the items has it do).
    void updateChildrenSizeAndPosition() override {
        const Size& size = getContentSize();
        const bool horizontal = list_ && list_->getDirection() == ScrollDirection::HORIZONTAL;
        const bool across = !list_ || (horizontal ? size.height != followed_.height : size.width != followed_.width);
        followed_ = size;
        if (across) {
            Layout::updateChildrenSizeAndPosition();
            return;
        }
        Vector<Node*> others;
        others_.forEach([&others](Node* child) { others.pushBack(child); });
        for (Node* child : others) {
            if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition();
        }
    }

    // An item out of view.
    bool leavesOut(const Node* child) const override {
        const Items::Entry* item = list_ ? list_->items_.find(child) : nullptr;
        if (!item) return false;
        const size_t place = list_->items_.placeOf(item);
        const std::pair<size_t, size_t> shown = list_->itemsInView();
        return place < shown.first || place >= shown.second;
    }
    bool leavesOutAny() const override { return list_ != nullptr; }
    void drawnNow(std::vector<const Node*>& drawn) override {
        if (list_) list_->forEachItemInView([&drawn](Widget* item, size_t) { drawn.push_back(item); });
    }

private:
    void placeListForRead() const {
        if (list_ && placesList_) list_->refreshIfDue();
    }

    // The items in view, then the children that are not items. Taken before
    // any is drawn: a render inside one (an auto-drawing render texture's)
    // runs GLNodes' draws, which may change the list or let go of it.
    Vector<Node*> nodesToDraw() const {
        Vector<Node*> nodes;
        list_->forEachItemInView([&nodes](Widget* item, size_t) { nodes.pushBack(item); });
        others_.forEach([&nodes](Node* child) { nodes.pushBack(child); });
        return nodes;
    }

    ListView* list_;
    bool placesList_ = false;
    OtherChildren others_;
    Size followed_;
};

ListView* ListView::create() {
    auto* view = new ListView();
    view->autorelease();
    return view;
}

ListView::ListView() : ScrollView(new ItemContainer(this)) {
    setDirection(Direction::VERTICAL);
    static_cast<ItemContainer*>(getInnerContainer())->placeListOnReads();
}

// The model goes later: it may be a list holding a long chain of them. The
// items' listeners leave their places, which the container no longer
// draws in list order.
ListView::~ListView() {
    if (auto* container = dynamic_cast<ItemContainer*>(getInnerContainer())) {
        items_.forEach([](Items::Entry& entry) { childWillMove(entry.item); });
        container->forgetList();
    }
    items_.forEach([](Items::Entry& entry) { entry.item->setPlacer(nullptr); });
    releaseLater(model_);
}

// A direction takes the other side of each item along the line.
void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    items_.forEach([this](Items::Entry& entry) { markMeasureDue(&entry); });
    requestRefreshView();
}

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem() {
    if (model_) pushBackCustomItem(defaultItem());
}

void ListView::insertDefaultItem(ssize_t index) {
    if (model_) insertCustomItem(defaultItem(), index);
}

// An item the list makes from its model is its own drawing: it takes the
// list's camera mask.
Widget* ListView::defaultItem() const {
    Widget* item = model_->clone();
    if (item) item->setCameraMask(getCameraMask());
    return item;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(items_.size())); }

// An item is a child of the inner container: one that the container cannot
// take (it has a parent, or holds the list) is refused, and one whose enter
// took it away again is no item.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item || index < 0 || index > static_cast<ssize_t>(items_.size())) return;
    if (!getInnerContainer()->acceptsChild(item, "ListView::insertCustomItem")) return;
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    if (item->getParent() != getInnerContainer() || items_.find(item)) return;
    static_cast<ItemContainer*>(getInnerContainer())->willBecomeItem(item);
    Items::Entry* entry = items_.insert(std::min(static_cast<size_t>(index), items_.size()), item, 0.0);
    item->setPlacer(this);
    markMeasureDue(entry);
    requestRefreshView();
}

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (item) removeChild(item, true);
}

void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(items_.size()) - 1); }

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

void ListView::forgetItem(const Node* child) {
    Items::Entry* entry = items_.find(child);
    if (!entry) return;
    const auto index = static_cast<ssize_t>(items_.placeOf(entry));
    unmarkMeasureDue(entry);
    entry->item->setPlacer(nullptr);
    items_.erase(child);
    if (selectedIndex_ >= index) selectedIndex_ = selectedIndex_ == index ? -1 : selectedIndex_ - 1;
    requestRefreshView();
}

// They stay children a while: their listeners leave the places of items.
void ListView::forgetItems() {
    items_.forEach([](Items::Entry& entry) {
        childWillMove(entry.item);
        entry.item->setPlacer(nullptr);
    });
    items_.clear();
    measureDue_.clear();
    selectedIndex_ = -1;
    requestRefreshView();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0) return nullptr;
    const Items::Entry* entry = items_.at(static_cast<size_t>(index));
    return entry ? entry->item : nullptr;
}

ssize_t ListView::getIndex(Widget* item) const {
    const Items::Entry* entry = items_.find(item);
    return entry ? static_cast<ssize_t>(items_.placeOf(entry)) : -1;
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    requestRefreshView();
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    requestRefreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestRefreshView();
}

void ListView::doLayout() { placeForDrawing(); }

// ---- measuring and placing ----

void ListView::markMeasureDue(Items::Entry* entry) {
    if (entry->extra.dueAt != kNotDue) return;
    entry->extra.dueAt = measureDue_.size();
    measureDue_.push_back(entry);
}

// The last item to measure takes the place of the one that leaves.
void ListView::unmarkMeasureDue(Items::Entry* entry) {
    const size_t at = std::exchange(entry->extra.dueAt, kNotDue);
    if (at == kNotDue) return;
    Items::Entry* last = measureDue_.back();
    measureDue_.pop_back();
    if (last == entry) return;
    measureDue_[at] = last;
    last->extra.dueAt = at;
}

void ListView::shapeChanged(const Widget* widget) {
    Items::Entry* entry = items_.find(widget);
    if (!entry) return;
    markMeasureDue(entry);
    placeAgainIfEarly();
}

void ListView::measure(Items::Entry* entry) {
    entry->extra.dueAt = kNotDue;
    const Size box = entry->item->getBoundingBox().size;
    entry->extra.box = box;
    entry->extra.anchor = entry->item->getAnchorPoint();
    items_.setLength(entry, getDirection() == Direction::HORIZONTAL ? box.width : box.height);
}

void ListView::refreshView() {
    place();
    placedEarly_ = false;
}

// A new placing: the items measured that changed, the container as long as
// they are with their margins, and every item to be placed again.
void ListView::place() {
    const FlagScope busy(busy_);
    refreshDirty_ = false;
    for (Items::Entry* entry : std::exchange(measureDue_, {})) measure(entry);
    double length = items_.totalLength();
    if (!items_.empty()) length += itemsMargin_ * static_cast<double>(items_.size() - 1);
    const Size& view = getContentSize();
    const auto along = static_cast<float>(length);
    resizeContainer(getDirection() == Direction::HORIZONTAL ? Size(along, view.height) : Size(view.width, along));
    ++placing_;
    placedEarly_ = true;
}

// A placing made again after an early one, with the container where that
// one left it, starts from where the container was before it: the early
// placing leaves no trace (its clamp to the range in between included).
void ListView::resizeContainer(const Size& size) {
    const Layout* inner = getInnerContainer();
    const ContainerState now{inner->getPosition(), inner->getContentSize()};
    const bool again = placedEarly_ && now.position == afterEarly_.position && now.size == afterEarly_.size;
    if (!again) beforeEarly_ = now;
    resizeInnerFrom(size, beforeEarly_.position, beforeEarly_.size);
    afterEarly_ = ContainerState{inner->getPosition(), inner->getContentSize()};
}

void ListView::refreshIfDue() {
    if (refreshDirty_ && !busy_) place();
}

void ListView::placeForDrawing() {
    refreshIfDue();
    placedEarly_ = false;
}

// A change of an item after a placing made for a read, before the list is
// drawn, counts in that placing, as it would in the drawing's had nothing
// been read: the placing is made again at the next read or drawing. A
// change the placing itself makes counts at the next one.
void ListView::placeAgainIfEarly() {
    if (placedEarly_ && !busy_) refreshDirty_ = true;
}

void ListView::placeBeforeRead(const Widget* widget) {
    if (busy_) return;
    refreshIfDue();
    if (Items::Entry* entry = items_.find(widget)) placeIfStale(entry);
}

// A position set stands until the next placing.
void ListView::positionSet(const Widget* widget) {
    if (busy_) return;
    Items::Entry* entry = items_.find(widget);
    if (!entry) return;
    entry->extra.placedIn = placing_;
    placeAgainIfEarly();
}

void ListView::placeIfStale(Items::Entry* entry) {
    if (entry->extra.placedIn == placing_) return;
    const FlagScope busy(busy_);
    entry->extra.placedIn = placing_;
    const double along = items_.lengthBefore(entry) + itemsMargin_ * static_cast<double>(items_.placeOf(entry));
    placeItem(entry->item, entry->extra, static_cast<float>(along));
}

// One item of the box and anchor measured at a distance along the line
// (from the top or the left of the container), placed across it by the
// gravity: a size or anchor changed since counts at the next placing, as
// its length does.
void ListView::placeItem(Widget* item, const ItemState& measured, float along) {
    const Size& inner = getInnerContainerSize();
    const Size& box = measured.box;
    const Vec2& anchor = measured.anchor;
    Vec2 position;
    if (getDirection() == Direction::HORIZONTAL) {
        position.x = along + anchor.x * box.width;
        float bottom = (inner.height - box.height) / 2;
        if (gravity_ == Gravity::TOP) bottom = inner.height - box.height;
        if (gravity_ == Gravity::BOTTOM) bottom = 0.0f;
        position.y = bottom + anchor.y * box.height;
    } else {
        position.y = inner.height - along - (1.0f - anchor.y) * box.height;
        float left = (inner.width - box.width) / 2;
        if (gravity_ == Gravity::LEFT) left = 0.0f;
        if (gravity_ == Gravity::RIGHT) left = inner.width - box.width;
        position.x = left + anchor.x * box.width;
    }
    if (item->getPosition() != position) item->setPosition(position);
}

// The first item that ends after the view's start, and the first that
// begins at or after its end (item i spans from the lengths and margins
// before it).
std::pair<size_t, size_t> ListView::itemsInView() const {
    const Size& view = getContentSize();
    const Vec2 position = getInnerContainer()->getPosition();
    float viewStart = -position.x;
    float viewEnd = viewStart + view.width;
    if (getDirection() != Direction::HORIZONTAL) {
        viewStart = getInnerContainerSize().height + position.y - view.height;
        viewEnd = viewStart + view.height;
    }
    const double margin = itemsMargin_;
    const size_t first = items_.placeEndingPast(viewStart + margin, margin, false);
    const size_t last = viewEnd <= 0.0f ? 0 : std::min(items_.size(), items_.placeEndingPast(viewEnd, margin, true) + 1);
    return {first, std::max(first, last)};
}

template <class Visit>
void ListView::forEachItemInView(Visit visit) {
    refreshIfDue();
    const std::pair<size_t, size_t> shown = itemsInView();
    Items::Entry* entry = items_.at(shown.first);
    for (size_t index = shown.first; index < shown.second && entry; ++index, entry = items_.next(entry)) {
        placeIfStale(entry);
        visit(entry->item, index);
    }
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    placeForDrawing();
    visitContent(renderer, parentTransform, parentFlags);
}

// The item in view that shows under the point: of those whose box holds
// it, the one drawn last (where items overlap, the later in the list, as
// their listeners hear). An item outside the view shows nothing that a
// touch on the view could reach.
ssize_t ListView::itemIndexAt(const Vec2& worldPoint) {
    ssize_t found = -1;
    const Widget* shown = nullptr;
    forEachItemInView([&](Widget* item, size_t index) {
        const Vec2 local = item->getParent()->convertToNodeSpace(worldPoint);
        if (!item->getBoundingBox().containsPoint(local) || (shown && !showsOver(item, shown))) return;
        shown = item;
        found = static_cast<ssize_t>(index);
    });
    return found;
}

void ListView::handlePress(const Vec2& point) {
    ScrollView::handlePress(point);
    const ssize_t index = itemIndexAt(point);
    selecting_ = index >= 0;
    if (!selecting_) return;
    selectedIndex_ = index;
    listeners_.fire(this, EventType::ON_SELECTED_ITEM_START);
}

void ListView::handleRelease(const Vec2& point) {
    ScrollView::handleRelease(point);
    if (!selecting_) return;
    selecting_ = false;
    // A touch that became a drag of the list ends as it does for the item
    // it began on: without a click, and so without a selection end.
    if (!isDragPastTakeover()) listeners_.fire(this, EventType::ON_SELECTED_ITEM_END);
}

Widget* ListView::createCloneInstance() { return create(); }

void ListView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* view = dynamic_cast<ListView*>(model);
    if (!view) return;
    model_ = view->model_;
    gravity_ = view->gravity_;
    itemsMargin_ = view->itemsMargin_;
    requestRefreshView();
}

// The copy's items are copies of the model's items.
void ListView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<ListView*>(model);
    if (!view) return;
    Vector<Widget*> items;
    view->items_.forEach([&items](Items::Entry& entry) { items.pushBack(entry.item); });
    for (Widget* item : items) pushBackCustomItem(item->clone());
}

} // namespace ui
} // namespace cocos2d
