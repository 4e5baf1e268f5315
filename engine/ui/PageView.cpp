/*
 * Lays pages side by side, one view width each, and turns them by dragging. Where a page stands
 * follows from its index, currentPage_ and offset_ alone; drags and slides change offset_, and a
 * page is moved only when it is drawn or its position is read, with placing_ telling which pages
 * are out of date. A release picks the target page, slideTo makes it current, and step, run by the
 * scheduler while the view is entered, brings the offset back to zero. Children that are not pages
 * are kept in others_ and merged with the visible pages for drawing.
 */
#include "ui/PageView.h"

#include "app/Director.h"
#include "base/HeldCall.h"
#include "base/Scheduler.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

PageView::PageView() : ChildrenLeftOut(this) {
    setClippingEnabled(true);
    setClippingType(ClippingType::SCISSOR);
    setTouchEnabled(true);
}

PageView::~PageView() {
    // A page may outlive the view if something else holds it, so it must not keep a pointer to
    // this placer.
    pages_.forEach([](Pages::Entry& entry) { entry.item->setPlacer(nullptr); });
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
    // Entering can run code that removes the page or inserts it itself, so both are checked again
    // after addChild.
    if (page->getParent() != this || pages_.find(page)) return;
    // The index is limited again, because pages may have gone during addChild.
    const size_t place = std::min(static_cast<size_t>(index), pages_.size());
    pages_.insert(place, page, 0.0);
    // Joining filed the page among the other children; left there, it would be drawn as one of
    // them too.
    others_.remove(page);
    page->setPlacer(this);
    // The same page stays current when another comes in at or before its place: with page 1
    // current, an insert at 1 makes the current index 2. The first page of an empty view becomes
    // current.
    if (currentPage_ < 0) currentPage_ = 0;
    else if (static_cast<ssize_t>(place) <= currentPage_ && pages_.size() > 1) ++currentPage_;
    placePages();
    requestDoLayout();
}

void PageView::addWidgetToPage(Widget* widget, ssize_t pageIndex, bool forceCreate) {
    if (!widget || pageIndex < 0) return;
    if (Layout* page = getPage(pageIndex)) {
        page->addChild(widget);
        return;
    }
    if (!forceCreate) return;
    // The new page goes to the end whatever index was asked for: index 7 in a view of two pages
    // creates page 2.
    Layout* page = Layout::create();
    page->addChild(widget);
    addPage(page);
}

void PageView::removePage(Layout* page) {
    if (!page || !pages_.find(page)) return;
    // Held so that the pointer stays valid after removeChild drops the view's reference. If the
    // removal has already reached forgetPage through childListChanged, the call below finds no
    // entry and does nothing.
    const RefPtr<Layout> held(page);
    removeChild(page);
    forgetPage(page);
}

// A page that leaves the view's children, whichever way, is no page; the
// others are drawn apart from the pages.
void PageView::childListChanged(Node* child, ListChange change) {
    Layout::childListChanged(child, change);
    switch (change) {
    // Each child that joins is filed here first, and insertPage takes it out again if it becomes a
    // page. A page that moves among its siblings is not filed, so refile leaves it alone.
    case ListChange::kJoined: others_.add(child); break;
    case ListChange::kMoved: others_.refile(child); break;
    case ListChange::kLeft:
        others_.remove(child);
        forgetChild(child);
        forgetPage(child);
        break;
    }
}

void PageView::forgetPage(const Node* node) {
    Pages::Entry* entry = pages_.find(node);
    if (!entry) return;
    const auto index = static_cast<ssize_t>(pages_.placeOf(entry));
    entry->item->setPlacer(nullptr);
    pages_.erase(node);
    // Dropping a page before the current one lowers the index, so the same page stays current.
    // Dropping the current page leaves the index to the next page, or steps back if it was the
    // last: of three pages with 2 current, dropping 2 makes 1 current.
    if (pages_.empty()) currentPage_ = -1;
    else if (index < currentPage_ || currentPage_ >= static_cast<ssize_t>(pages_.size())) --currentPage_;
    placePages();
    requestDoLayout();
}

void PageView::removePageAtIndex(ssize_t index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
    while (!pages_.empty()) removePage(getPage(static_cast<ssize_t>(pages_.size()) - 1));
}

Layout* PageView::getPage(ssize_t index) const {
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0) return nullptr;
    const Pages::Entry* entry = pages_.at(static_cast<size_t>(index));
    return entry ? entry->item : nullptr;
}

// Every page takes the view's size.
void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    pages_.forEach([this](Pages::Entry& entry) { entry.item->setContentSize(getContentSize()); });
    // Page positions are multiples of the width, so a new size makes them all out of date.
    placePages();
}

// ---- placing ----

