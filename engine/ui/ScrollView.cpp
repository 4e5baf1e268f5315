/*
 * Scrolls a clipped view by moving an inner container that holds the children. The container's y
 * runs from a lowest, negative value, which shows the top, up to 0, which shows the bottom; x runs
 * from 0 at the left down to its lowest at the right. Touches, jumps and timed scrolls change the
 * position through moveInnerTo, which obeys the direction and fires events, while resizing sets it
 * directly. A press stops other motion, moves drag, and a release ends in a bounce or in coasting.
 * The scheduled step advances both, with a timed scroll going before coasting.
 */
#include "ui/ScrollView.h"

#include "base/HeldCall.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace ui {

namespace {

// Names the scheduled step, so onExit removes the very one onEnter added.
constexpr char scrollStepKey[] = "ui.ScrollView.step";
// Speed lost per second while coasting (a share of the speed), and the
// speed under which coasting stops, in points per second.
constexpr float coastingDecay = 0.95f;
constexpr float coastingStopSpeed = 10.0f;
// Longer than this between the last move and the release: no coasting.
constexpr float coastingMaxPause = 0.1f;
constexpr float bounceDuration = 0.3f;

// Cubic, quick at first and slow at the end: halfway in time it has covered 1 - 0.125 = 0.875 of
// the way. It gives exactly 0 and 1 at the ends.
float easedOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

} // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->autorelease();
    return view;
}

ScrollView::ScrollView() : ScrollView(Layout::create()) {}

// The container must not be null: it is used at once here and without a check in most methods.
ScrollView::ScrollView(Layout* innerContainer) {
    innerContainer_ = innerContainer;
    innerContainer_->setTouchEnabled(false);
    // As a protected child the container stays apart from the ordinary children, which addChild
    // and getChildren route to the container itself.
    Layout::addProtectedChild(innerContainer_.get(), 1);
    setClippingEnabled(true);
    setClippingType(ClippingType::SCISSOR);
    setTouchEnabled(true);
}

// ---- children ----

void ScrollView::addChild(Node* child, int localZOrder, int tag) { innerContainer_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    innerContainer_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) { innerContainer_->removeChild(child, cleanup); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { innerContainer_->removeAllChildrenWithCleanup(cleanup); }

// Until the constructor has stored the container, the layout's own list answers.
Vector<Node*>& ScrollView::getChildren() { return innerContainer_.get() ? innerContainer_->getChildren() : Layout::getChildren(); }

const Vector<Node*>& ScrollView::getChildren() const {
    // The cast selects the const overload, so both branches yield a const list.
    return innerContainer_.get() ? static_cast<const Layout*>(innerContainer_.get())->getChildren() : Layout::getChildren();
}

Node* ScrollView::getChildByTag(int tag) const { return innerContainer_->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return innerContainer_->getChildByName(name); }

void ScrollView::removeProtectedChild(Node* child, bool cleanup) {
    // The other methods rely on the container being there, so a request to remove it is refused
    // with a log line.
    if (child && child == innerContainer_.get()) {
        log("ScrollView::removeProtectedChild: the inner container stays with its view; it is not removed");
        return;
    }
    Layout::removeProtectedChild(child, cleanup);
}

// The last other one in order goes each time, until none is left (a child
// whose exit adds one is followed by that one).
void ScrollView::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    for (;;) {
        // The list is fetched anew on each pass, as a removal can change it.
        const Vector<Node*>& parts = getProtectedChildren();
        size_t left = parts.size();
        // Steps over the container when it is last. With A, the container and B, first B goes,
        // then A, and then nothing is left to remove.
        if (left > 0 && parts.at(left - 1) == innerContainer_.get()) --left;
        if (left == 0) return;
        Layout::removeProtectedChild(parts.at(left - 1), cleanup);
    }
}

// ---- the container's size and range ----

void ScrollView::setInnerContainerSize(const Size& size) {
    // Position and size are copied before the container changes, since its top is worked out from
    // both.
    const Vec2 position = innerContainer_->getPosition();
    const Size before = innerContainer_->getContentSize();
    resizeInnerFrom(size, position, before);
}

