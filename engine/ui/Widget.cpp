/*
 * Gives nodes the shared behaviour of user-interface widgets: touch, appearance, size and
 * position, cloning and focus. Touch handlers report to the widget parent and update the highlight
 * before they fire the widget's own listeners. Size changes pass through setContentSize to
 * onSizeChanged, which has child widgets work out their size and position against the new parent
 * size. Both are kept as points and as shares of the parent, and the type fields decide which one
 * leads. The focused widget and the arrow-key listener are static, so the whole program shares
 * them.
 */
#include "ui/Widget.h"

#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventFocus.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerKeyboard.h"
#include "events/OwnTouchListener.h"
#include "events/Touch.h"
#include "ui/Layout.h"
#include "ui/LayoutParameter.h"

namespace cocos2d {
namespace ui {

namespace {

// The arrow keys' codes and the way each moves the focus.
struct ArrowKey {
    int code;
    FocusDirection direction;
};
constexpr ArrowKey arrowKeys[] = {
    {26, FocusDirection::LEFT},
    {27, FocusDirection::RIGHT},
    {28, FocusDirection::UP},
    {29, FocusDirection::DOWN},
};

float shareOf(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

} // namespace

// This pointer does not retain the widget; the destructor clears it when the focused widget goes.
Widget* Widget::focusedWidget_ = nullptr;
// Retained while arrow-key navigation is on; null means it is off.
EventListenerKeyboard* Widget::dpadListener_ = nullptr;

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->autorelease();
    return widget;
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Widget::~Widget() {
    if (focusedWidget_ == this) focusedWidget_ = nullptr;
    dropTouchListener();
}

bool Widget::init() {
    setBright(true);
    return true;
}

// ---- enabled, bright, pressed ----

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // This overrides an earlier setBright, so a caller that wants the two to differ sets bright
    // afterwards, as copyProperties does.
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright_) {
        // Clearing the style first gets past the early return in setBrightStyle. Going disabled
        // does not touch brightStyle_, so without this the normal or pressed look might not be
        // applied again.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    if (style == BrightStyle::NORMAL) onPressStateChangedToNormal();
    if (style == BrightStyle::HIGHLIGHT) onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    if (bright_) {
        setBrightStyle(highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        // A widget that is not bright keeps its disabled look, but highlighted_ is still tracked
        // because onTouchEnded relies on it.
        onPressStateChangedToDisabled();
    }
}

// ---- touches ----

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        createTouchListener();
    } else {
        dropTouchListener();
    }
}

void Widget::createTouchListener() {
    touchListener_ = listenToOwnTouches(this, swallowTouches_);
}

void Widget::dropTouchListener() {
    dropOwnTouchListener(this, touchListener_);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // A live listener takes the change at once; otherwise createTouchListener passes the stored
    // flag on when touch is enabled.
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    return isShownThroughClippingAt(worldPoint);
}

bool Widget::showsAt(const Vec2& worldPoint) const {
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::isAncestorsVisibleAndEnabled() const {
    // Visibility is checked on every ancestor, but enabled only on those that are widgets. One
    // hidden or disabled link is enough to refuse the touch.
    if (!isVisible() || !enabled_) return false;
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
        auto* widget = dynamic_cast<const Widget*>(ancestor);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = touch->getLocation();
    if (!isAncestorsVisibleAndEnabled() || !showsAt(point)) return false;
    touchBeganPosition_ = point;
    touchGivenUp_ = false;
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    // The parent goes first: if it calls giveUpTouch while handling the move, the next line
    // already sees touchGivenUp_ and keeps the highlight off.
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    setHighlighted(!touchGivenUp_ && showsAt(touchMovePosition_));
    moveEvent();
}

// Only a release where the widget (still enabled) shows clicks; a release
// anywhere else cancels the touch.
void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // highlighted_ is read after the parent has had the event and before it is cleared below, so a
    // touch that was given up ends as a cancel.
    const bool releasedOnIt = highlighted_ && enabled_ && showsAt(touchEndPosition_);
    setHighlighted(false);
    if (releasedOnIt) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

// By default the event is passed further up, so it climbs the chain of widget parents until an
// override stops it or a parent is not a widget.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    propagateTouchEvent(event, sender, touch);
}

// The parent is held while it takes the touch: its own listener may remove it.
void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (const RefPtr<Widget> parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::giveUpTouch() {
    // Stays set until the next touch begins, so moving back over the widget does not highlight it
    // again.
    touchGivenUp_ = true;
    setHighlighted(false);
}

void Widget::pushDownEvent() { touchListeners_.fire(this, TouchEventType::BEGAN); }

void Widget::moveEvent() { touchListeners_.fire(this, TouchEventType::MOVED); }

void Widget::releaseUpEvent() {
    // When focus is enabled it moves first, so the listeners and the click callback run after the
    // focus request.
    if (focusEnabled_) requestFocus();
    touchListeners_.fire(this, TouchEventType::ENDED);
    // Copied so that the callback may replace or clear clickCallback_ while it runs.
    const ccWidgetClickCallback click = clickCallback_;
    if (click) click(this);
}

void Widget::cancelUpEvent() { touchListeners_.fire(this, TouchEventType::CANCELED); }

void Widget::addTouchEventListener(const ccWidgetTouchCallback& callback) { touchListeners_.setCallback(callback); }

void Widget::addTouchEventListener(Ref* target, SEL_WidgetEvent selector) { touchListeners_.setTarget(target, selector); }

void Widget::addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }

void Widget::addCCSEventListener(const ccWidgetEventCallback& callback) { ccsCallback_ = callback; }

void Widget::dispatchCCSEvent(int event) {
    const ccWidgetEventCallback callback = ccsCallback_;
    if (callback) callback(this, event);
}

// ---- size and position ----

Widget* Widget::getWidgetParent() const {
    return const_cast<Widget*>(dynamic_cast<const Widget*>(getParent()));
}

Size Widget::parentSize() const {
    if (const Widget* parent = getWidgetParent()) return parent->getContentSize();
    return getParent() ? getParent()->getContentSize() : Size();
}

void Widget::setContentSize(const Size& size) {
    const Size before = getContentSize();
    // customSize_ keeps the size asked for even when the content size comes from the renderer.
    // With ignoreSize_ on, unifySize_ off and a renderer of 80 x 20, asking for 100 x 50 gives a
    // content size of 80 x 20; ignoreContentAdaptWithSize(false) then brings back 100 x 50.
    customSize_ = size;
    ProtectedNode::setContentSize(size);
    if (ignoreSize_ && !unifySize_) ProtectedNode::setContentSize(getVirtualRendererSize());
    if (isRunning()) {
        const Size parent = parentSize();
        sizePercent_ = Vec2(shareOf(customSize_.width, parent.width), shareOf(customSize_.height, parent.height));
    }
    // Runs even for an unchanged size, which is how the text widgets get their renderer centred
    // again; tellShapeChanged is kept for real changes.
    onSizeChanged();
    if (getContentSize() != before) tellShapeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    const Size before = getContentSize();
    ignoreSize_ = ignore;
    ProtectedNode::setContentSize(ignore && !unifySize_ ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
    if (getContentSize() != before) tellShapeChanged();
}

// When the widget ignores its size, the texture size also becomes customSize_. Otherwise the
// custom size is set again, which still runs onSizeChanged.
void Widget::updateContentSizeWithTextureSize(const Size& size) { setContentSize(ignoreSize_ ? size : customSize_); }

void Widget::setSizePercent(const Vec2& percent) {
    Size size = customSize_;
    if (isRunning()) {
        const Size parent = parentSize();
        size = Size(parent.width * percent.x, parent.height * percent.y);
    }
    setContentSize(size);
    // Set last, because setContentSize works the share out again while running. Against a parent
    // of zero width that would turn 0.5 into 0.
    sizePercent_ = percent;
}

void Widget::setPosition(const Vec2& position) {
    if (isRunning()) {
        if (const Widget* parent = getWidgetParent()) {
            const Size& size = parent->getContentSize();
            // A position of 50, 30 in a 200 x 100 parent is stored as 0.25, 0.3. One side of zero
            // length clears both shares.
            positionPercent_ = size.width > 0.0f && size.height > 0.0f
                                   ? Vec2(position.x / size.width, position.y / size.height)
                                   : Vec2::ZERO;
        }
    }
    ProtectedNode::setPosition(position);
    tellPositionSet();
}

void Widget::setPositionPercent(const Vec2& percent) {
    positionPercent_ = percent;
    // Until the widget runs only the share is kept; updateSizeAndPosition applies it when the
    // position type is PERCENT.
    if (!isRunning()) return;
    if (const Widget* parent = getWidgetParent()) {
        const Size& size = parent->getContentSize();
        // The base setter is used because setPosition would work positionPercent_ out again.
        ProtectedNode::setPosition(Vec2(size.width * percent.x, size.height * percent.y));
        tellPositionSet();
    }
}

void Widget::setNormalizedPosition(const Vec2& position) {
    ProtectedNode::setNormalizedPosition(position);
    tellPositionSet();
}

void Widget::updateSizeAndPosition() { updateSizeAndPosition(parentSize()); }

void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (sizeType_ == SizeType::PERCENT) {
        // Saved because setContentSize may overwrite it, and would measure against the actual
        // parent instead of the parentSize passed in.
        const Vec2 percent = sizePercent_;
        setContentSize(Size(parentSize.width * percent.x, parentSize.height * percent.y));
        sizePercent_ = percent;
    } else {
        setContentSize(customSize_);
        sizePercent_ = Vec2(shareOf(customSize_.width, parentSize.width), shareOf(customSize_.height, parentSize.height));
    }
    if (positionType_ == PositionType::PERCENT) {
        ProtectedNode::setPosition(Vec2(parentSize.width * positionPercent_.x, parentSize.height * positionPercent_.y));
    } else if (parentSize.width > 0.0f && parentSize.height > 0.0f) {
        // With an absolute position the points lead and the share is derived from them: x 50 in a
        // parent 200 wide becomes 0.25.
        const Vec2& position = getPosition();
        positionPercent_ = Vec2(position.x / parentSize.width, position.y / parentSize.height);
    } else {
        positionPercent_ = Vec2::ZERO;
    }
}

void Widget::onSizeChanged() { updateChildrenSizeAndPosition(); }

void Widget::updateChildrenSizeAndPosition() {
    // A copy of the list is walked, so a size hook that adds or removes children does not disturb
    // the loop. Each child's setContentSize calls its own onSizeChanged, so the change runs on
    // down the tree.
    const Vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition();
    }
}

