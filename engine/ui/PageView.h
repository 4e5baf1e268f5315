#pragma once

#include "base/IndexedList.h"
#include "events/ChildrenLeftOut.h"
#include "ui/Layout.h"
#include "ui/OtherChildren.h"

#include <cstdint>

namespace cocos2d {
namespace ui {

// A layout of pages side by side, each the size of the view, one shown at a
// time (clipped to the view). A horizontal swipe drags the pages; released
// further than the threshold (half the view's width unless a custom one is
// in use) it turns to the next or previous page, else it settles back;
// each swipe ends with the turning event (0). "scrollToPage" slides to a
// page. Indexes outside the pages change nothing and find nothing. The
// pages are children of the view: a page that leaves its children (removed
// by any call) is no longer a page. The pages keep their places in a tree:
// putting a page in or taking it out, and finding a page or its index, cost
// time logarithmic in their number. A move of the pages places them lazily:
// the pages in view as they are drawn, any other when its position or
// transform is read. While the view clips, it draws the pages in view (at
// most two) and its children that are no pages; without clipping, all. The
// pages it leaves out hear no touch (see ChildrenLeftOut).
class PageView : public Layout, private WidgetPlacer, private ChildrenLeftOut {
public:
    using EventType = PageViewEventType;
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    PageView();
    ~PageView() override;

    void addEventListener(const ccPageViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerPageView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    // Into the page at the index; past the last page a new page is made
    // for it when forced.
    void addWidgetToPage(Widget* widget, ssize_t pageIndex, bool forceCreate);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    Layout* getPage(ssize_t index) const;
    // All the pages in order (made when read after a change).
    Vector<Layout*>& getPages() { return pages_.asVector(); }
    ssize_t getCurPageIndex() const { return currentPage_; }
    void scrollToPage(ssize_t index);

    void setCustomScrollThreshold(float threshold) { customThreshold_ = threshold; }
    float getCustomScrollThreshold() const { return customThreshold_; }
    void setUsingCustomScrollThreshold(bool using_) { usingCustomThreshold_ = using_; }
    bool isUsingCustomScrollThreshold() const { return usingCustomThreshold_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void doLayout() override;
    void onEnter() override;
    void onExit() override;

protected:
    void onSizeChanged() override;
    void childListChanged(Node* child, ListChange change) override;
    void visitInside(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    // The placing a page was last placed in.
    struct PageState {
        uint64_t placedIn = 0;
    };
    using Pages = IndexedList<Layout*, PageState>;

    void placeBeforeRead(const Widget* widget) override;
    void positionSet(const Widget* widget) override;
    void shapeChanged(const Widget*) override {}
    void handlePress(const Vec2& point);
    void handleMove(const Vec2& point);
    void handleRelease();
    // The node is no page from now on (when it was one).
    void forgetPage(const Node* node);
    void slideTo(ssize_t index);
    void step(float delta);
    // The pages move: each is placed again when drawn or read.
    void placePages() { ++placing_; }
    // Where the page at the index stands from the view's left.
    float pageLeft(size_t index) const;
    void placeIfStale(Pages::Entry* entry, size_t index);
    void placeAllPages();
    // The pages in view and the other children, in drawing order.
    Vector<Node*> shownChildren();
    // The index of the page whose place meets the view's left edge (the
    // pages in view are that one and the next, where they meet the view),
    // or -2 when none does.
    ssize_t pageAtLeft() const;
    bool pageInView(ssize_t index) const;
    bool leavesOut(const Node* child) const override;
    bool leavesOutAny() const override { return isClippingEnabled(); }
    void drawnNow(std::vector<const Node*>& drawn) override;

    Pages pages_;
    OtherChildren others_;
    // The placing the pages are in, and the last in which all were placed
    // at once.
    uint64_t placing_ = 1;
    uint64_t allPlacedIn_ = 0;
    ssize_t currentPage_ = -1;
    float offset_ = 0.0f; // how far the pages are dragged or slid from the current page
    bool dragging_ = false;
    Vec2 pressPoint_;
    Vec2 lastTouchPoint_;
    bool sliding_ = false;
    float slideFrom_ = 0.0f;
    float slideElapsed_ = 0.0f;
    float customThreshold_ = 0.0f;
    bool usingCustomThreshold_ = false;
    WidgetEventListeners<EventType> listeners_;
};

} // namespace ui
} // namespace cocos2d
