#include "2d/Menu.h"

#include "2d/MenuItem.h"
#include "app/Director.h"
#include "base/Autoreleased.h"
#include "base/HeldCall.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/OwnTouchListener.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {
namespace {

// The largest extent (height or width) of each group of consecutive items,
// and in `total` the groups' sum with the padding between them.
std::vector<float> groupExtents(const std::vector<MenuItem*>& all, const std::vector<int>& counts,
                                float Size::*extent, float* total) {
    std::vector<float> extents;
    *total = -Menu::defaultPadding;
    size_t next = 0;
    for (int count : counts) {
        float largest = 0;
        for (int i = 0; i < count; ++i) largest = std::max(largest, all[next++]->getContentSize().*extent);
        extents.push_back(largest);
        *total += largest + Menu::defaultPadding;
    }
    return extents;
}

// Whether the node's box holds a point of the scene.
bool holdsPoint(const Node* node, const Vec2& location) {
    const Vec2 local = node->convertToNodeSpace(location);
    const Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Whether an enabled item shows at a point of the scene: visible, its box
// holding the point, and no clipping above it (a clipping node's, a
// clipping layout's or scroll view's) hiding the point.
bool showsAt(MenuItem* item, const Vec2& location) {
    return item->isVisible() && item->isEnabled() && holdsPoint(item, location) &&
           item->isShownThroughClippingAt(location);
}

} // namespace

Menu* Menu::create() { return createWithArray(Vector<MenuItem*>()); }

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleasedIf(menu, menu->initWithArray(items));
}

// The items' entries go with the menu; the items may live on.
Menu::~Menu() {
    childList().forEach([this](Node* child) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) dropEntry(item);
    });
    dropOwnTouchListener(this, listener_);
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    const Size size = Director::getInstance()->getWinSize();
    setContentSize(size);
    setPosition(Vec2(size.width / 2, size.height / 2));
    int z = 0;
    for (MenuItem* item : items) addChild(item, z++);
    if (!listener_) listener_ = listenToOwnTouches(this, true);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> found;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    }
    return found;
}

// ---- the items' entries ----

void Menu::childListChanged(Node* child, ListChange change) {
    Layer::childListChanged(child, change);
    auto* item = dynamic_cast<MenuItem*>(child);
    if (!item) return;
    if (change == ListChange::kJoined) listenOn(item);
    if (change == ListChange::kLeft) stopListeningOn(item);
}

// Tied to the item, the entry stands where the item shows, and follows it
// there; it swallows what it claims, as the own listener does.
void Menu::listenOn(MenuItem* item) {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    auto* entry = EventListenerTouchOneByOne::create();
    entry->retain();
    entry->setSwallowTouches(true);
    entry->onTouchBegan = [this, item, entry](Touch* touch, Event*) {
        const RefPtr<Menu> self(this);
        const RefPtr<MenuItem> held(item);
        return onItemTouchBegan(item, entry, touch);
    };
    entry->onTouchMoved = heldCall(this, &Menu::onTouchMoved);
    entry->onTouchEnded = heldCall(this, &Menu::onTouchEnded);
    entry->onTouchCancelled = heldCall(this, &Menu::onTouchCancelled);
    dispatcher->addEventListenerWithSceneGraphPriority(entry, item);
    item->menuEntry_ = entry;
}

// The touch that the item's entry claimed goes on with the own listener.
void Menu::stopListeningOn(MenuItem* item) {
    if (item == selectedItem_) selectedItem_ = nullptr;
    if (item->menuEntry_ && item->menuEntry_ == trackedBy_ && follows(tracked_.get())) {
        listener_->claim(tracked_.get());
        trackedBy_ = listener_;
    }
    dropEntry(item);
}

// The entry leaves the dispatcher that holds it, whichever the menu has
// now; one that a cleanup of the item took out already is only let go of.
void Menu::dropEntry(MenuItem* item) {
    EventListenerTouchOneByOne* entry = std::exchange(item->menuEntry_, nullptr);
    if (!entry) return;
    if (EventDispatcher* holder = entry->listing().dispatcher) holder->removeEventListener(entry);
    entry->release();
}

// ---- the touch followed ----

bool Menu::hears() const {
    return listener_ && listener_->isRegistered() && listener_->isEnabled() && !listener_->isPaused();
}

