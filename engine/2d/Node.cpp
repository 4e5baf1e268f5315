#include "2d/Node.h"

#include "2d/Scene.h"
#include "app/Director.h"
#include "2d/Component.h"
#include "2d/ComponentContainer.h"
#include "events/EventDispatcher.h"
#include "physics/PhysicsBody.h"
#include "renderer/GLProgramState.h"
#include "base/Scheduler.h"
#include "events/Touch.h"
#include "script/ScriptEvents.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace cocos2d {

namespace {

int nextOrderOfArrival = 1;

float radians(float degrees) { return degrees * static_cast<float>(M_PI) / 180.0f; }

AffineTransform affineOf(const Mat4& m) {
    AffineTransform t;
    GLToCGAffine(m.m, &t);
    return t;
}

Vec2 applied(const Mat4& m, const Vec2& point) {
    const Vec3 result = m.transformPoint(Vec3(point.x, point.y, 0.0f));
    return Vec2(result.x, result.y);
}

bool nameMatches(const std::string& pattern, const std::string& name) {
    try {
        return std::regex_match(name, std::regex(pattern));
    } catch (const std::regex_error&) {
        return pattern == name;
    }
}

std::vector<std::string> splitLevels(const std::string& path) {
    std::vector<std::string> levels;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        levels.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return levels;
}

} // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() {
    scheduler_ = Director::getInstance()->getScheduler();
    scheduler_->retain();
    eventDispatcher_ = Director::getInstance()->getEventDispatcher();
    if (eventDispatcher_) eventDispatcher_->retain();
}

Node::~Node() {
    for (Node* child : children_) child->parent_ = nullptr;
    children_.clear();
    if (userObject_) userObject_->release();
    scheduler_->unscheduleAllForTarget(this);
    releaseServices();
    scheduler_->release();
}

std::string Node::getDescription() const { return "<Node | Tag = " + std::to_string(tag_) + ">"; }

// ---- tree ----

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.pushBack(child);
    child->setParent(this);
    sortAllChildren();
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->parent_) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->parent_) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    children_.eraseObject(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && children_.contains(child)) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const Vector<Node*> leaving = children_;
    for (Node* child : leaving) detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

bool Node::matchChildren(const std::vector<std::string>& levels, size_t level, bool anyDepth,
                         const std::function<bool(Node*)>& callback) const {
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (nameMatches(levels[level], child->name_)) {
            const bool last = level + 1 == levels.size();
            if (last ? callback(child) : child->matchChildren(levels, level + 1, false, callback)) return true;
        }
        if (anyDepth && child->matchChildren(levels, level, true, callback)) return true;
    }
    return false;
}

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const {
    if (name.empty() || !callback) return;
    const bool anyDepth = name.compare(0, 2, "//") == 0;
    const std::vector<std::string> levels = splitLevels(anyDepth ? name.substr(2) : name);
    matchChildren(levels, 0, anyDepth, callback);
}

void Node::setParent(Node* parent) {
    parent_ = parent;
    markTransformDirty();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || !children_.contains(child)) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    sortAllChildren();
}

void Node::setLocalZOrder(int localZOrder) {
    localZOrder_ = localZOrder;
    if (parent_) parent_->reorderChild(this, localZOrder);
}

void Node::sortAllChildren() {
    std::vector<Node*> ordered(children_.begin(), children_.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    Vector<Node*> sorted(ordered.size());
    for (Node* child : ordered) sorted.pushBack(child);
    children_.swap(sorted);
}

Scene* Node::getScene() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

// ---- lifecycle ----

bool Node::sendScriptEvent(NodeScriptAction action) { return sendActionEventToScript(kNodeEvent, this, action); }

void Node::onEnter() {
    if (sendScriptEvent(kNodeOnEnter)) return;
    if (onEnterCallback_) onEnterCallback_();
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onEnter();
    passToOtherChildren(kNodeOnEnter);
    resume();
    running_ = true;
    if (components_) components_->onEnter();
    scheduler_->resumeTarget(components_);
}

void Node::onEnterTransitionDidFinish() {
    if (sendScriptEvent(kNodeOnEnterTransitionDidFinish)) return;
    if (onEnterTransitionDidFinishCallback_) onEnterTransitionDidFinishCallback_();
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onEnterTransitionDidFinish();
    passToOtherChildren(kNodeOnEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    if (sendScriptEvent(kNodeOnExitTransitionDidStart)) return;
    if (onExitTransitionDidStartCallback_) onExitTransitionDidStartCallback_();
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onExitTransitionDidStart();
    passToOtherChildren(kNodeOnExitTransitionDidStart);
}

void Node::onExit() {
    if (sendScriptEvent(kNodeOnExit)) return;
    if (onExitCallback_) onExitCallback_();
    pause();
    scheduler_->pauseTarget(components_);
    if (components_) components_->onExit();
    running_ = false;
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->onExit();
    passToOtherChildren(kNodeOnExit);
}

void Node::cleanup() {
    scheduler_->unscheduleAllForTarget(this);
    sendScriptEvent(kNodeOnCleanup);
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
    passToOtherChildren(kNodeOnCleanup);
}

void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler_->unscheduleAllForTarget(this);
    if (components_) scheduler_->unscheduleAllForTarget(components_);
    scheduler->retain();
    scheduler_->release();
    scheduler_ = scheduler;
    if (components_) scheduleComponents();
}

void Node::pause() { scheduler_->pauseTarget(this); }

void Node::resume() { scheduler_->resumeTarget(this); }

// ---- geometry ----

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& position) {
    position_ = position;
    usingNormalizedPosition_ = false;
    markTransformDirty();
}