float Widget::getLeftBoundary() const {
    // Position 100, width 50, scale 2 and anchor 0.5 put the left edge at 50 and the right one at
    // 150. getScaleX leaves out a flip, so mirroring does not swap the edges.
    return getPosition().x - getScaleX() * getContentSize().width * getAnchorPoint().x;
}

float Widget::getBottomBoundary() const {
    return getPosition().y - getScaleY() * getContentSize().height * getAnchorPoint().y;
}

float Widget::getRightBoundary() const { return getLeftBoundary() + getScaleX() * getContentSize().width; }

float Widget::getTopBoundary() const { return getBottomBoundary() + getScaleY() * getContentSize().height; }

Vec2 Widget::getWorldPosition() const {
    const Size& size = getContentSize();
    return convertToWorldSpace(Vec2(getAnchorPoint().x * size.width, getAnchorPoint().y * size.height));
}

void Widget::onEnter() {
    // Size and position are settled before the base class's entry; with a layout component enabled
    // this step is left out.
    if (!layoutComponentEnabled_) updateSizeAndPosition();
    ProtectedNode::onEnter();
}

// ---- flips: a negative scale underneath the one set ----

void Widget::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    applyScale();
}

void Widget::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    applyScale();
}

void Widget::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    applyScale();
}

void Widget::setScaleX(float scale) {
    scaleX_ = scale;
    applyScale();
}

