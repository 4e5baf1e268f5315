#include "extension/ScrollView.h"

#include "2d/ClipVerdicts.h"
#include "2d/NodeLink.h"
#include "actions/ActionInstant.h"
#include "actions/ActionMotion.h"
#include "actions/ActionComposite.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "base/HeldCall.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/OwnTouchListener.h"
#include "events/Touch.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

namespace {

constexpr float animatedScrollSeconds = 0.15f;
// A finger must move this far before the view starts dragging.
constexpr float dragThreshold = 7.0f;
constexpr float decelerationRate = 0.95f;
constexpr float stopSpeed = 1.0f;
constexpr int animatedScrollTag = 0xC001;
constexpr int zoomTweenTag = 0xC002;
constexpr char decelerateKey[] = "ScrollView.decelerate";
constexpr char animatedScrollKey[] = "ScrollView.animatedScroll";

// The axis-aligned rectangle that a transform takes (0, 0, size) to.
Rect transformedRect(const Mat4& transform, const Size& size) {
    const Vec3 corners[] = {transform.transformPoint(Vec3(0, 0, 0)),
                            transform.transformPoint(Vec3(size.width, 0, 0)),
                            transform.transformPoint(Vec3(0, size.height, 0)),
                            transform.transformPoint(Vec3(size.width, size.height, 0))};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vec3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return Rect(left, bottom, right - left, top - bottom);
}

} // namespace

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView* ScrollView::create(Size size, Node* container) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(size, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::ScrollView() { setDrawingGroup(DrawingGroup::kAround); }

ScrollView::~ScrollView() {
    dropTouchListener();
    if (container_) {
        // An animated scroll would keep the container (its action's target)
        // for good once the view is gone without a cleanup.
        container_->stopActionByTag(animatedScrollTag);
        container_->release();
    }
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(Size size, Node* container) {
    if (container && container != container_ && !acceptsChild(container, "ScrollView::initWithViewSize")) return false;
    if (!Layer::init()) return false;
    takeContainer(container ? container : Layer::create());
    setViewSize(size);
    direction_ = Direction::BOTH;
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_ || !acceptsChild(container, "ScrollView::setContainer")) return;
    takeContainer(container);
}

// The new container is a child before the old one leaves, so that the
// scripts hearing of the old one's exit find the view whole. The scripts
// hearing the new one enter may have changed the view meanwhile: one that
// they took out is not the container, and one that they made the container
// again (out and back in) is already.
void ScrollView::takeContainer(Node* container) {
    if (container == container_) return;
    const RefPtr<Node> held(container);
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ZERO);
    Node::addChild(container, 0, container->getName());
    if (container->getParent() != this || container == container_) return;
    Node* const old = container_;
    container_ = container;
    container_->retain();
    drawAsOwn(container_);
    setViewSize(viewSize_);
    if (!old) return;
    Node::removeChild(old, true);
    old->release();
}

// A container that leaves the view's children, whichever way, is no longer
// its container.
void ScrollView::childListChanged(Node* child, ListChange change) {
    Layer::childListChanged(child, change);
    if (change != ListChange::kLeft || child != container_) return;
    container_ = nullptr;
    child->release();
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

// The view's content is its container's.
void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Node::getContentSize(); }

void ScrollView::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder(), child->getName());
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->getName());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (container_ && child != container_) container_->addChild(child, localZOrder, tag);
    else Node::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    if (container_ && child != container_) container_->addChild(child, localZOrder, name);
    else Node::addChild(child, localZOrder, name);
}

Vec2 ScrollView::getContentOffset() { return container_ ? container_->getPosition() : Vec2::ZERO; }

Vec2 ScrollView::maxContainerOffset() { return Vec2::ZERO; }

