#include "ui/PageView.h"

#include "base/HeldCall.h"
#include "base/Scheduler.h"
#include "events/Touch.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {

constexpr char pageStepKey[] = "ui.PageView.step";
constexpr float pageSlideDuration = 0.3f;

} // namespace

PageView* PageView::create() {
    auto* view = new PageView();
    view->autorelease();
    return view;
}

PageView::PageView() {
    setClippingEnabled(true);
    setClippingType(ClippingType::SCISSOR);
    setTouchEnabled(true);
}

// ---- pages ----

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

// A page is one of the view's children: one that the view cannot take (it
// has a parent, or holds the view) is refused, and one whose enter took it
// away again is no page.
void PageView::insertPage(Layout* page, int index) {
    if (!page || index < 0 || static_cast<size_t>(index) > pages_.size()) return;
    if (!acceptsChild(page, "PageView::insertPage")) return;
    page->setContentSize(getContentSize());
    addChild(page);
    if (page->getParent() != this || pages_.contains(page)) return;
    const size_t place = std::min(static_cast<size_t>(index), pages_.size());
    pages_.insert(place, page);
    if (currentPage_ < 0) currentPage_ = 0;
    else if (static_cast<ssize_t>(place) <= currentPage_ && pages_.size() > 1) ++currentPage_;
    requestDoLayout();
}

void PageView::addWidgetToPage(Widget* widget, ssize_t pageIndex, bool forceCreate) {
    if (!widget || pageIndex < 0) return;
    if (Layout* page = getPage(pageIndex)) {
        page->addChild(widget);
        return;
    }
    if (!forceCreate) return;
    Layout* page = Layout::create();
    page->addChild(widget);
    addPage(page);
}

void PageView::removePage(Layout* page) {
    if (!page || !pages_.contains(page)) return;
    const RefPtr<Layout> held(page);
    removeChild(page);
    forgetPage(page);
}

// A page that leaves the view's children, whichever way, is no page.
void PageView::childListChanged(Node* child, ListChange change) {
    Layout::childListChanged(child, change);
    if (change == ListChange::kLeft) forgetPage(child);
}

void PageView::forgetPage(const Node* node) {
    const auto found = std::find(pages_.begin(), pages_.end(), node);
    if (found == pages_.end()) return;
    const ssize_t index = found - pages_.begin();
    pages_.erase(static_cast<size_t>(index));
    if (pages_.empty()) currentPage_ = -1;
    else if (index < currentPage_ || currentPage_ >= static_cast<ssize_t>(pages_.size())) --currentPage_;
    requestDoLayout();
}

void PageView::removePageAtIndex(ssize_t index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
    while (!pages_.empty()) removePage(pages_.back());
}

Layout* PageView::getPage(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(pages_.size())) return nullptr;
    return pages_.at(static_cast<size_t>(index));
}

void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    for (Layout* page : pages_) page->setContentSize(getContentSize());
}

// Page i stands its index of widths right of the current page, moved by
// the offset.
void PageView::placePages() {
    const float width = getContentSize().width;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const Vec2 position((static_cast<float>(i) - static_cast<float>(currentPage_)) * width + offset_, 0.0f);
        Layout* page = pages_.at(i);
        if (page->getPosition() != position) page->setPosition(position);
    }
}

void PageView::doLayout() {
    Layout::doLayout();
    placePages();
}

// ---- turning ----

void PageView::scrollToPage(ssize_t index) {
    if (!getPage(index)) return;
    slideTo(index);
}

// The current page becomes the target at once; the offset slides to zero.
void PageView::slideTo(ssize_t index) {
    const float width = getContentSize().width;
    offset_ += static_cast<float>(index - currentPage_) * width;
    currentPage_ = index;
    slideFrom_ = offset_;
    slideElapsed_ = 0.0f;
    sliding_ = offset_ != 0.0f;
    placePages();
}

void PageView::step(float delta) {
    if (!sliding_ || dragging_) return;
    slideElapsed_ += delta;
    const float t = std::min(1.0f, slideElapsed_ / pageSlideDuration);
    const float left = (1.0f - t) * (1.0f - t) * (1.0f - t);
    offset_ = slideFrom_ * left;
    if (t >= 1.0f) {
        offset_ = 0.0f;
        sliding_ = false;
    }
    placePages();
}

// ---- touches ----

void PageView::handlePress(const Vec2& point) {
    dragging_ = true;
    sliding_ = false;
    pressPoint_ = lastTouchPoint_ = point;
}

void PageView::handleMove(const Vec2& point) {
    if (!dragging_ || pages_.empty()) return;
    offset_ += convertToNodeSpace(point).x - convertToNodeSpace(lastTouchPoint_).x;
    lastTouchPoint_ = point;
    placePages();
}

void PageView::handleRelease() {
    if (!dragging_) return;
    dragging_ = false;
    if (pages_.empty()) return;
    const float threshold = usingCustomThreshold_ ? customThreshold_ : getContentSize().width / 2;
    ssize_t target = currentPage_;
    if (offset_ < -threshold) target = std::min(currentPage_ + 1, static_cast<ssize_t>(pages_.size()) - 1);
    if (offset_ > threshold) target = std::max<ssize_t>(currentPage_ - 1, 0);
    slideTo(target);
    listeners_.fire(this, EventType::TURNING);
    dispatchCCSEvent(static_cast<int>(EventType::TURNING));
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress(touch->getLocation());
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

void PageView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (sender == this) return;
    switch (event) {
    case TouchEventType::BEGAN: handlePress(touch->getLocation()); break;
    case TouchEventType::MOVED:
        handleMove(touch->getLocation());
        if (touch->getLocation().distance(pressPoint_) > SCROLL_TAKEOVER_DISTANCE) sender->giveUpTouch();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleRelease(); break;
    }
}

void PageView::onEnter() {
    Layout::onEnter();
    getScheduler()->schedule(heldCall(this, &PageView::step), this, 0.0f, !isRunning(), pageStepKey);
}

void PageView::onExit() {
    getScheduler()->unschedule(pageStepKey, this);
    Layout::onExit();
}

Widget* PageView::createCloneInstance() { return create(); }

void PageView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) return;
    customThreshold_ = view->customThreshold_;
    usingCustomThreshold_ = view->usingCustomThreshold_;
}

void PageView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) return;
    for (Layout* page : view->pages_) {
        if (auto* copy = dynamic_cast<Layout*>(page->clone())) addPage(copy);
    }
}

} // namespace ui
} // namespace cocos2d