void Widget::setScaleY(float scale) {
    scaleY_ = scale;
    applyScale();
}

float Widget::getScale() const { return scaleX_; }

float Widget::getScaleX() const { return scaleX_; }

float Widget::getScaleY() const { return scaleY_; }

void Widget::applyScale() {
    // The node gets the signed scale while scaleX_ and scaleY_ stay as the caller set them: a
    // scale of 2, flipped, gives the node -2, and getScaleX still answers 2.
    ProtectedNode::setScale(flippedX_ ? -scaleX_ : scaleX_, flippedY_ ? -scaleY_ : scaleY_);
    tellShapeChanged();
}

// ---- placing on read, and shape changes told ----

const Vec2& Widget::getPosition() const {
    // The placer gets its turn before the value is read, so callers see the position it settles on
    // and not an older one.
    if (placer_) placer_->placeBeforeRead(this);
    return ProtectedNode::getPosition();
}

const Mat4& Widget::getNodeToParentTransform() const {
    if (placer_) placer_->placeBeforeRead(this);
    return ProtectedNode::getNodeToParentTransform();
}

void Widget::setAnchorPoint(const Vec2& anchor) {
    ProtectedNode::setAnchorPoint(anchor);
    // This setter and those down to setNodeToParentTransform call the base first, so the new value
    // is in place when the change is told.
    tellShapeChanged();
}

