#pragma once

#include "2d/ProtectedNode.h"
#include "base/RefPtr.h"
#include "ui/UIEnumerations.h"
#include "ui/WidgetEventListeners.h"

#include <functional>
#include <string>

namespace cocos2d {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

class LayoutParameter;
class Widget;

// Who places a widget only when it is drawn or read (a list view its
// items, a page view its pages): a read of the widget's position or
// transform has it placed first; a position set by anyone stands as the
// widget's place until the placer places it again; and a change of its
// size or shape (what its bounding box spans) is told.
class WidgetPlacer {
public:
    virtual void placeBeforeRead(const Widget* widget) = 0;
    virtual void positionSet(const Widget* widget) = 0;
    virtual void shapeChanged(const Widget* widget) = 0;

protected:
    ~WidgetPlacer() = default;
};

// The base of the user-interface controls. A widget draws through renderer
// nodes of its own (protected children) and may take touches: a
// touch-enabled widget holds a one-by-one touch listener tied to it, claims
// a touch that lands in its content rectangle where it shows (no clipping
// above it hiding the point) while it, its ancestors and its widget
// ancestors are visible and enabled, shows itself pressed while the touch
// stays where it shows, and clicks when the touch is released there (a
// touch released elsewhere is cancelled). It takes part in its parent layout through a
// layout parameter, may size and place itself as a share of its parent,
// mirrors itself when flipped, can hold the one focus of the interface and
// copies itself with `clone`.
class Widget : public ProtectedNode {
public:
    using TouchEventType = ui::TouchEventType;
    using TextureResType = ui::TextureResType;
    using BrightStyle = ui::BrightStyle;
    using SizeType = ui::SizeType;
    using PositionType = ui::PositionType;
    using FocusDirection = ui::FocusDirection;
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;
    using ccWidgetEventCallback = std::function<void(Ref*, int)>;

    static Widget* create();
    Widget();
    ~Widget() override;

    // Back to the first state of a new widget's look (bright, not pressed).
    bool init() override;

    // Enabled, bright and pressed: a disabled widget takes no touches and
    // shows itself disabled.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // Touches.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    // Whether a point of the world lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether no clipping above the widget hides the point, so that the
    // widget may show there (see Node::isShownThroughClippingAt).
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A touch of a child that propagates its touches: a widget that scrolls
    // would act on it; the others pass it on to their widget parent.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Hands a touch of this widget to its widget parent's interceptTouchEvent.
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // How far (in points) a finger moves from where it pressed a child
    // before a scrolling parent takes the touch as its drag.
    static constexpr float SCROLL_TAKEOVER_DISTANCE = 5.0f;
    // A scrolling parent took the current touch as a drag: the widget shows
    // normal again until the finger lifts, and the release does not click.
    void giveUpTouch();
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // Listeners: touches in both styles, clicks, and the editor's events
    // (which the widget kinds send with their own event numbers).
    void addTouchEventListener(const ccWidgetTouchCallback& callback);
    void addTouchEventListener(Ref* target, SEL_WidgetEvent selector);
    void addClickEventListener(const ccWidgetClickCallback& callback);
    void addCCSEventListener(const ccWidgetEventCallback& callback);

    // Size. A widget that ignores its content adaptation takes the size of
    // what it shows; otherwise the size set (the custom size), in points or
    // as a share of its parent's size.
    void setContentSize(const Size& size) override;
    using Node::setContentSize;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getCustomSize() const { return customSize_; }
    virtual const Size& getLayoutSize() { return getContentSize(); }
    void setSizeType(SizeType type) { sizeType_ = type; }
    SizeType getSizeType() const { return sizeType_; }
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return sizePercent_; }
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    // The node that shows the widget (the widget itself for a plain one).
    virtual Node* getVirtualRenderer() { return this; }
    void setUnifySizeEnabled(bool enabled) { unifySize_ = enabled; }
    bool isUnifySizeEnabled() const { return unifySize_; }
    void setLayoutComponentEnabled(bool enabled) { layoutComponentEnabled_ = enabled; }
    bool isLayoutComponentEnabled() const { return layoutComponentEnabled_; }

    // Position, in points or as a share of the parent's size.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return positionPercent_; }
    // The placer of the widget (not held: it lets go of the widget before
    // it goes), or null.
    void setPlacer(WidgetPlacer* placer) { placer_ = placer; }
    WidgetPlacer* getPlacer() const { return placer_; }
    const Vec2& getPosition() const override;
    using ProtectedNode::getPosition;
    void setNormalizedPosition(const Vec2& position) override;
    const Mat4& getNodeToParentTransform() const override;
    // Size and position again from the types and shares, against the
    // parent's size (its widget parent's, else its node parent's).
    virtual void updateSizeAndPosition();
    virtual void updateSizeAndPosition(const Size& parentSize);
    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;
    Vec2 getWorldPosition() const;