const Vec2& Node::getPosition() const {
    if (usingNormalizedPosition_ && parent_) {
        const Size& size = parent_->getContentSize();
        position_ = Vec2(normalizedPosition_.x * size.width, normalizedPosition_.y * size.height);
    }
    return position_;
}

void Node::getPosition(float* x, float* y) const {
    const Vec2& position = getPosition();
    if (x) *x = position.x;
    if (y) *y = position.y;
}

void Node::setPosition3D(const Vec3& position) {
    setPosition(Vec2(position.x, position.y));
    setPositionZ(position.z);
}

Vec3 Node::getPosition3D() const {
    const Vec2& position = getPosition();
    return Vec3(position.x, position.y, positionZ_);
}

void Node::setPositionZ(float z) {
    positionZ_ = z;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& position) {
    normalizedPosition_ = position;
    usingNormalizedPosition_ = true;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return RectApplyAffineTransform(Rect(0, 0, contentSize_.width, contentSize_.height),
                                    getNodeToParentAffineTransform());
}

void Node::setRotation(float degrees) {
    rotationZ_X_ = rotationZ_Y_ = degrees;
    updateRotationQuat();
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    rotationZ_X_ = degrees;
    updateRotationQuat();
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    rotationZ_Y_ = degrees;
    updateRotationQuat();
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& rotation) {
    rotationX_ = rotation.x;
    rotationY_ = rotation.y;
    rotationZ_X_ = rotationZ_Y_ = rotation.z;
    updateRotationQuat();
    markTransformDirty();
}

void Node::updateRotationQuat() {
    // Rotations in degrees, clockwise about z as the scene graph turns.
    const float halfX = radians(rotationX_) / 2.0f, halfY = radians(rotationY_) / 2.0f;
    const float halfZ = -radians(rotationZ_X_) / 2.0f;
    const float cx = std::cos(halfX), sx = std::sin(halfX), cy = std::cos(halfY), sy = std::sin(halfY);
    const float cz = std::cos(halfZ), sz = std::sin(halfZ);
    rotationQuat_ = Quaternion(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                               cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz);
}