void Widget::setRotation(float degrees) {
    ProtectedNode::setRotation(degrees);
    tellShapeChanged();
}

void Widget::setRotationSkewX(float degrees) {
    ProtectedNode::setRotationSkewX(degrees);
    tellShapeChanged();
}

void Widget::setRotationSkewY(float degrees) {
    ProtectedNode::setRotationSkewY(degrees);
    tellShapeChanged();
}

void Widget::setRotation3D(const Vec3& rotation) {
    ProtectedNode::setRotation3D(rotation);
    tellShapeChanged();
}

void Widget::setRotationQuat(const Quaternion& quat) {
    ProtectedNode::setRotationQuat(quat);
    tellShapeChanged();
}

void Widget::setSkewX(float degrees) {
    ProtectedNode::setSkewX(degrees);
    tellShapeChanged();
}

void Widget::setSkewY(float degrees) {
    ProtectedNode::setSkewY(degrees);
    tellShapeChanged();
}

void Widget::setAdditionalTransform(const Mat4* additionalTransform) {
    ProtectedNode::setAdditionalTransform(additionalTransform);
    tellShapeChanged();
}

void Widget::setNodeToParentTransform(const Mat4& transform) {
    ProtectedNode::setNodeToParentTransform(transform);
    tellShapeChanged();
}

// ---- layout parameter and copies ----

void Widget::setLayoutParameter(LayoutParameter* parameter) { layoutParameter_ = parameter; }