// Page i stands its index of widths right of the current page, moved by
// the offset.
float PageView::pageLeft(size_t index) const {
    const float width = getContentSize().width;
    // With width 300, current page 2 and offset -40, page 3 stands at 260 and page 1 at -340. Both
    // indexes become floats before the subtraction, since an unsigned difference would wrap for
    // pages left of the current one.
    return (static_cast<float>(index) - static_cast<float>(currentPage_)) * width + offset_;
}

void PageView::placeIfStale(Pages::Entry* entry, size_t index) {
    if (entry->extra.placedIn == placing_) return;
    // Marked before the position is read, so that a read which comes back through placeBeforeRead
    // finds the page already placed and does not recurse.
    entry->extra.placedIn = placing_;
    const Vec2 position(pageLeft(index), 0.0f);
    if (entry->item->getPosition() != position) entry->item->setPosition(position);
}

void PageView::placeBeforeRead(const Widget* widget) {
    Pages::Entry* entry = pages_.find(widget);
    // The index costs a search in the list, so it is looked up only for a page that is out of
    // date.
    if (entry && entry->extra.placedIn != placing_) placeIfStale(entry, pages_.placeOf(entry));
}

// A position set stands until the pages move again.
void PageView::positionSet(const Widget* widget) {
    // With the mark up to date, placeIfStale will not overwrite the position.
    if (Pages::Entry* entry = pages_.find(widget)) entry->extra.placedIn = placing_;
}

void PageView::placeAllPages() {
    if (allPlacedIn_ == placing_) return;
    allPlacedIn_ = placing_;
    size_t index = 0;
    pages_.forEach([&](Pages::Entry& entry) { placeIfStale(&entry, index++); });
}

void PageView::doLayout() {
    Layout::doLayout();
    placePages();
}

// ---- drawing ----

// A page far beyond the list at the left edge (or no number, after sizes no
// float holds) leaves every page out of the view.
ssize_t PageView::pageAtLeft() const {
    const float width = getContentSize().width;
    // With width 300, current page 2 and offset 40, this is floor(1.87) = 1: page 1 stands at -260
    // and still covers the left 40. At page 0 the same offset gives -1, an empty space with page 0
    // to its right.
    const float first = width > 0.0f ? std::floor(static_cast<float>(currentPage_) - offset_ / width) : NAN;
    // Written as a negated range so that NAN fails it too, and tested before the cast, which is
    // undefined for a float out of range. The result -2 means that no page is in view.
    if (pages_.empty() || !(first >= -1.0f && first < static_cast<float>(pages_.size()))) return -2;
    return static_cast<ssize_t>(first);
}

bool PageView::pageInView(ssize_t index) const {
    const ssize_t atLeft = pageAtLeft();
    if (atLeft < -1 || index < atLeft || index > atLeft + 1) return false;
    const float width = getContentSize().width;
    const float left = pageLeft(static_cast<size_t>(index));
    // Both comparisons are strict, so a page that only touches an edge is left out: at offset 0
    // the current page alone is in view.
    return left < width && left + width > 0.0f;
}

// Without clipping every page may show; with it, the pages whose place
// meets the view (the one at the view's left edge and the next).
Vector<Node*> PageView::shownChildren() {
    std::vector<Node*> shown;
    others_.forEach([&shown](Node* child) { shown.push_back(child); });
    const ssize_t atLeft = pageAtLeft();
    // At most two pages are tried. A left index of -1 starts at page 0 and ends there, and -2
    // skips the loop.
    for (ssize_t index = std::max<ssize_t>(atLeft, 0); atLeft >= -1 && index <= atLeft + 1; ++index) {
        Pages::Entry* entry = pages_.at(static_cast<size_t>(index));
        if (!entry) break;
        if (!pageInView(index)) continue;
        placeIfStale(entry, static_cast<size_t>(index));
        shown.push_back(entry->item);
    }
    // Pages and other children were gathered separately, so sorting restores their common sibling
    // order.
    std::sort(shown.begin(), shown.end(), [this](const Node* a, const Node* b) { return drawsChildBefore(a, b); });
    // The returned list holds its nodes, so one removed while another is visited stays alive until
    // the walk ends.
    Vector<Node*> held(shown.size());
    for (Node* node : shown) held.pushBack(node);
    return held;
}

bool PageView::leavesOut(const Node* child) const {
    const Pages::Entry* entry = isClippingEnabled() ? pages_.find(child) : nullptr;
    return entry && !pageInView(static_cast<ssize_t>(pages_.placeOf(entry)));
}

void PageView::drawnNow(std::vector<const Node*>& drawn) {
    const ssize_t atLeft = pageAtLeft();
    for (ssize_t index = std::max<ssize_t>(atLeft, 0); atLeft >= -1 && index <= atLeft + 1; ++index) {
        const Pages::Entry* entry = pages_.at(static_cast<size_t>(index));
        if (entry && pageInView(index)) drawn.push_back(entry->item);
    }
}

