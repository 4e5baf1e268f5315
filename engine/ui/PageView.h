#pragma once

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A layout of pages side by side, each the size of the view, one shown at a
// time (clipped to the view). A horizontal swipe drags the pages; released
// further than the threshold (half the view's width unless a custom one is
// in use) it turns to the next or previous page, else it settles back;
// each swipe ends with the turning event (0). "scrollToPage" slides to a
// page. Indexes outside the pages change nothing and find nothing. The
// pages are children of the view: a page that leaves its children (removed
// by any call) is no longer a page.
class PageView : public Layout {
public:
    using EventType = PageViewEventType;
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    PageView();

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
    Vector<Layout*>& getPages() { return pages_; }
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
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void handlePress(const Vec2& point);
    void handleMove(const Vec2& point);
    void handleRelease();
    // The node is no page from now on (when it was one).
    void forgetPage(const Node* node);
    void slideTo(ssize_t index);
    void step(float delta);
    void placePages();

    Vector<Layout*> pages_;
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