Vec2 ScrollView::minContainerOffset() {
    if (!container_) return Vec2::ZERO;
    const Size content = container_->getContentSize();
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

// Within the limits on both axes; an axis whose content is smaller than the
// view stays at its maximum.
Vec2 ScrollView::clampedOffset(Vec2 offset) {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    offset.x = std::max(std::min(offset.x, high.x), std::min(low.x, high.x));
    offset.y = std::max(std::min(offset.y, high.y), std::min(low.y, high.y));
    return offset;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    if (animated) {
        setContentOffsetInDuration(offset, animatedScrollSeconds);
        return;
    }
    if (!bounceable_) offset = clampedOffset(offset);
    container_->setPosition(offset);
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    if (!container_) return;
    container_->stopActionByTag(animatedScrollTag);
    auto* move = MoveTo::create(duration, offset);
    // The container may outlive the view (a delegate can move it elsewhere
    // and drop the view), and its actions run on: the scroll's end finds the
    // view through a link, never a reference. A reference would close a loop
    // (the view holds its container, the action manager the container, the
    // container's action the view) that a view let go of without a cleanup
    // (in a cell, a page or a layer never shown) would never leave.
    NodeLink link;
    link.set(this);
    auto* done = CallFunc::create([link] {
        if (const RefPtr<ScrollView> view{static_cast<ScrollView*>(link.get())}) view->stopAnimatedScroll();
    });
    Action* sequence = Sequence::createWithTwoActions(move, done);
    sequence->setTag(animatedScrollTag);
    container_->runAction(sequence);
    animating_ = true;
    getScheduler()->schedule([this](float) { notifyScrolled(); }, this, 0, false, animatedScrollKey);
}

void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    animating_ = false;
    getScheduler()->unschedule(animatedScrollKey, this);
    notifyScrolled();
}

float ScrollView::getZoomScale() { return container_ ? container_->getScale() : 1.0f; }

// Zooms about the centre of the view: the point of the container shown there
// stays there.
void ScrollView::setZoomScale(float scale) {
    if (!container_ || !(scale > 0)) return;
    scale = std::max(minScale_, std::min(maxScale_, scale));
    if (container_->getScale() == scale) return;
    const Vec2 centre(viewSize_.width / 2, viewSize_.height / 2);
    const Vec2 before = container_->convertToNodeSpace(convertToWorldSpace(centre));
    container_->setScale(scale);
    const Vec2 after = convertToNodeSpace(container_->convertToWorldSpace(before));
    notifyZoomed();
    setContentOffset(getContentOffset() + (centre - after));
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated) setZoomScaleInDuration(scale, animatedScrollSeconds);
    else setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
    if (duration <= 0) {
        setZoomScale(scale);
        return;
    }
    if (!container_ || container_->getScale() == scale) return;
    stopActionByTag(zoomTweenTag);
    Action* tween = ActionTween::create(duration, "zoomScale", container_->getScale(), scale);
    tween->setTag(zoomTweenTag);
    runAction(tween);
}

void ScrollView::updateTweenAction(float value, const std::string& key) {
    if (key == "zoomScale") setZoomScale(value);
}