// The walk of a widget (children of negative local z, the parts of
// negative local z, the view's own drawing, the other parts, the other
// children) over the children it shows.
void PageView::visitInside(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isClippingEnabled()) {
        // The base walk visits every child, so every page must be in place first.
        placeAllPages();
        Layout::visitInside(renderer, parentTransform, parentFlags);
        return;
    }
    const VisitGuard guard(this);
    if (!guard.entered() || !isVisible()) return;
    const Vector<Node*> children = shownChildren();
    const Vector<Node*> parts(getProtectedChildren());
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    // Counts the nodes before the first one whose local z is not negative, which splits the list
    // correctly only if it is sorted: z orders -2, -1, 0, 3 give 2.
    const auto behind = [](const Vector<Node*>& nodes) {
        return static_cast<size_t>(std::find_if(nodes.begin(), nodes.end(),
                                                [](Node* node) { return node->getLocalZOrder() >= 0; }) -
                                   nodes.begin());
    };
    const auto visitRange = [&](const Vector<Node*>& nodes, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) nodes.at(i)->visit(renderer, modelView, parentFlags);
    };
    const size_t childrenBehind = behind(children);
    const size_t partsBehind = behind(parts);
    visitRange(children, 0, childrenBehind);
    visitRange(parts, 0, partsBehind);
    drawSeen(renderer, modelView, parentFlags);
    visitRange(parts, partsBehind, parts.size());
    visitRange(children, childrenBehind, children.size());
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- turning ----

void PageView::scrollToPage(ssize_t index) {
    if (!getPage(index)) return;
    slideTo(index);
}

// The current page becomes the target at once; the offset slides to zero.
void PageView::slideTo(ssize_t index) {
    const float width = getContentSize().width;
    // The offset absorbs the change of index so that nothing jumps: with width 300, going from
    // page 1 at offset -160 to page 2 gives 140, which is where page 2 already stood.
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
    // The cube makes the slide start fast and end gently: halfway through the time, 0.125 of the
    // starting offset is left, so 140 has become 17.5.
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
    // A press stops a slide where it is; the offset stays, and the drag goes on from there.
    sliding_ = false;
    pressPoint_ = lastTouchPoint_ = point;
}

void PageView::handleMove(const Vec2& point) {
    if (!dragging_ || pages_.empty()) return;
    // Both points are converted to the view's own space, so the pages follow the finger even when
    // the view is scaled or rotated.
    offset_ += convertToNodeSpace(point).x - convertToNodeSpace(lastTouchPoint_).x;
    lastTouchPoint_ = point;
    placePages();
}

void PageView::handleRelease() {
    // A second release for the same drag ends here, so it neither turns again nor fires another
    // event.
    if (!dragging_) return;
    dragging_ = false;
    if (pages_.empty()) return;
    const float threshold = usingCustomThreshold_ ? customThreshold_ : getContentSize().width / 2;
    ssize_t target = currentPage_;
    // One drag turns at most one page. With width 300 and no custom threshold, an offset of -160
    // passes -150 and picks the next page; on the last page the target stays the same and the page
    // slides back.
    if (offset_ < -threshold) target = std::min(currentPage_ + 1, static_cast<ssize_t>(pages_.size()) - 1);
    if (offset_ > threshold) target = std::max<ssize_t>(currentPage_ - 1, 0);
    slideTo(target);
    // Fired after each drag's release, even when the page stays the same, and while the slide may
    // still be running.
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
    // The view's own touches already arrive through its onTouch methods; handling them here would
    // move the pages twice.
    if (sender == this) return;
    switch (event) {
    case TouchEventType::BEGAN: handlePress(touch->getLocation()); break;
    case TouchEventType::MOVED:
        handleMove(touch->getLocation());
        // The distance is measured from the press, not from the last move, so a slow drag also
        // takes the touch from the child in the end.
        if (touch->getLocation().distance(pressPoint_) > SCROLL_TAKEOVER_DISTANCE) sender->giveUpTouch();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleRelease(); break;
    }
}

void PageView::onEnter() {
    Layout::onEnter();
    // The interval 0 runs step every frame. onExit must unschedule with the same key and target.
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
    Vector<Layout*> pages;
    // Pages are collected in a list of their own first, so cloning does not run inside a walk of
    // the model's pages. Adding each copy at the end keeps their order.
    view->pages_.forEach([&pages](Pages::Entry& entry) { pages.pushBack(entry.item); });
    for (Layout* page : pages) {
        if (auto* copy = dynamic_cast<Layout*>(page->clone())) addPage(copy);
    }
}

} // namespace ui
} // namespace cocos2d
