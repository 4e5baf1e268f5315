#pragma once

#include "base/RefPtr.h"

#include "ui/Layout.h"

namespace cocos2d {
namespace ui {

// A layout whose children live in an inner container that moves under the
// finger, clipped to the view. The container is at least as large as the
// view and moves only along the scroll directions, between the positions
// that show its one end and its other. "jumpTo…" moves it at once;
// "scrollTo…" moves it over a duration, stepped each frame, evenly or
// slowing towards the end (attenuated). A drag moves it with the finger
// (past its ends only while bounce is on, then it springs back); released,
// it goes on with its speed and slows down while inertia is on. Listeners
// hear scrolling (4) on every move, the ends reached (0 top, 1 bottom,
// 2 left, 3 right) and the bounces back from beyond them (5 to 8 in the
// same order).
class ScrollView : public Layout {
public:
    using EventType = ScrollViewEventType;
    using Direction = ScrollDirection;
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    ScrollView();

    virtual void addEventListener(const ccScrollViewCallback& callback) { listeners_.setCallback(callback); }
    void addEventListenerScrollView(Ref* target, SEL_WidgetEvent selector) { listeners_.setTarget(target, selector); }

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return innerContainer_.get(); }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 shows the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    void scrollToTop(float duration, bool attenuated);
    void scrollToBottom(float duration, bool attenuated);
    void scrollToLeft(float duration, bool attenuated);
    void scrollToRight(float duration, bool attenuated);
    void scrollToTopLeft(float duration, bool attenuated);
    void scrollToTopRight(float duration, bool attenuated);
    void scrollToBottomLeft(float duration, bool attenuated);
    void scrollToBottomRight(float duration, bool attenuated);
    void scrollToPercentVertical(float percent, float duration, bool attenuated);
    void scrollToPercentHorizontal(float percent, float duration, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float duration, bool attenuated);

    // Children go into the inner container.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layout::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Layout::removeAllChildrenWithCleanup;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    // The inner container stays among the protected children: the view
    // lists, sizes and draws its children through it. Removing it is
    // refused (logged); removing them all takes the others.
    void removeProtectedChild(Node* child, bool cleanup = true) override;
    void removeAllProtectedChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // A touch of a child: dragging it drags the view.
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    // A scroll view over a container of a kind of its own.
    explicit ScrollView(Layout* innerContainer);
    void onSizeChanged() override;
    // The children are the container's: they follow the container's size
    // as it changes, not the view's.
    void updateChildrenSizeAndPosition() override {}
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // The container takes the size with its top (and its left) where they
    // were with the position and size given, within its range.
    void resizeInnerFrom(const Size& size, const Vec2& position, const Size& before);
    // The container's position range: the lowest x and y (which show the
    // right and the top), the highest being 0.
    Vec2 lowestPosition() const;
    // Moves the container (along the scroll directions), telling listeners.
    void moveInnerTo(const Vec2& position);
    void dispatchEvent(EventType event);
    // A drag of the view began, moved or ended at a world point.
    virtual void handlePress(const Vec2& point);
    virtual void handleMove(const Vec2& point);
    virtual void handleRelease(const Vec2& point);
    // Steps the scrolling under way.
    virtual void step(float delta);
    bool isDragging() const { return dragging_; }
    // Whether the touch under way (or the last one) went farther than the
    // takeover distance from where it pressed: a drag of the view, which
    // takes the touch from the child it began on, not a tap.
    bool isDragPastTakeover() const { return dragDistance_ > SCROLL_TAKEOVER_DISTANCE; }

private:
    void startAutoScroll(const Vec2& target, float duration, bool attenuated);
    void stepAutoScroll(float delta);
    Vec2 clampToRange(const Vec2& position) const;
    bool isOutOfRange(const Vec2& position) const;
    void bounceBack();
    void tellEndsReached(const Vec2& before, const Vec2& after);
    Vec2 percentPosition(float horizontal, float vertical) const;

    RefPtr<Layout> innerContainer_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    WidgetEventListeners<EventType> listeners_;

    bool autoScrolling_ = false;
    Vec2 autoStart_;
    Vec2 autoTarget_;
    Vec2 autoLowest_; // the range the target was set in
    float autoDuration_ = 0.0f;
    float autoElapsed_ = 0.0f;
    bool autoAttenuated_ = false;

    bool dragging_ = false;
    Vec2 lastTouchPoint_;
    // Where the finger has taken the container, before the resistance past its ends.
    Vec2 fingerPosition_;
    Vec2 pressPoint_;
    float dragDistance_ = 0.0f;
    float sinceLastMove_ = 0.0f;
    Vec2 velocity_;
    bool coasting_ = false;
};

} // namespace ui
} // namespace cocos2d
