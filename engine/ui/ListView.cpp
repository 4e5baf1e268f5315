#include "ui/ListView.h"

#include "app/Director.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

// The inner container of a list view: it draws the list's items in view
// (and any other child), and nothing of the rest.
class ListView::ItemContainer : public Layout {
public:
    explicit ItemContainer(ListView* list) : list_(list) { autorelease(); }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
        if (!isVisible() || !list_) return;
        const Mat4 modelView = parentTransform * getNodeToParentTransform();
        Director* director = Director::getInstance();
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
        for (Node* node : nodesToDraw()) node->visit(renderer, modelView, parentFlags);
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
    void forgetList() { list_ = nullptr; }

    // Children that leave it, whichever way, are no longer items (all at
    // once when all go).
    void removeAllChildrenWithCleanup(bool cleanup) override {
        if (list_) list_->forgetItems();
        Layout::removeAllChildrenWithCleanup(cleanup);
    }

protected:
    void childListChanged(Node* child, ListChange change) override {
        Layout::childListChanged(child, change);
        if (change == ListChange::kLeft && list_) list_->forgetItem(child);
    }

private:
    // The items in view, then the children that are not items. Taken before
    // any is drawn: a render inside one (an auto-drawing render texture's)
    // runs GLNodes' draws, which may change the list or let go of it.
    Vector<Node*> nodesToDraw() const {
        const std::pair<size_t, size_t> shown = list_->itemsInView();
        Vector<Node*> nodes(shown.second - shown.first);
        for (size_t i = shown.first; i < shown.second; ++i) nodes.pushBack(list_->items_.at(i));
        if (static_cast<size_t>(getChildrenCount()) == list_->items_.size()) return nodes;
        for (Node* child : getChildren()) {
            auto* widget = dynamic_cast<Widget*>(child);
            if (!widget || list_->getIndex(widget) < 0) nodes.pushBack(child);
        }
        return nodes;
    }

    ListView* list_;
};

ListView* ListView::create() {
    auto* view = new ListView();
    view->autorelease();
    return view;
}

ListView::ListView() : ScrollView(new ItemContainer(this)) { setDirection(Direction::VERTICAL); }

// The model goes later: it may be a list holding a long chain of them.
ListView::~ListView() {
    if (auto* container = dynamic_cast<ItemContainer*>(getInnerContainer())) container->forgetList();
    releaseLater(model_);
}

std::pair<size_t, size_t> ListView::itemsInView() const {
    const size_t count = std::min(items_.size(), itemStarts_.size());
    if (refreshDirty_) return {0, items_.size()};
    const Size& view = getContentSize();
    const Vec2 position = getInnerContainer()->getPosition();
    float viewStart = -position.x;
    float viewEnd = viewStart + view.width;
    if (getDirection() != Direction::HORIZONTAL) {
        viewStart = getInnerContainerSize().height + position.y - view.height;
        viewEnd = viewStart + view.height;
    }
    // The first item that ends after the view's start, and the first that
    // begins at or after its end.
    size_t low = 0, high = count;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (itemStarts_[middle] + itemLengths_[middle] > viewStart) high = middle; else low = middle + 1;
    }
    const size_t first = low;
    high = count;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (itemStarts_[middle] >= viewEnd) high = middle; else low = middle + 1;
    }
    return {first, low};
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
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
    if (item->getParent() != getInnerContainer() || items_.contains(item)) return;
    items_.insert(std::min(static_cast<size_t>(index), items_.size()), item);
    requestRefreshView();
}

void ListView::removeItem(ssize_t index) {
    Widget* item = getItem(index);
    if (item) removeChild(item, true);
}

void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(items_.size()) - 1); }

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

void ListView::forgetItem(const Node* child) {
    const auto found = std::find(items_.begin(), items_.end(), child);
    if (found == items_.end()) return;
    const ssize_t index = found - items_.begin();
    items_.erase(static_cast<size_t>(index));
    if (selectedIndex_ >= index) selectedIndex_ = selectedIndex_ == index ? -1 : selectedIndex_ - 1;
    requestRefreshView();
}

void ListView::forgetItems() {
    items_.clear();
    selectedIndex_ = -1;
    requestRefreshView();
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(items_.size())) return nullptr;
    return items_.at(static_cast<size_t>(index));
}

ssize_t ListView::getIndex(Widget* item) const { return item ? items_.getIndex(item) : -1; }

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

void ListView::doLayout() {
    if (refreshDirty_) refreshView();
}

// One item at a distance along the line (from the top or the left of the
// container), placed across it by the gravity.
void ListView::placeItem(Widget* item, float along) {
    const Size& inner = getInnerContainerSize();
    const Size box = item->getBoundingBox().size;
    const Vec2& anchor = item->getAnchorPoint();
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

void ListView::refreshView() {
    refreshDirty_ = false;
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0.0f;
    for (Widget* item : items_) {
        const Size box = item->getBoundingBox().size;
        length += horizontal ? box.width : box.height;
    }
    if (!items_.empty()) length += itemsMargin_ * static_cast<float>(items_.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    itemStarts_.clear();
    itemLengths_.clear();
    float along = 0.0f;
    for (Widget* item : items_) {
        placeItem(item, along);
        const Size box = item->getBoundingBox().size;
        const float itemLength = horizontal ? box.width : box.height;
        itemStarts_.push_back(along);
        itemLengths_.push_back(itemLength);
        along += itemLength + itemsMargin_;
    }
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (refreshDirty_) refreshView();
    visitContent(renderer, parentTransform, parentFlags);
}

ssize_t ListView::itemIndexAt(const Vec2& worldPoint) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        Widget* item = items_.at(i);
        const Vec2 local = item->getParent()->convertToNodeSpace(worldPoint);
        if (item->getBoundingBox().containsPoint(local)) return static_cast<ssize_t>(i);
    }
    return -1;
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
    for (Widget* item : view->items_) pushBackCustomItem(item->clone());
}

} // namespace ui
} // namespace cocos2d
