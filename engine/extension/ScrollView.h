#pragma once

#include "2d/Layer.h"
#include "actions/ActionInterval.h"
#include "renderer/ScissorClip.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

class ScrollView;

// What a scroll view tells its delegate.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window of viewSize onto a larger container: a finger drags the
// container (with deceleration, and a bounce back into its limits), the
// offset and zoom can be set or animated, and drawing is clipped to the view
// rectangle. Children added to the view go into the container; the view's
// content size is the container's. The container is the view's own drawing:
// it takes the view's camera mask, with all it holds (see Node::drawAsOwn).
// It is a child of the view: a container that the view cannot take as its
// child (one with a parent, the view itself, a node holding the view) is
// refused (logged) and changes nothing, and one that leaves the view's
// children (removed by any call) is no longer the container: the view has
// none until it is given one.
class ScrollView : public Layer, public ActionTweenDelegate {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    static ScrollView* create();
    static ScrollView* create(Size size, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;

    bool init() override;
    virtual bool initWithViewSize(Size size, Node* container = nullptr);

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset();
    void setContentOffsetInDuration(Vec2 offset, float duration);
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float duration);
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    Vec2 minContainerOffset();
    Vec2 maxContainerOffset();
    bool isNodeVisible(Node* node);

    using Node::pause;
    using Node::resume;
    // Pauses or resumes the container and everything in it.
    void pause(Ref* sender);
    void resume(Ref* sender);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    Size getViewSize() const { return viewSize_; }
    void setViewSize(Size size);
    Node* getContainer() { return container_; }
    void setContainer(Node* container);
    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    ScrollViewDelegate* getDelegate() { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    // Nothing to do here: the limits are worked out from the sizes each time.
    void updateInset() {}
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setClippingToBounds(bool clipping);
    // Clipping to its bounds, it hides what lies outside the scissor box it
    // draws through, on the window's axes around its view rectangle (see
    // ScissorClip).
    bool clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const override;
    bool clipsItsDrawing() const override { return clippingToBounds_; }
    bool hasVisibleParents() const;

    void updateTweenAction(float value, const std::string& key) override;

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    // Tells the delegate; the table view lays its cells out first.
    virtual void notifyScrolled();
    virtual void notifyZoomed();
    // The view rectangle in world coordinates.
    Rect getViewRect();
    // Whether the view shows at a point of the world: inside its view
    // rectangle, and no clipping above it hiding the point.
    bool showsAt(const Vec2& worldPoint);
    // Moves the container back within its limits.
    void relocateContainer(bool animated);
    void childListChanged(Node* child, ListChange change) override;

    Node* container_ = nullptr;
    Size viewSize_;

private:
    // Adds a container that the view accepts as its child, in place of the
    // one it had.
    void takeContainer(Node* container);
    Vec2 clampedOffset(Vec2 offset);
    void decelerate(float delta);
    void stopAnimatedScroll();
    void createTouchListener();
    void dropTouchListener();

    ScrollViewDelegate* delegate_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    Direction direction_ = Direction::BOTH;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    bool animating_ = false;
    float minScale_ = 0;
    float maxScale_ = 1e6f;
    Vec2 touchPoint_;
    Vec2 scrollDistance_;
    ScissorClip scissorClip_;
};

} // namespace extension
} // namespace cocos2d