    // Mirroring: the scale read back stays the one set.
    virtual void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }
    using Node::setScale;
    void setScale(float scaleX, float scaleY) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    float getScale() const override;
    float getScaleX() const override;
    float getScaleY() const override;
    // Shape changes, told to the placer (the anchor too: it places the
    // widget's box about its position).
    void setAnchorPoint(const Vec2& anchor) override;
    void setRotation(float degrees) override;
    void setRotationSkewX(float degrees) override;
    void setRotationSkewY(float degrees) override;
    void setRotation3D(const Vec3& rotation) override;
    void setRotationQuat(const Quaternion& quat) override;
    void setSkewX(float degrees) override;
    void setSkewY(float degrees) override;
    void setAdditionalTransform(const Mat4* additionalTransform) override;
    using ProtectedNode::setAdditionalTransform;
    void setNodeToParentTransform(const Mat4& transform) override;

    // The placement this widget asks of the layout holding it (held).
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return layoutParameter_.get(); }

    // A new widget of the same kind with the same settings, listeners and
    // copied widget children.
    Widget* clone();
    void copyProperties(Widget* model);

    // Focus: one widget of the interface has it at a time.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused);
    bool isFocusEnabled() const { return focusEnabled_; }
    void setFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    // The widget the focus goes to from `current` in the direction (this
    // widget when it has no say).
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
    void requestFocus();
    Widget* getCurrentFocusedWidget() const { return focusedWidget_; }
    // Moves the focus with the arrow keys while on.
    static void enableDpadNavigation(bool enabled);
    // Takes the focus from one widget to the other and tells the listeners.
    void dispatchFocusEvent(Widget* losing, Widget* getting);
    virtual void onFocusChange(Widget* losing, Widget* getting);

    // What the editor's files say of the widget.
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }
    void setCallbackName(const std::string& name) { callbackName_ = name; }
    const std::string& getCallbackName() const { return callbackName_; }
    void setCallbackType(const std::string& type) { callbackType_ = type; }
    const std::string& getCallbackType() const { return callbackType_; }

    void onEnter() override;

protected:
    // The widget parent, or null when the parent is no widget.
    Widget* getWidgetParent() const;

    // What the kinds of widget change: their look per state, their
    // renderers after a size change, and what clone makes and copies.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged();
    // The widget children take their sizes and positions again against this
    // widget's size (as onSizeChanged has them do).
    virtual void updateChildrenSizeAndPosition();
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model) {}
    virtual void copyClonedWidgetChildren(Widget* model);
    // Takes the size of what the widget shows when it ignores its content
    // adaptation (a texture loaded).
    void updateContentSizeWithTextureSize(const Size& size);

    // Whether the widget shows at a point of the world: its hit test holds
    // the point and no clipping above hides it.
    bool showsAt(const Vec2& worldPoint) const;

    // The touch's steps as the listeners hear them.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Sends the editor's event to its listener.
    void dispatchCCSEvent(int event);

private:
    bool isAncestorsVisibleAndEnabled() const;
    void createTouchListener();
    void dropTouchListener();
    void applyScale();
    void tellShapeChanged() const {
        if (placer_) placer_->shapeChanged(this);
    }
    void tellPositionSet() const {
        if (placer_) placer_->positionSet(this);
    }
    Size parentSize() const;

    static Widget* focusedWidget_;
    static EventListenerKeyboard* dpadListener_;

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchGivenUp_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    WidgetEventListeners<TouchEventType> touchListeners_;
    ccWidgetClickCallback clickCallback_;
    ccWidgetEventCallback ccsCallback_;

    bool ignoreSize_ = true;
    Size customSize_;
    SizeType sizeType_ = SizeType::ABSOLUTE;
    Vec2 sizePercent_;
    PositionType positionType_ = PositionType::ABSOLUTE;
    Vec2 positionPercent_;
    bool unifySize_ = false;
    bool layoutComponentEnabled_ = false;

    bool flippedX_ = false;
    bool flippedY_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    WidgetPlacer* placer_ = nullptr;

    RefPtr<LayoutParameter> layoutParameter_;

    bool focused_ = false;
    bool focusEnabled_ = true;

    int actionTag_ = 0;
    std::string callbackName_;
    std::string callbackType_;
};

} // namespace ui
} // namespace cocos2d