bool Menu::reachable() const {
    if (!enabled_) return false;
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Menu::follows(const Touch* touch) const {
    return touch && touch == tracked_.get() && touch->getContact() == trackedContact_;
}

// The items' entries hear in the order the items show, the front first:
// the first entry of this menu whose item shows there is the one, found
// past only the listeners in front of it, as a touch beginning there is.
// What shows over it there takes the touch from it: the first listener in
// front that would take a touch beginning there, whose node shows there,
// stops the walk with no item. The listeners looked at are the ones the
// dispatcher of the touch followed holds (else the menu's dispatcher).
MenuItem* Menu::getItemForTouch(Touch* touch) const {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (follows(touch) && trackedBy_ && trackedBy_->listing().dispatcher) dispatcher = trackedBy_->listing().dispatcher;
    if (!dispatcher) return nullptr;
    const Vec2 location = touch->getLocation();
    MenuItem* front = nullptr;
    const auto look = [this, &front, &location](EventListener* listener) {
        Node* node = listener->listing().node;
        auto* item = node && node->getParent() == this ? dynamic_cast<MenuItem*>(node) : nullptr;
        if (item && item->menuEntry_ == listener) {
            if (!showsAt(item, location)) return true;
            front = item;
            return false;
        }
        return !coversAt(static_cast<EventListenerTouchOneByOne*>(listener), location);
    };
    dispatcher->forEachInHearingOrder(EventListenerTouchOneByOne::LISTENER_ID, look);
    return front;
}

// A listener that would hear a touch beginning there and keep it from
// those behind (it swallows what it claims), tied to a node shown there:
// visible, its box holding the point, no clipping above hiding it. A menu
// item's entry counts where its item shows; a menu's own listener claims
// nothing.
bool Menu::coversAt(EventListenerTouchOneByOne* listener, const Vec2& location) {
    const Node* node = listener->listing().node;
    if (!node || !listener->isSwallowTouches() || !listener->isEnabled() || listener->isPaused()) return false;
    if (auto* menu = dynamic_cast<const Menu*>(node); menu && menu->listener_ == listener) return false;
    if (auto* item = dynamic_cast<const MenuItem*>(node); item && item->menuEntry_ == listener) {
        auto* menu = dynamic_cast<const Menu*>(item->getParent());
        return menu && menu->hears() && menu->reachable() && showsAt(const_cast<MenuItem*>(item), location);
    }
    return shownWithAncestors(node) && holdsPoint(node, location) && node->isShownThroughClippingAt(location);
}

bool Menu::onTouchBegan(Touch*, Event*) { return false; }

// A touch followed whose end the menu never heard (its listeners were
// paused or taken out meanwhile) is let go of first.
bool Menu::onItemTouchBegan(MenuItem* item, EventListenerTouchOneByOne* entry, Touch* touch) {
    if (tracked_ && !follows(tracked_.get())) letGoOfTouch();
    if (tracked_ || !hears() || !reachable()) return false;
    if (!showsAt(item, touch->getLocation())) return false;
    tracked_ = touch;
    trackedContact_ = touch->getContact();
    trackedBy_ = entry;
    selectedItem_ = item;
    selectedAt_ = touch->getLocation();
    item->selected();
    return true;
}

// The entries hear the touch followed only while the own listener would.
void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!hears() || !follows(touch)) return;
    selectItemUnder(touch);
}

void Menu::selectItemUnder(Touch* touch) {
    selectedAt_ = touch->getLocation();
    MenuItem* current = getItemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

// The touch ends on the item that shows under it, where no move may have
// brought it: it is looked for again when the touch ends away from where
// the selection was made.
void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!hears() || !follows(touch)) return;
    if (touch->getLocation() != selectedAt_) selectItemUnder(touch);
    if (!follows(touch)) return;
    tracked_.reset();
    trackedBy_ = nullptr;
    const RefPtr<Menu> self(this);
    const RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (hears() && follows(touch)) letGoOfTouch();
}

void Menu::letGoOfTouch() {
    tracked_.reset();
    trackedBy_ = nullptr;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    letGoOfTouch();
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    float height = -padding;
    for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : all) {
        const float itemHeight = item->getContentSize().height * item->getScaleY();
        item->setPosition(Vec2(0, y - itemHeight / 2));
        y -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    float width = -padding;
    for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : all) {
        const float itemWidth = item->getContentSize().width * item->getScaleX();
        item->setPosition(Vec2(x + itemWidth / 2, 0));
        x += itemWidth + padding;
    }
}

std::vector<int> Menu::countsOf(const ValueVector& counts) const {
    std::vector<int> result;
    long total = 0;
    for (const Value& value : counts) {
        const int count = value.asInt();
        if (count <= 0) break;
        result.push_back(count);
        total += count;
    }
    if (result.size() != counts.size() || total != static_cast<long>(items().size())) {
        log("Menu: the counts do not add up to the %zu items", items().size());
        result.clear();
    }
    return result;
}

// Rows top to bottom, each as tall as its tallest item, with five points
// between them; each row's items spread evenly across the window's width.
void Menu::alignItemsInColumnsWithArray(const ValueVector& rows) {
    const std::vector<int> counts = countsOf(rows);
    if (counts.empty()) return;
    const std::vector<MenuItem*> all = items();
    float total = 0;
    const std::vector<float> heights = groupExtents(all, counts, &Size::height, &total);
    const float winWidth = Director::getInstance()->getWinSize().width;
    float y = total / 2;
    size_t next = 0;
    for (size_t row = 0; row < counts.size(); ++row) {
        const float step = winWidth / float(counts[row] + 1);
        for (int i = 0; i < counts[row]; ++i) {
            all[next++]->setPosition(Vec2(step * float(i + 1) - winWidth / 2, y - heights[row] / 2));
        }
        y -= heights[row] + defaultPadding;
    }
}

// Columns left to right, each as wide as its widest item, with five points
// between them; each column's items spread evenly down the window's height.
void Menu::alignItemsInRowsWithArray(const ValueVector& columns) {
    const std::vector<int> counts = countsOf(columns);
    if (counts.empty()) return;
    const std::vector<MenuItem*> all = items();
    float total = 0;
    const std::vector<float> widths = groupExtents(all, counts, &Size::width, &total);
    const float winHeight = Director::getInstance()->getWinSize().height;
    float x = -total / 2;
    size_t next = 0;
    for (size_t column = 0; column < counts.size(); ++column) {
        const float step = winHeight / float(counts[column] + 1);
        for (int i = 0; i < counts[column]; ++i) {
            all[next++]->setPosition(Vec2(x + widths[column] / 2, winHeight / 2 - step * float(i + 1)));
        }
        x += widths[column] + defaultPadding;
    }
}

std::string Menu::getDescription() const { return "<Menu | Tag = " + std::to_string(getTag()) + ">"; }

} // namespace cocos2d