// The top stays where it was: the container grows downwards.
void ScrollView::resizeInnerFrom(const Size& size, const Vec2& position, const Size& before) {
    const Size& view = getContentSize();
    // The container is kept at least as large as the view on both axes.
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // In a view 100 high, a container 200 high at y -100 has its top at 100. Grown to 300 it moves
    // to -200, and the same top edge stays in sight.
    const float top = position.y + before.height;
    // size may refer to the container's own size, as when onSizeChanged calls, so it is used up in
    // fitted before this line overwrites it.
    innerContainer_->setContentSize(fitted);
    // Clamping needs the new size in place, because the range is computed from it. No scroll event
    // is sent.
    innerContainer_->setPosition(clampToRange(Vec2(position.x, top - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const { return innerContainer_->getContentSize(); }

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (!innerContainer_) return;
    const Size& view = getContentSize();
    const Size& inner = innerContainer_->getContentSize();
    // A view that outgrew the container makes it grow with the top held; otherwise the position is
    // just brought back into the changed range.
    if (inner.width < view.width || inner.height < view.height) {
        setInnerContainerSize(inner);
    } else {
        innerContainer_->setPosition(clampToRange(innerContainer_->getPosition()));
    }
}

Vec2 ScrollView::lowestPosition() const {
    const Size& view = getContentSize();
    const Size& inner = innerContainer_->getContentSize();
    // A view of 100 by 100 over a container of 100 by 300 gives (0, -200). The cap at 0 also keeps
    // the lower bound from passing the upper one, which std::clamp requires.
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 low = lowestPosition();
    return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

// An exact comparison works, since clamping returns a position within the range unchanged.
bool ScrollView::isOutOfRange(const Vec2& position) const { return clampToRange(position) != position; }

// ---- moving ----

void ScrollView::dispatchEvent(EventType event) {
    listeners_.fire(this, event);
    dispatchCCSEvent(static_cast<int>(event));
}

// Axes the direction does not allow keep their value, so NONE never moves. The range is not
// enforced here: bouncing needs positions beyond it, and callers clamp where they must.
void ScrollView::moveInnerTo(const Vec2& wanted) {
    const Vec2 before = innerContainer_->getPosition();
    Vec2 position = wanted;
    if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) position.x = before.x;
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) position.y = before.y;
    // No movement means no event.
    if (position == before) return;
    // Set before the events, so listeners see the new position.
    innerContainer_->setPosition(position);
    dispatchEvent(EventType::SCROLLING);
    tellEndsReached(before, position);
}

// An end counts as reached when the container arrives at (or passes) the
// position that shows it.
void ScrollView::tellEndsReached(const Vec2& before, const Vec2& after) {
    const Vec2 low = lowestPosition();
    const bool vertical = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    const bool horizontal = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    // Testing the earlier position too makes this fire on arrival only: with the lowest at -200,
    // going from -190 to -200 fires, and from -200 to -210 does not.
    if (vertical && after.y <= low.y && before.y > low.y) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (vertical && after.y >= 0.0f && before.y < 0.0f) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (horizontal && after.x >= 0.0f && before.x < 0.0f) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (horizontal && after.x <= low.x && before.x > low.x) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

Vec2 ScrollView::percentPosition(float horizontal, float vertical) const {
    const Vec2 low = lowestPosition();
    // Vertical percent counts from the top: with a lowest y of -200, 0 gives -200, 25 gives -150
    // and 100 gives 0. Percents outside 0 to 100 can lead beyond the range.
    return Vec2(low.x * horizontal / 100.0f, low.y * (1.0f - vertical / 100.0f));
}

// The single-axis jumps pass the other axis on unchanged. In a view that scrolls only the other
// way they do nothing.
void ScrollView::jumpToTop() { moveInnerTo(Vec2(innerContainer_->getPosition().x, lowestPosition().y)); }
void ScrollView::jumpToBottom() { moveInnerTo(Vec2(innerContainer_->getPosition().x, 0.0f)); }
void ScrollView::jumpToLeft() { moveInnerTo(Vec2(0.0f, innerContainer_->getPosition().y)); }
void ScrollView::jumpToRight() { moveInnerTo(Vec2(lowestPosition().x, innerContainer_->getPosition().y)); }
void ScrollView::jumpToTopLeft() { moveInnerTo(percentPosition(0, 0)); }
void ScrollView::jumpToTopRight() { moveInnerTo(percentPosition(100, 0)); }
void ScrollView::jumpToBottomLeft() { moveInnerTo(percentPosition(0, 100)); }
void ScrollView::jumpToBottomRight() { moveInnerTo(percentPosition(100, 100)); }

void ScrollView::jumpToPercentVertical(float percent) {
    moveInnerTo(Vec2(innerContainer_->getPosition().x, percentPosition(0, percent).y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    moveInnerTo(Vec2(percentPosition(percent, 0).x, innerContainer_->getPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) { moveInnerTo(percentPosition(percent.x, percent.y)); }

void ScrollView::startAutoScroll(const Vec2& target, float duration, bool attenuated) {
    coasting_ = false;
    // Jumps at once, as stepAutoScroll divides by the duration.
    if (duration <= 0.0f) {
        // Cleared before the move, so that a scroll begun by a listener during it is not
        // cancelled.
        autoScrolling_ = false;
        moveInnerTo(target);
        return;
    }
    autoScrolling_ = true;
    autoStart_ = innerContainer_->getPosition();
    autoTarget_ = target;
    // Remembered so that stepAutoScroll can notice a change of range.
    autoLowest_ = lowestPosition();
    autoDuration_ = duration;
    autoElapsed_ = 0.0f;
    autoAttenuated_ = attenuated;
}

// In this family d and a go on as startAutoScroll's duration and attenuated.
void ScrollView::scrollToTop(float d, bool a) {
    startAutoScroll(Vec2(innerContainer_->getPosition().x, lowestPosition().y), d, a);
}
void ScrollView::scrollToBottom(float d, bool a) { startAutoScroll(Vec2(innerContainer_->getPosition().x, 0.0f), d, a); }
void ScrollView::scrollToLeft(float d, bool a) { startAutoScroll(Vec2(0.0f, innerContainer_->getPosition().y), d, a); }
void ScrollView::scrollToRight(float d, bool a) {
    startAutoScroll(Vec2(lowestPosition().x, innerContainer_->getPosition().y), d, a);
}
void ScrollView::scrollToTopLeft(float d, bool a) { startAutoScroll(percentPosition(0, 0), d, a); }
void ScrollView::scrollToTopRight(float d, bool a) { startAutoScroll(percentPosition(100, 0), d, a); }
void ScrollView::scrollToBottomLeft(float d, bool a) { startAutoScroll(percentPosition(0, 100), d, a); }
void ScrollView::scrollToBottomRight(float d, bool a) { startAutoScroll(percentPosition(100, 100), d, a); }

void ScrollView::scrollToPercentVertical(float percent, float d, bool a) {
    startAutoScroll(Vec2(innerContainer_->getPosition().x, percentPosition(0, percent).y), d, a);
}

void ScrollView::scrollToPercentHorizontal(float percent, float d, bool a) {
    startAutoScroll(Vec2(percentPosition(percent, 0).x, innerContainer_->getPosition().y), d, a);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float d, bool a) {
    startAutoScroll(percentPosition(percent.x, percent.y), d, a);
}

// A container beyond an end springs back to it.
void ScrollView::bounceBack() {
    const Vec2 position = innerContainer_->getPosition();
    const Vec2 low = lowestPosition();
    if (position.y < low.y) dispatchEvent(EventType::BOUNCE_TOP);
    if (position.y > 0.0f) dispatchEvent(EventType::BOUNCE_BOTTOM);
    if (position.x > 0.0f) dispatchEvent(EventType::BOUNCE_LEFT);
    if (position.x < low.x) dispatchEvent(EventType::BOUNCE_RIGHT);
    // Clamps both axes, so an overshoot at a corner returns in one movement. It comes after the
    // events, so the bounce replaces a scroll that a listener starts.
    startAutoScroll(clampToRange(position), bounceDuration, true);
}

void ScrollView::step(float delta) {
    // Counted on every step, also while dragging: handleMove derives the speed from it, and
    // handleRelease the pause before letting go.
    sinceLastMove_ += delta;
    if (autoScrolling_) {
        stepAutoScroll(delta);
        return;
    }
    if (!coasting_ || dragging_) return;
    const Vec2 wanted = innerContainer_->getPosition() + velocity_ * delta;
    // The factor is 0.05 to the power of delta, so 1000 points per second fall to 50 after one
    // second, however many frames that second had.
    velocity_ = velocity_ * std::pow(1.0f - coastingDecay, delta);
    const bool beyond = isOutOfRange(wanted);
    // With bounce on, the container may run past the end for this one step; without it, it stops
    // at the end.
    moveInnerTo(bounceEnabled_ || !beyond ? wanted : clampToRange(wanted));
    if (beyond || velocity_.length() < coastingStopSpeed) {
        coasting_ = false;
        // Asks for the actual position, because the direction may have kept the container from
        // reaching the wanted one.
        if (bounceEnabled_ && isOutOfRange(innerContainer_->getPosition())) bounceBack();
    }
}

// A scroll whose container changed size on the way (a list placed anew)
// ends within the new range.
void ScrollView::stepAutoScroll(float delta) {
    const Vec2 lowest = lowestPosition();
    if (lowest != autoLowest_) {
        autoLowest_ = lowest;
        // If the lowest y rises from -200 to -100 on the way, a target of -200 becomes -100.
        autoTarget_ = clampToRange(autoTarget_);
    }
    autoElapsed_ += delta;
    // Capped at 1, so a long frame ends on the target and not beyond it.
    const float t = std::min(1.0f, autoElapsed_ / autoDuration_);
    const float share = autoAttenuated_ ? easedOut(t) : t;
    // Cleared before the last move, so a listener may start the next scroll from its event.
    if (t >= 1.0f) autoScrolling_ = false;
    // Computed from the fixed start each time, so rounding does not build up over the frames.
    moveInnerTo(autoStart_ + (autoTarget_ - autoStart_) * share);
}

// ---- touches ----

void ScrollView::handlePress(const Vec2& point) {
    dragging_ = true;
    autoScrolling_ = false;
    coasting_ = false;
    pressPoint_ = lastTouchPoint_ = point;
    const Vec2 position = innerContainer_->getPosition();
    const Vec2 clamped = clampToRange(position);
    // Undoes the halving in handleMove. A container caught 20 past an end gets a finger position
    // 40 past it, which halves back to 20, so it does not jump on the first move.
    fingerPosition_ = clamped + (position - clamped) * 2.0f;
    dragDistance_ = 0.0f;
    velocity_ = Vec2::ZERO;
    sinceLastMove_ = 0.0f;
}

// The container follows the finger; past an end it follows at half the
// pace with bounce on, and not at all without.
void ScrollView::handleMove(const Vec2& point) {
    if (!dragging_) return;
    // Both points are converted to the view's own space, so a scaled or turned view still follows
    // the finger.
    const Vec2 delta = convertToNodeSpace(point) - convertToNodeSpace(lastTouchPoint_);
    lastTouchPoint_ = point;
    // The farthest distance from the press, not the path length; moving back does not reduce it.
    dragDistance_ = std::max(dragDistance_, point.distance(pressPoint_));
    fingerPosition_ = fingerPosition_ + delta;
    const Vec2 clamped = clampToRange(fingerPosition_);
    // Without this the excess would pile up, and a finger turning back would first have to work it
    // off before the container moved.
    if (!bounceEnabled_) fingerPosition_ = clamped;
    const Vec2 wanted = clamped + (fingerPosition_ - clamped) * 0.5f;
    const Vec2 before = innerContainer_->getPosition();
    moveInnerTo(wanted);
    // Uses the distance the container really moved, so 10 points in 0.02 seconds give 500 per
    // second. The floor of a sixtieth avoids dividing by zero when several moves arrive between
    // two steps.
    velocity_ = (innerContainer_->getPosition() - before) * (1.0f / std::max(sinceLastMove_, 1.0f / 60.0f));
    sinceLastMove_ = 0.0f;
}

void ScrollView::handleRelease(const Vec2&) {
    if (!dragging_) return;
    dragging_ = false;
    // Bouncing goes before coasting: a container let go beyond an end returns, whatever its speed.
    if (bounceEnabled_ && isOutOfRange(innerContainer_->getPosition())) {
        bounceBack();
        return;
    }
    coasting_ = inertiaEnabled_ && sinceLastMove_ <= coastingMaxPause && velocity_.length() >= coastingStopSpeed;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the layout refuses starts no drag.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // The view's own touches already arrive through the onTouch methods and would be handled
    // twice.
    if (sender == this) return;
    switch (event) {
    case TouchEventType::BEGAN: handlePress(touch->getLocation()); break;
    case TouchEventType::MOVED:
        handleMove(touch->getLocation());
        // The container follows the finger from the first move, but the child keeps its touch
        // until the drag counts as a takeover.
        if (isDragPastTakeover()) sender->giveUpTouch();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleRelease(touch->getLocation()); break;
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // An interval of 0 runs the step every frame. It is added on entering and removed on leaving,
    // so nothing moves while the view is off the stage.
    getScheduler()->schedule(heldCall(this, &ScrollView::step), this, 0.0f, !isRunning(), scrollStepKey);
}

void ScrollView::onExit() {
    getScheduler()->unschedule(scrollStepKey, this);
    Layout::onExit();
}

Widget* ScrollView::createCloneInstance() { return create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    // A model of another kind passes on its layout properties only.
    if (!view) return;
    // Fitted to this view's size, so the container may come out larger than the model's. The
    // scroll position and any motion are not copied here.
    setInnerContainerSize(view->getInnerContainerSize());
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    inertiaEnabled_ = view->inertiaEnabled_;
}

} // namespace ui
} // namespace cocos2d