void ScrollView::notifyScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::notifyZoomed() {
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

bool ScrollView::isNodeVisible(Node* node) {
    if (!node || !container_) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    const Rect view(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return view.intersectsRect(node->getBoundingBox());
}

void ScrollView::pause(Ref*) {
    if (!container_) return;
    container_->pause();
    for (Node* child : container_->getChildren()) child->pause();
}

void ScrollView::resume(Ref*) {
    if (!container_) return;
    for (Node* child : container_->getChildren()) child->resume();
    container_->resume();
}

bool ScrollView::hasVisibleParents() const {
    for (const Node* parent = const_cast<ScrollView*>(this)->getParent(); parent;
         parent = const_cast<Node*>(parent)->getParent()) {
        if (!parent->isVisible()) return false;
    }
    return true;
}

Rect ScrollView::getViewRect() { return transformedRect(getNodeToWorldTransform(), viewSize_); }

bool ScrollView::showsAt(const Vec2& worldPoint) {
    return getViewRect().containsPoint(worldPoint) && isShownThroughClippingAt(worldPoint);
}

bool ScrollView::clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const {
    return clippingToBounds_ && ClipVerdicts::scissorHidesAt(nodeToWorld, viewSize_, worldPoint);
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 offset = getContentOffset();
    const Vec2 clamped = clampedOffset(offset);
    Vec2 target = offset;
    if (direction_ != Direction::VERTICAL) target.x = clamped.x;
    if (direction_ != Direction::HORIZONTAL) target.y = clamped.y;
    if (target != offset) setContentOffset(target, animated);
}

// ---- drawing ----

// What a clipping view draws forms a group.
void ScrollView::setClippingToBounds(bool clipping) {
    setDrawingGroup(clipping ? DrawingGroup::kAround : DrawingGroup::kNone);
    ClipVerdicts::forget();
    clippingToBounds_ = clipping;
}

// The scissor box is worked out when the commands run, so a view inside
// another clipped node takes the overlap of the two.
void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!clippingToBounds_) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    renderer->holdUntilRendered(this);
    scissorClip_.begin(renderer, getGlobalZOrder(), parentTransform * getNodeToParentTransform(), viewSize_);
    Layer::visit(renderer, parentTransform, parentFlags);
    scissorClip_.end(renderer);
}

// ---- touches ----

void ScrollView::onEnter() {
    Layer::onEnter();
    if (touchEnabled_) createTouchListener();
}

void ScrollView::onExit() {
    dropTouchListener();
    getScheduler()->unschedule(decelerateKey, this);
    getScheduler()->unschedule(animatedScrollKey, this);
    Layer::onExit();
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        dropTouchListener();
        dragging_ = false;
        touchMoved_ = false;
    } else if (isRunning()) {
        createTouchListener();
    }
}

void ScrollView::createTouchListener() {
    if (touchListener_) return;
    touchListener_ = listenToOwnTouches(this, true);
}

void ScrollView::dropTouchListener() {
    dropOwnTouchListener(this, touchListener_);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !hasVisibleParents() || !container_) return false;
    if (!showsAt(touch->getLocation())) return false;
    getScheduler()->unschedule(decelerateKey, this);
    dragging_ = true;
    touchMoved_ = false;
    touchPoint_ = convertTouchToNodeSpace(touch);
    scrollDistance_ = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) return;
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 distance = point - touchPoint_;
    if (!touchMoved_ && std::hypot(distance.x, distance.y) < dragThreshold) return;
    if (!touchMoved_) distance = Vec2::ZERO; // the threshold is not part of the drag
    touchMoved_ = true;
    touchPoint_ = point;
    if (direction_ == Direction::VERTICAL) distance.x = 0;
    if (direction_ == Direction::HORIZONTAL) distance.y = 0;
    if (direction_ == Direction::NONE) distance = Vec2::ZERO;
    scrollDistance_ = distance;
    setContentOffset(getContentOffset() + distance);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!dragging_) return;
    if (touchMoved_) {
        getScheduler()->schedule(heldCall(this, &ScrollView::decelerate), this, 0, false, decelerateKey);
    } else {
        relocateContainer(true);
    }
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    if (!dragging_) return;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(true);
}

// The container glides on with the last drag step, slowing each frame; out
// of its limits it stops at once and bounces back.
void ScrollView::decelerate(float) {
    if (dragging_ || !container_) {
        getScheduler()->unschedule(decelerateKey, this);
        return;
    }
    scrollDistance_ = scrollDistance_ * decelerationRate;
    const Vec2 offset = getContentOffset() + scrollDistance_;
    setContentOffset(offset);
    const Vec2 clamped = clampedOffset(getContentOffset());
    const bool outside = clamped != getContentOffset();
    if (std::hypot(scrollDistance_.x, scrollDistance_.y) <= stopSpeed || outside) {
        getScheduler()->unschedule(decelerateKey, this);
        relocateContainer(true);
    }
}

} // namespace extension
} // namespace cocos2d