void Node::setRotationQuat(const Quaternion& quat) {
    rotationQuat_ = quat;
    const float x = quat.x, y = quat.y, z = quat.z, w = quat.w;
    rotationX_ = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)) * 180.0f / static_cast<float>(M_PI);
    const float sinY = std::fmax(-1.0f, std::fmin(1.0f, 2.0f * (w * y - z * x)));
    rotationY_ = std::asin(sinY) * 180.0f / static_cast<float>(M_PI);
    rotationZ_X_ = rotationZ_Y_ =
        -std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f / static_cast<float>(M_PI);
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleZ_ = scale;
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleZ(float scale) {
    scaleZ_ = scale;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// ---- transforms ----

// Position, then rotation and scale about the anchor point, then skew:
// parent = T(position) * R * S * K * T(-anchor), where a node that ignores
// its anchor point for its position keeps its corner at the position.
Mat4 Node::computeNodeToParent() const {
    const Vec2& position = getPosition();
    Vec2 origin = position;
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;

    Mat4 rotationScale;
    if (rotationX_ != 0.0f || rotationY_ != 0.0f) {
        rotationScale = Mat4::createRotation(rotationQuat_) * Mat4::createScale(scaleX_, scaleY_, scaleZ_);
    } else {
        const float cx = std::cos(-radians(rotationZ_X_)), sx = std::sin(-radians(rotationZ_X_));
        const float cy = std::cos(-radians(rotationZ_Y_)), sy = std::sin(-radians(rotationZ_Y_));
        rotationScale.m[0] = cy * scaleX_;
        rotationScale.m[1] = sy * scaleX_;
        rotationScale.m[4] = -sx * scaleY_;
        rotationScale.m[5] = cx * scaleY_;
        rotationScale.m[10] = scaleZ_;
    }
    Mat4 skew;
    skew.m[1] = std::tan(radians(skewY_));
    skew.m[4] = std::tan(radians(skewX_));
    return Mat4::createTranslation(origin.x, origin.y, positionZ_) * rotationScale * skew *
           Mat4::createTranslation(-anchorPointInPoints_.x, -anchorPointInPoints_.y, 0.0f);
}

const Mat4& Node::getNodeToParentTransform() const {
    if (transformDirty_ || usingNormalizedPosition_) {
        transform_ = computeNodeToParent();
        if (additionalTransformSet_) transform_ = transform_ * additionalTransform_;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return affineOf(getNodeToParentTransform()); }

void Node::setNodeToParentTransform(const Mat4& transform) {
    transform_ = transform;
    transformDirty_ = false;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getNodeToWorldAffineTransform() const { return affineOf(getNodeToWorldTransform()); }

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

AffineTransform Node::getParentToNodeAffineTransform() const { return affineOf(getParentToNodeTransform()); }

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getWorldToNodeAffineTransform() const { return affineOf(getWorldToNodeTransform()); }

void Node::updateTransform() {
    getNodeToParentTransform();
    const Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->updateTransform();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return applied(getWorldToNodeTransform(), worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return applied(getNodeToWorldTransform(), nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    sortAllChildren();
    // Holds the children for the walk: a draw that changes the tree cannot
    // pull a node from under it.
    const Vector<Node*> children(children_);
    size_t next = 0;
    for (; next < children.size() && children.at(next)->getLocalZOrder() < 0; ++next) {
        children.at(next)->visit(renderer, modelView, parentFlags);
    }
    draw(renderer, modelView, parentFlags);
    for (; next < children.size(); ++next) children.at(next)->visit(renderer, modelView, parentFlags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- services: drawing alone, dispatcher, components, camera, physics, shaders ----

void Node::draw() {
    Director* director = Director::getInstance();
    draw(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
}

void Node::visit() {
    Director* director = Director::getInstance();
    visit(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
}

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, const_cast<Node*>(this)); }

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == eventDispatcher_) return;
    dispatcher->retain();
    if (eventDispatcher_) eventDispatcher_->release();
    eventDispatcher_ = dispatcher;
}

bool Node::addComponent(Component* component) {
    if (!components_) {
        components_ = new ComponentContainer(this);
        scheduleComponents();
    }
    return components_->add(component);
}

// The components update on every frame of the node's scheduler while it runs.
void Node::scheduleComponents() {
    ComponentContainer* components = components_;
    scheduler_->schedulePerFrame([components](float delta) { components->visit(delta); }, components, 0, !running_);
}

Component* Node::getComponent(const std::string& name) { return components_ ? components_->get(name) : nullptr; }

bool Node::removeComponent(const std::string& name) { return components_ && components_->remove(name); }

bool Node::removeComponent(Component* component) { return components_ && components_->remove(component); }

void Node::removeAllComponents() {
    if (components_) components_->removeAll();
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    cameraMask_ = mask;
    if (!applyChildren) return;
    for (Node* child : children_) child->setCameraMask(mask, true);
}

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body) body->retain();
    if (physicsBody_) physicsBody_->release();
    physicsBody_ = body;
}

GLProgram* Node::getGLProgram() const { return glProgramState_ ? glProgramState_->getGLProgram() : nullptr; }

void Node::setGLProgram(GLProgram* program) {
    if (program) setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state) state->retain();
    if (glProgramState_) glProgramState_->release();
    glProgramState_ = state;
}

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    additionalTransformSet_ = additionalTransform != nullptr;
    if (additionalTransform) additionalTransform_ = *additionalTransform;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& additionalTransform) {
    Mat4 matrix;
    CGAffineToGL(additionalTransform, matrix.m);
    setAdditionalTransform(&matrix);
}

void Node::releaseServices() {
    if (components_) {
        scheduler_->unscheduleAllForTarget(components_);
        delete components_;
        components_ = nullptr;
    }
    setPhysicsBody(nullptr);
    setGLProgramState(nullptr);
    if (eventDispatcher_) eventDispatcher_->release();
    eventDispatcher_ = nullptr;
}

} // namespace cocos2d
