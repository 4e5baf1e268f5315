#pragma once

#include "2d/ChildList.h"
#include "2d/NodeLink.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

class Component;
class ComponentContainer;
class EventDispatcher;
class EventListener;
class GLProgram;
class GLProgramState;
class PhysicsBody;
class Renderer;
class Action;
class ActionManager;
class Scene;
class Scheduler;
class ShownDrawing;
class Touch;

// Node lifecycle actions as the script engine receives them.
enum NodeScriptAction {
    kNodeOnEnter = 0,
    kNodeOnExit = 1,
    kNodeOnEnterTransitionDidFinish = 2,
    kNodeOnExitTransitionDidStart = 3,
    kNodeOnCleanup = 4,
};

// A node of the scene graph: children kept in drawing order (see ChildList:
// local z order, then order of arrival, then the order they took their
// places in); a tag and a name; a place in its parent given by position, anchor
// point, content size, rotation, scale and skew; and a running state that
// follows the scene it is in. The script engine hears of enter, exit and
// cleanup; a script that overrides them calls back into the native ones.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // The deepest a tree may grow: addChild refuses a child that would put a
    // node further than this many levels below its root, so that the walks
    // over a tree (enter, exit, cleanup, search, drawing) never run out of
    // stack. Linked nodes (see linkNode) count one level each, as children.
    static constexpr size_t kMaxTreeDepth = 1000;
    // The deepest drawing nests: children, and the nodes that a node draws
    // as its own (a stencil, a grid's target, a render texture's sprite, a
    // transition's scenes), each count one level. Deeper nodes are not drawn
    // (logged once), so that no chain of such references runs out of stack.
    static constexpr size_t kMaxVisitDepth = 4 * kMaxTreeDepth;

    static Node* create();
    Node();
    ~Node() override;

    virtual bool init() { return true; }
    virtual std::string getDescription() const;

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // The children in drawing order; a change to the order (a child added or
    // removed, a local z order or order of arrival set) puts the list in
    // order once, the next time it is read. A walk whose calls may remove
    // children walks a copy.
    virtual Vector<Node*>& getChildren() { return children_.inOrder(); }
    virtual const Vector<Node*>& getChildren() const { return children_.inOrder(); }
    virtual ssize_t getChildrenCount() const { return static_cast<ssize_t>(children_.size()); }
    // The node's own children, whatever a subclass's getChildren() stands
    // for, walked or stepped through in order as they stand.
    const ChildList& childList() const { return children_; }
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Calls back each child whose name matches (a regular expression; a
    // leading "//" searches all descendants, "/" separates levels) until the
    // callback answers true.
    virtual void enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const;
    virtual Node* getParent() { return parent_; }
    virtual const Node* getParent() const { return parent_; }
    // The parent link is weak: a node whose parent dies has no parent. A
    // parent that the node holds (itself, or a node below it through any
    // list or link: the one loop check of addChild and the links) or that
    // would put a node deeper than kMaxTreeDepth is refused, and so is
    // another parent for a node that is some node's child or that a list of
    // another node holds (a protected child). A node is in one list at most:
    // adding one that a list holds is refused, with a log line naming the
    // call, until it is removed from there. A parent that lists the node
    // passed the check as it listed it.
    virtual void setParent(Node* parent);
    // Whether `child` may join this node now, as a child or into another
    // of its lists: it has no parent, no list holds it, and it is neither
    // this node nor holds it (through parents, lists or links) and fits in
    // the tree's depth. When not, logs why `caller` refuses it. For the
    // kinds that list a node in a list of their own as well (pages, items,
    // a container), before they change anything.
    bool acceptsChild(const Node* child, const char* caller) const;
    // A new local z order for a child, which then comes after its siblings
    // of that order (it takes a new order of arrival).
    virtual void reorderChild(Node* child, int localZOrder);
    // Puts getChildren() in order; the drawing walks need no call.
    virtual void sortAllChildren();
    // The event listeners tied to this node or to a node below it (its
    // children's, fostered ones included), in every event dispatcher: the
    // node counts them as they are tied and untied, and the tree moves the
    // count along with the node. A change about to move a node in the
    // drawing order (a parent set, a local z order or order of arrival, its
    // parent gone) has the listeners below it leave their places first, to
    // be placed again, and only when there are some; a global z order set,
    // the node's own (all of them where the node's drawing forms a group).
    size_t getListenersBelow() const { return listenersBelow_; }
    // The listeners tied to this node, whatever dispatcher holds them; the
    // dispatchers tie and untie them (a listener keeps its place here).
    const std::vector<EventListener*>& getTiedListeners() const { return tiedListeners_; }
    void tieListener(EventListener* listener);
    void untieListener(size_t place);
    // The levels above this node, kept while listeners are at or below it.
    size_t getListenedDepth() const { return listenedDepth_; }
    // Calls `visit` with this node and every node below it that has
    // listeners at or below it, each before the ones below it; nodes without
    // any are not looked at.
    void forEachListenedNode(const std::function<void(Node*)>& visit);
    // Of the nodes that name this one as their parent: where one is drawn
    // against this node's own drawing (before it when negative, after it
    // when positive, lower first): by default children of negative local z
    // before it and the others after it, the children of a list a kind
    // keeps apart (protected children) nearest to it; and whether `a` is
    // drawn before `b` (then by local z order, order of arrival and the
    // order they took their places in).
    int drawSlotOf(const Node* child) const;
    bool drawsChildBefore(const Node* a, const Node* b) const;
    // The number of the node's placing among its siblings (a later placing
    // has a higher number), the last key of their order.
    uint64_t getPlacement() const { return placement_; }
    // How this node's drawing gathers what it draws into a group of the
    // renderer's, which stands among the drawing around it at this node's
    // global z and inside which global z orders the drawing anew (see
    // ClipGroup): none; this node's own drawing and everything below it
    // (clipping, scissor, a node grid's active grid); everything below it,
    // in a pass right after its own drawing (a render texture); or its own
    // drawing and everything below it in one draw, whatever their global z
    // (a sprite batch).
    enum class DrawingGroup : uint8_t { kNone, kAround, kAfter, kBatch };
    DrawingGroup getDrawingGroup() const { return drawingGroup_; }
    // The global z at which this node's own drawing shows, as the renderer
    // queues it (NaN and -0 as 0): for a node drawn by renderers of its own,
    // the highest where they stand (see ShownDrawing); else its own.
    float getShownGlobalZ() const { return shownGlobalZ_; }
    // Where what this node draws stands among the drawing around it: a
    // clipping or grid group and a batch at their own global z (as queued),
    // a render texture's pass and any other node's drawing where it shows.
    float getStandingGlobalZ() const {
        return standsAtOwnGlobalZ(drawingGroup_) ? queuedGlobalZ(globalZOrder_) : shownGlobalZ_;
    }
    // The global z at which a draw of `globalZ` is queued: NaN and -0 as 0.
    static float queuedGlobalZ(float globalZ) { return globalZ < 0.0f || globalZ > 0.0f ? globalZ : 0.0f; }
    // Whether what a node of the group draws stands at the node's own
    // global z (a clipping or grid group, a batch).
    static bool standsAtOwnGlobalZ(DrawingGroup group) {
        return group == DrawingGroup::kAround || group == DrawingGroup::kBatch;
    }
    virtual Scene* getScene() const;
    virtual bool isRunning() const { return running_; }
    // Whether the node is to be on the stage, as the newest enter or exit
    // that reached it says (whoever made it); isRunning follows once that
    // enter's or exit's walk is through. Every change of a link settles the
    // nodes it moved against one question (see belongsOnStage): a node is
    // on the stage while it is a root of the stage (the director's running
    // scene) or a holder on the stage holds it in one of its lists (children,
    // protected children) or by a link that enters with it (a stencil, a
    // transition's scenes); a script's own onEnter or onExit puts it on or
    // off until the next change that reaches it.
    bool isOnStage() const { return onStage_; }
    // The director's part: its running scene is a root of the stage,
    // whoever else holds it. Setting or clearing the root changes no state;
    // settleStage then enters or exits the node as the question answers.
    void setStageRoot(bool root) { stageRoot_ = root; }
    void settleStage() { settle(this); }
    // Whether this node on the stage holds `node` there, through lists and
    // links that enter with their holders (a walk up from `node`, as long as
    // the tree is deep).
    bool holdsOnStage(const Node* node) const;
    // Whether the node came onto the stage with `holder` or after it, as
    // their newest entries say (or neither has been there).
    bool enteredWith(const Node* holder) const { return enteredAt_ >= holder->enteredAt_; }
    virtual void cleanup();
    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();

    // Identity and order.
    virtual int getTag() const { return tag_; }
    virtual void setTag(int tag);
    virtual std::string getName() const { return name_; }
    virtual void setName(const std::string& name);
    virtual Ref* getUserObject() { return userObject_; }
    virtual void setUserObject(Ref* object);
    virtual int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int localZOrder);
    virtual float getGlobalZOrder() const { return globalZOrder_; }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual int getOrderOfArrival() const { return orderOfArrival_; }
    virtual void setOrderOfArrival(int order);

    // Geometry.
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual const Vec2& getPosition() const;
    virtual void getPosition(float* x, float* y) const;
    virtual float getPositionX() const { return getPosition().x; }
    virtual float getPositionY() const { return getPosition().y; }
    virtual void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
    virtual void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const;
    virtual void setPositionZ(float z);
    virtual float getPositionZ() const { return positionZ_; }
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getNormalizedPosition() const { return normalizedPosition_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    virtual const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }
    virtual Rect getBoundingBox() const;
    // A hidden node draws nothing: a renderer hidden or shown moves where
    // the nodes it draws for show (see ShownDrawing).
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return visible_; }

    virtual void setRotation(float degrees);
    virtual float getRotation() const { return rotationZ_X_; }
    virtual void setRotationSkewX(float degrees);
    virtual float getRotationSkewX() const { return rotationZ_X_; }
    virtual void setRotationSkewY(float degrees);
    virtual float getRotationSkewY() const { return rotationZ_Y_; }
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const { return Vec3(rotationX_, rotationY_, rotationZ_X_); }
    virtual void setRotationQuat(const Quaternion& quat);
    virtual Quaternion getRotationQuat() const { return rotationQuat(); }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual float getScale() const { return scaleX_; }
    virtual void setScaleX(float scale);
    virtual float getScaleX() const { return scaleX_; }
    virtual void setScaleY(float scale);
    virtual float getScaleY() const { return scaleY_; }
    virtual void setScaleZ(float scale);
    virtual float getScaleZ() const { return scaleZ_; }
    virtual void setSkewX(float degrees);
    virtual float getSkewX() const { return skewX_; }
    virtual void setSkewY(float degrees);
    virtual float getSkewY() const { return skewY_; }

    // Transforms: node to parent, node to world, and their inverses.
    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    virtual void setNodeToParentTransform(const Mat4& transform);
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual Mat4 getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual void updateTransform();
    // A transform applied after the node's own (node-to-parent times it);
    // a null matrix removes it.
    virtual void setAdditionalTransform(const Mat4* additionalTransform);
    virtual void setAdditionalTransform(const AffineTransform& additionalTransform);

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;
    // Whether this node's clipping hides, at a point of the world, what it
    // draws of the nodes below it (a clipping node where its stencil does
    // not draw, a clipping layout outside its box), the node where it stands
    // in the world; a node that does not clip hides nothing. While touches
    // are handed out, judged once a point (see ClipVerdicts).
    bool clipsAwayAt(const Vec2& worldPoint) const;
    // The same verdict, the node drawn through `nodeToWorld` (also where it
    // is drawn in a clipping node's stencil, which is no child of it).
    virtual bool clipsAwayWhereDrawn(const Vec2& worldPoint, const Mat4& nodeToWorld) const { return false; }
    // Whether the node clips what it draws (its verdicts may hide a point).
    virtual bool clipsItsDrawing() const { return false; }
    // Whether no node above this one clips the point away, so that what the
    // node draws may show there.
    bool isShownThroughClippingAt(const Vec2& worldPoint) const;

    // Scheduling: the scheduler this node's callbacks run on, and pausing
    // and resuming them together.
    virtual Scheduler* getScheduler() { return scheduler_; }
    virtual const Scheduler* getScheduler() const { return scheduler_; }
    virtual void setScheduler(Scheduler* scheduler);
    virtual void pause();
    virtual void resume();
    virtual void update(float delta) {}

    // Drawing. visit walks the visible subtree: children of negative local z,
    // then this node's draw, then the other children, each under its
    // model-view (the parent's times its own) on the director's model-view
    // stack. draw adds this node's render commands; a plain node has none.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}
    // Actions: run by the node's action manager, paused while the node is
    // off stage, stopped at cleanup.
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;
    virtual ActionManager* getActionManager() { return actionManager_; }
    virtual const ActionManager* getActionManager() const { return actionManager_; }
    virtual void setActionManager(ActionManager* manager);

    // Colour and opacity. The displayed values are the node's own times its
    // parent's displayed ones / 255 when the parent cascades, else its own.
    virtual const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isOpacityModifyRGB() const { return false; }
    virtual void setOpacityModifyRGB(bool) {}

    // A cell that reads this node while it lives and null once it is gone,
    // for holders that must not keep the node alive.
    NodeLink::Cell* getLifeCell();

    // Draw this node alone, or its visible subtree, into the current target
    // (the window or a render texture) under the director's model-view.
    virtual void draw();
    virtual void visit();

    // More scheduling and the event dispatcher (the director's by default).
    bool isScheduled(const std::string& key) const;
    virtual EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    virtual void setEventDispatcher(EventDispatcher* dispatcher);

    // Script callbacks run by the native lifecycle methods before the children's.
    void setOnEnterCallback(const std::function<void()>& callback) { onEnterCallback_ = callback; }
    const std::function<void()>& getOnEnterCallback() const { return onEnterCallback_; }
    void setOnExitCallback(const std::function<void()>& callback) { onExitCallback_ = callback; }
    const std::function<void()>& getOnExitCallback() const { return onExitCallback_; }
    void setonEnterTransitionDidFinishCallback(const std::function<void()>& callback) {
        onEnterTransitionDidFinishCallback_ = callback;
    }
    const std::function<void()>& getonEnterTransitionDidFinishCallback() const {
        return onEnterTransitionDidFinishCallback_;
    }
    void setonExitTransitionDidStartCallback(const std::function<void()>& callback) {
        onExitTransitionDidStartCallback_ = callback;
    }
    const std::function<void()>& getonExitTransitionDidStartCallback() const {
        return onExitTransitionDidStartCallback_;
    }

    // Components: entered, exited and updated with the node.
    virtual bool addComponent(Component* component);
    virtual Component* getComponent(const std::string& name);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();

    // Which cameras draw the node (bit per camera flag). The nodes linked as
    // its own drawing, and the children drawn as its own (see drawAsOwn),
    // take the mask too, with their subtrees, whether or not it is applied to
    // the children.
    virtual unsigned short getCameraMask() const { return cameraMask_; }
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    // Marks a child that a kind makes or keeps for its own drawing (a menu
    // item's label or images, a control's parts): it takes this node's mask
    // now, and whenever the mask is set, and this node shows where it draws
    // (see ShownDrawing), until it leaves this node.
    void drawAsOwn(Node* child);

    // Links: nodes that this one keeps apart from its children list as part
    // of its drawing or its lifetime (protected children, a stencil, a grid's
    // target, an inner label, a render texture's or a progress timer's
    // sprite, a transition's scenes). A linked node is held until it is unlinked or this node dies
    // (released then without recursion, however long a chain of links is),
    // and counts in the tree's depth as a child does. One linked as this
    // node's own drawing (a renderer of its own: this node shows where it
    // draws, see ShownDrawing) or as a source of it (drawn as a mask, or
    // read: a stencil, a progress timer's sprite) takes this node's camera
    // mask when it is linked and whenever the mask is set. linkNode refuses,
    // with a log line naming `caller` and calling the node `what`, a node
    // that is this one or holds it (through children or links), and one that
    // would reach deeper than kMaxTreeDepth levels.
    // A node linked kWithHolder is on the stage while this node is (a
    // stencil, a transition's scenes): the kind enters and exits it with
    // itself (see passToOtherChildren); others only as their other holders
    // say.
    enum class LinkRole { kOwnDrawing, kOwnSource, kHeld };
    enum class LinkStage : uint8_t { kApart, kWithHolder };
    struct LinkSite {
        const char* caller;
        const char* what;
    };
    bool linkNode(Node* node, LinkRole role, const LinkSite& site, LinkStage stage = LinkStage::kApart);
    // Drops one link to `node`: released later (see releaseLater).
    void unlinkNode(Node* node);
    // Links `node` in place of the one `slot` names (null only unlinks that
    // one); false, and `slot` as it was, when linkNode refuses.
    template <class T>
    bool relinkNode(T*& slot, T* node, LinkRole role, const LinkSite& site, LinkStage stage = LinkStage::kApart) {
        if (node == slot) return true;
        if (node && !linkNode(node, role, site, stage)) return false;
        T* old = slot;
        slot = node;
        if (old) unlinkNode(old);
        return true;
    }
    // Releases `object` at once, or, inside a release made through here (by
    // a node's or an action's destructor), after it: the outermost runs them
    // one after the other, so that freeing a long chain takes no stack in
    // proportion to its length.
    static void releaseLater(Ref* object);
    // Lets go of what `held` holds, or of every object of `list`, the same way.
    template <class T>
    static void releaseLater(RefPtr<T>& held) {
        T* object = held.get();
        if (!object) return;
        object->retain();
        held.reset();
        releaseLater(object);
    }
    template <class T>
    static void releaseAllLater(Vector<T>& list) {
        const std::vector<T> objects(list.begin(), list.end());
        for (T object : objects) object->retain();
        list.clear();
        for (T object : objects) releaseLater(object);
    }

    // A physics body, only held: nothing simulates it yet.
    virtual PhysicsBody* getPhysicsBody() const { return physicsBody_; }
    virtual void setPhysicsBody(PhysicsBody* body);
    virtual void removeFromPhysicsWorld() {}
    virtual void updatePhysicsBodyTransform(const Mat4& parentTransform, uint32_t parentFlags, float parentScaleX,
                                            float parentScaleY) {}
    virtual void updateTransformFromPhysics(const Mat4& parentTransform, uint32_t parentFlags) {}

    // The shader program and its state (program of a state set replaces it).
    virtual GLProgram* getGLProgram() const;
    virtual void setGLProgram(GLProgram* program);
    virtual GLProgramState* getGLProgramState() const { return glProgramState_; }
    virtual void setGLProgramState(GLProgramState* state);