Widget* Widget::clone() {
    // createCloneInstance is virtual, so a subclass that overrides it gets a copy of its own
    // class, and copySpecialProperties then fills in its extra state. The children come last and
    // are cloned the same way in turn.
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() { return create(); }

void Widget::copyClonedWidgetChildren(Widget* model) {
    const Vector<Node*> children = model->getChildren();
    for (Node* child : children) {
        // Children that are not widgets are left out of the copy.
        if (auto* widget = dynamic_cast<Widget*>(child)) addChild(widget->clone());
    }
}

void Widget::copyProperties(Widget* model) {
    if (!model || model == this) return;
    setVisible(model->isVisible());
    setEnabled(model->isEnabled());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    propagateTouchEvents_ = model->propagateTouchEvents_;
    focusEnabled_ = model->focusEnabled_;
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    actionTag_ = model->actionTag_;
    callbackName_ = model->callbackName_;
    callbackType_ = model->callbackType_;
    // The size fields are written directly and ahead of copySpecialProperties, because setters for
    // text or pictures there can call updateContentSizeWithTextureSize, which reads them.
    ignoreSize_ = model->ignoreSize_;
    unifySize_ = model->unifySize_;
    layoutComponentEnabled_ = model->layoutComponentEnabled_;
    customSize_ = model->customSize_;
    sizeType_ = model->sizeType_;
    positionType_ = model->positionType_;
    copySpecialProperties(model);
    // Sets the model's size again, as copySpecialProperties may have put a texture size in
    // customSize_. The shares are copied afterwards, because this call may work sizePercent_ out
    // anew.
    setContentSize(model->customSize_);
    sizePercent_ = model->sizePercent_;
    positionPercent_ = model->positionPercent_;
    // The base setter leaves the positionPercent_ just copied alone.
    ProtectedNode::setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    scaleX_ = model->scaleX_;
    scaleY_ = model->scaleY_;
    flippedX_ = model->flippedX_;
    flippedY_ = model->flippedY_;
    applyScale();
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    touchListeners_ = model->touchListeners_;
    clickCallback_ = model->clickCallback_;
    ccsCallback_ = model->ccsCallback_;
    // Cloned, so that copy and model do not share one parameter object.
    layoutParameter_ = model->layoutParameter_ ? model->layoutParameter_->clone() : nullptr;
}

// ---- focus ----

void Widget::setFocused(bool focused) {
    focused_ = focused;
    if (focused) {
        focusedWidget_ = this;
    } else if (focusedWidget_ == this) {
        // The shared pointer is cleared only if it still names this widget, so a late call cannot
        // take the focus from another one.
        focusedWidget_ = nullptr;
    }
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget*) {
    if (!isFocused()) return this;
    // Only a Layout parent can choose a neighbour. Otherwise the focused widget answers itself,
    // and requestFocus on it then does nothing.
    auto* layout = dynamic_cast<Layout*>(getParent());
    return layout ? layout->findNextFocusedWidget(direction, this) : this;
}

void Widget::requestFocus() {
    if (this != focusedWidget_) dispatchFocusEvent(focusedWidget_, this);
}

void Widget::dispatchFocusEvent(Widget* losing, Widget* getting) {
    // A caller may name a widget that has already lost the focus; the one that holds it now is
    // used instead.
    if (losing && !losing->isFocused()) losing = focusedWidget_;
    if (getting == losing) return;
    // Both are held because a handler of the change may release them, and the event still uses the
    // pointers.
    const RefPtr<Widget> keptLosing(losing);
    const RefPtr<Widget> keptGetting(getting);
    // The focus flags change before the event goes out, so its listeners see the new state.
    onFocusChange(losing, getting);
    EventFocus event(losing, getting);
    if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->dispatchEvent(&event);
}

void Widget::onFocusChange(Widget* losing, Widget* getting) {
    if (losing) losing->setFocused(false);
    if (getting) getting->setFocused(true);
}

void Widget::enableDpadNavigation(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // A non-null dpadListener_ is the record of navigation being on, so a repeated call does
    // nothing.
    if (enabled == (dpadListener_ != nullptr) || !dispatcher) return;
    if (!enabled) {
        dispatcher->removeEventListener(dpadListener_);
        dpadListener_->release();
        dpadListener_ = nullptr;
        return;
    }
    dpadListener_ = EventListenerKeyboard::create();
    dpadListener_->retain();
    dpadListener_->onKeyPressed = [](EventKeyboard::KeyCode code, Event*) {
        // The focused widget is looked up at each key press, so the listener follows the focus
        // without being set up again.
        if (!focusedWidget_) return;
        for (const ArrowKey& key : arrowKeys) {
            if (static_cast<int>(code) != key.code) continue;
            Widget* next = focusedWidget_->findNextFocusedWidget(key.direction, focusedWidget_);
            if (next) next->requestFocus();
        }
    };
    // A fixed priority ties the listener to no node, so it serves whichever widget has the focus.
    dispatcher->addEventListenerWithFixedPriority(dpadListener_, 1);
}

} // namespace ui
} // namespace cocos2d