protected:
    // Held by every visit for its node while it draws: it refuses (logged
    // once) a node that is being drawn already, that is a node that a
    // reference made after the setters' checks draws inside itself, and one
    // nested deeper than kMaxVisitDepth. A visit that is refused draws nothing.
    class VisitGuard {
    public:
        explicit VisitGuard(Node* node);
        ~VisitGuard();
        VisitGuard(const VisitGuard&) = delete;
        VisitGuard& operator=(const VisitGuard&) = delete;
        bool entered() const { return node_ != nullptr; }

    private:
        Node* node_ = nullptr;
    };

    // What Node::visit does once its guard let it in: the children of
    // negative local z, this node's draw, then the other children, under this
    // node's model-view. Overrides call it in place of Node::visit.
    void visitSubtree(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // draw, for the walks that draw a node: when it queued commands, the
    // renderer holds the node until they have run (see Renderer). A visit
    // that queues commands of its own holds its node itself.
    void drawHeld(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Whether the camera of the scene's pass being drawn sees this node (its
    // camera mask names the camera's flag); outside a pass, and while a
    // SeenByEveryCamera lives, always. Every visit draws what is the node's
    // own only for such a camera; its children decide for themselves.
    bool isSeenByVisitingCamera() const;
    // While one lives, every camera sees the nodes drawn: for drawing that
    // shows nothing itself but serves what the pass draws (a stencil).
    class SeenByEveryCamera {
    public:
        SeenByEveryCamera() { ++everyCameraSees_; }
        ~SeenByEveryCamera() { --everyCameraSees_; }
        SeenByEveryCamera(const SeenByEveryCamera&) = delete;
        SeenByEveryCamera& operator=(const SeenByEveryCamera&) = delete;
    };
    // drawHeld, when the visiting camera sees this node.
    void drawSeen(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Tells the script engine of a lifecycle action. True when a script
    // handled it in place of the native behaviour (the script calls back into
    // the native one itself).
    bool sendScriptEvent(NodeScriptAction action);
    // Passes a lifecycle action that the native method runs on to children
    // that a subclass keeps apart from the node's own list.
    virtual void passToOtherChildren(NodeScriptAction action) {}
    // Runs the lifecycle method of the action on a node that this one holds
    // apart from its own list, as this node's walk of that action does: an
    // enter or an exit only while this node is still entering or leaving,
    // settling the node (see settle); a transition call as passTransition
    // passes it; a cleanup only where cleanups reach (see cleanupReaches).
    void runLifecycle(Node* node, NodeScriptAction action);
    // Passes this node's transition call on to a node it holds, as every
    // walk of one does: onExitTransitionDidStart when the node leaves the
    // stage with this walk (no holder on the stage that the walk has not
    // reached keeps it there, see belongsOnStage), onEnterTransitionDidFinish
    // when it came onto the stage with this node or after it; each once in
    // a walk. A call that no holder passed (the director's, a transition's,
    // a script's own) starts a walk of its own.
    void passTransition(Node* node, NodeScriptAction action);
    // A node that this one holds (a child of one of its lists, a node drawn
    // as its own) joins it: when this node runs, or its enter walk has
    // reached its children, the node is settled (entering, then
    // onEnterTransitionDidFinish while it stays).
    void enterJoined(Node* node);
    // A node that this one held leaves it (out of the list or the link
    // already, or about to leave `leaving`, the list that still holds it):
    // when the node is on the stage and no other holder keeps it there,
    // onExitTransitionDidStart, then onExit, unless that call took the node
    // off, brought it back itself or had a node that is on the stage by then
    // take it in.
    void exitLeaving(Node* node, const ChildList* leaving = nullptr);
    // Enters or exits `node` when it is not where the question of
    // isOnStage (belongsOnStage) puts it now. Every enter and exit that a
    // change of a link makes passes here or through exitLeaving, which asks
    // the same question leaving out the list that lets the node go.
    static void settle(Node* node);
    // Whether a holder (or the director) keeps `node` on the stage, leaving
    // out the list `leaving`: a removal's cleanup passes such a node over,
    // which runs on there.
    static bool keptOnStage(const Node* node, const ChildList* leaving = nullptr) {
        return node->belongsOnStage(leaving);
    }
    // Whether a cleanup made by this node (its own, or one passed on by
    // its walk) reaches `node`: not from a node off the stage to one that a
    // holder keeps on it.
    bool cleanupReaches(const Node* node) const { return onStage_ || !keptOnStage(node); }
    // A child that one of this node's lists holds takes a new local z
    // order (its setLocalZOrder): a child of the node's own list as
    // reorderChild does; a kind that keeps other lists reorders theirs.
    virtual void reorderListedChild(Node* child, int localZOrder);
    // Gives a listed child a local z order and order of arrival, and its
    // place among the others of its list as the newest placed there.
    void relistChild(Node* child, int localZOrder, int orderOfArrival);
    // One of this node's lists changed: `child` joined it, left it or took
    // another place in it. Kinds that number their children in drawing
    // order (the batch nodes, a sprite in a batch) follow here.
    enum class ListChange { kJoined, kLeft, kMoved };
    virtual void childListChanged(Node* child, ListChange change) {}
    // Whether no list holds `node` (as a child or a protected child); when
    // one does, logs that `caller` refuses it.
    static bool isUnlisted(const Node* node, const char* caller);
    // For a kind that draws all its children after its own drawing.
    void drawChildrenAfterItself() { childrenAfterItself_ = true; }
    // For a kind that draws the children of one slot in an order of its
    // own (a list view's container: its items in list order, then its other
    // children): drawsChildBefore asks drawsOwnChildBefore for two children
    // of one slot, and the drawing walks of the kind go by it too. Whatever
    // changes that order (a child joining it or leaving it other than by
    // the child list, whose changes move the listeners themselves) has the
    // child's listeners leave their places first (childWillMove).
    void drawChildrenInOwnOrder() { ownChildOrder_ = true; }
    virtual bool drawsOwnChildBefore(const Node* a, const Node* b) const { return drawsInSiblingOrder(a, b); }
    // Siblings' own order: local z order, order of arrival, then the order
    // they took their places in.
    static bool drawsInSiblingOrder(const Node* a, const Node* b);
    static void childWillMove(Node* child) { child->listenersWillMove(); }
    // For a kind whose drawing forms a group (see getDrawingGroup); the
    // listeners at or below the node leave their places first.
    void setDrawingGroup(DrawingGroup group);

private:
    struct Link {
        Node* node;
        LinkRole role;
        LinkStage stage;
    };
    // Whether a node may go below this one (as a child or a link): it fits,
    // or it holds this node (a cycle), or its subtree would reach too deep.
    enum class Placement { kFits, kCycle, kTooDeep };
    Placement placementOf(const Node* node) const;
    // Up: the parent, the owner of the list that holds the node (the
    // parent, unless the node named no parent since) and the link holders;
    // down: the children and the linked nodes; up the stage: the holders
    // that hold the node on the stage while they are (see belongsOnStage).
    enum class Direction { kUp, kDown, kStageUp };
    // The levels from `node` on, 1 for a node with no neighbours that way,
    // counted no further than limit + 1; 0 when `stop` is among them.
    static size_t levelsFrom(const Node* node, const Node* stop, size_t limit, Direction direction);
    static size_t layersFrom(const Node* node, const Node* stop, size_t limit, Direction direction);
    // The one neighbour that way (null for none); `branches` set when there
    // are more.
    const Node* soleNeighbour(Direction direction, bool& branches) const;
    void appendNeighbours(std::vector<const Node*>& nodes, Direction direction) const;
    template <class Visit>
    void forEachNeighbour(Direction direction, Visit visit) const;
    // Takes this node out of the link holders of `node`.
    void dropHolder(Node* node) const;
    bool isListedChildOf(const Node* parent) const;
    // Names `parent` (null for none) with what moves with the parent link:
    // the foster list, the listeners counted above, the shown drawing.
    void moveParentLink(Node* parent);
    void leaveFosterParent();
    // This node's parent is dying: it stands alone from now on.
    void loseParent();
    void releaseServices();
    void scheduleComponents();
    // This node, with what is below it, is about to move in the drawing order.
    void listenersWillMove();
    void countListenersBelow(ptrdiff_t change);
    // The listeners at or below this node leave the counts of `from` and the
    // nodes above it and join those of `to` and the nodes above it.
    void moveListenersBelow(Node* from, Node* to);
    // A node naming this one as its parent has listeners at or below it now,
    // or no longer.
    void listenedChildChanged(Node* child, bool listened);
    // The depths of this node and the listened nodes below it, after it moved.
    void refreshListenedDepths();
    // The enter and exit walks. A holder that enters or takes off a node
    // it holds marks the node first (on the stage or not) and counts the
    // call as under way; the node's own walk then follows the mark as it
    // stands when the walk begins and after every call out of it, so that a
    // call that changed the tree meanwhile (took the node off, brought it
    // back) leaves the node's state to the newer walk. A call nobody marked
    // (a script's own call) marks the node itself.
    static void markedStageCall(Node* node, bool entering);
    // The one question of isOnStage, from this node's root and holders as
    // they stand (a step over each, no walk): a root of the stage, listed by
    // a holder on the stage (in a list other than `leaving`), or linked with
    // a holder on it by a link that enters with it. A holder that heard the
    // walk of onExitTransitionDidStart `exitWalk` (non-zero) counts as gone.
    bool belongsOnStage(const ChildList* leaving = nullptr, uint64_t exitWalk = 0) const;
    // The walk of a transition call that the node heard last, and the calls
    // of that kind that a holder passed to it under way.
    struct TransitionWalk {
        uint64_t walk = 0;
        unsigned passed = 0;
    };
    TransitionWalk& transitionWalk(NodeScriptAction action);
    // A transition call reaches the node: one no holder passed starts a walk.
    void hearTransition(NodeScriptAction action);
    bool takesStageCall(bool entering);
    void turnOnStage(bool on);
    void walkChildren(bool entering);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();
    const Quaternion& rotationQuat() const;
    void updateRotationQuat() const;
    Mat4 computeNodeToParent() const;

    // What the actions change every frame sits together with the dirty flag
    // and the parent, in the object's first cache line.
    mutable Vec2 position_;
    float rotationZ_X_ = 0.0f;
    float rotationZ_Y_ = 0.0f;
    mutable bool transformDirty_ = true;
    bool usingNormalizedPosition_ = false;
    mutable bool rotationQuatStale_ = false;
    // Beside the parent link: the comparisons of listeners read them all.
    DrawingGroup drawingGroup_ = DrawingGroup::kNone;
    float shownGlobalZ_ = 0.0f;
    Node* parent_ = nullptr;
    ChildList children_{this};
    // The list that holds this node (its parent's children, or a list a
    // kind keeps apart), its place there and the number of its placing.
    friend ChildList;
    ChildList* listedIn_ = nullptr;
    ChildList::Place place_{};
    uint64_t placement_ = 0;
    // Where its renderers stand and the nodes it draws for (see
    // ShownDrawing): made when it first has either.
    friend ShownDrawing;
    std::unique_ptr<ShownDrawing> shownDrawing_;
    // Nodes that name this one as their parent without being its children
    // (through setParent, and a protected node's protected children); they
    // lose their parent when this node dies. A fostered node keeps its place
    // among them.
    std::vector<Node*> fosterChildren_;
    bool fostered_ = false;
    size_t fosterPlace_ = 0;
    // The nodes this one links (held), and the nodes that link this one,
    // each with the place of its link among the holder's.
    struct Holder {
        Node* node;
        size_t place;
    };
    std::vector<Link> links_;
    std::vector<Holder> linkHolders_;
    // Whether the node that `holder` names enters it with itself.
    static bool entersWith(const Holder& holder);
    int tag_ = INVALID_TAG;
    std::string name_;
    Ref* userObject_ = nullptr;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    int orderOfArrival_ = 0;
    bool running_ = false;
    // Whether the node is meant to be on the stage, as the newest enter or
    // exit that reached it says; whether its enter callback was heard (and
    // its exit callback not yet: a call no holder marked, such as a script's
    // own onEnter or onExit, hears its callback every time, as it always
    // did), its components entered, and the children it is given enter at
    // once (it runs, or its enter walk reached them).
    bool onStage_ = false;
    bool enterCallbackHeard_ = false;
    bool componentsEntered_ = false;
    bool entersJoined_ = false;
    // A root of the stage (see setStageRoot).
    bool stageRoot_ = false;
    // When the node last came onto the stage (a stamp that grows with every
    // entry and every walk of a transition call), and the walks of its
    // transition calls.
    uint64_t enteredAt_ = 0;
    TransitionWalk exitStartWalk_;
    TransitionWalk enterFinishWalk_;
    // Enters and exits of this node under way that its holder marked, and
    // how often the mark turned.
    unsigned markedStageCalls_ = 0;
    unsigned stageTurns_ = 0;
    bool visible_ = true;
    bool visiting_ = false;
    // Set by the parent's drawAsOwn; cleared when the parent changes.
    bool drawnAsOwnByParent_ = false;
    static int everyCameraSees_;
    bool childrenAfterItself_ = false;
    bool ownChildOrder_ = false;
    size_t listenersBelow_ = 0;
    std::vector<EventListener*> tiedListeners_;
    // The nodes naming this one as their parent that have listeners at or
    // below them, and this node's place among its parent's.
    std::vector<Node*> listenedChildren_;
    size_t listenedPlace_ = 0;
    size_t listenedDepth_ = 0;

    float positionZ_ = 0.0f;
    Vec2 normalizedPosition_;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    mutable Quaternion rotationQuat_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float scaleZ_ = 1.0f;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;

    mutable Mat4 transform_;

    Scheduler* scheduler_ = nullptr;

    void refreshDisplayedColor();
    void refreshDisplayedOpacity();

    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;
    std::function<void()> onEnterTransitionDidFinishCallback_;
    std::function<void()> onExitTransitionDidStartCallback_;
    ComponentContainer* components_ = nullptr;
    unsigned short cameraMask_ = 1;
    PhysicsBody* physicsBody_ = nullptr;
    GLProgramState* glProgramState_ = nullptr;
    Mat4 additionalTransform_;
    bool additionalTransformSet_ = false;

    Color3B color_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;
    NodeLink::Cell* lifeCell_ = nullptr;
};

} // namespace cocos2d
