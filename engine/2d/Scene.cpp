/*
 * Draws a tree of nodes once for each registered camera. render takes the cameras in order of
 * depth, loads each one's projection onto the director's stack, visits the tree and has the
 * renderer draw what was queued before the next camera starts. Adding a camera just marks the
 * order stale; getCameras sorts when next asked. The default camera is set up anew when the
 * director's count of projection changes differs from the one last seen.
 */
#include "2d/Scene.h"

#include "2d/Camera.h"
#include "app/Director.h"
#include "base/RefPtr.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <algorithm>

namespace cocos2d {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithSize(const Size& size) {
    auto* scene = new Scene();
    scene->initWithSize(size);
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    defaultCamera_ = Camera::create();
    defaultCamera_->retain();
    defaultCamera_->setScene(this);
}

Scene::~Scene() {
    // setScene(nullptr) has a camera leave through removeCamera, which erases from cameras_, so
    // the loop runs over a copy.
    const std::vector<Camera*> cameras = cameras_;
    for (Camera* camera : cameras) camera->setScene(nullptr);
    defaultCamera_->release();
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    defaultCamera_->initDefault();
    projectionSeen_ = Director::getInstance()->getProjectionChanges();
    return true;
}

void Scene::onProjectionChanged(EventCustom*) {
    defaultCamera_->initDefault();
    projectionSeen_ = Director::getInstance()->getProjectionChanges();
    setCameraOrderDirty();
}

void Scene::addCamera(Camera* camera) {
    // A camera already listed is not added again, as each entry costs a pass over the tree.
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    cameras_.push_back(camera);
    setCameraOrderDirty();
}

void Scene::removeCamera(Camera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

const std::vector<Camera*>& Scene::getCameras() {
    if (cameraOrderDirty_) {
        // Stable, so cameras of equal depth keep the order they had: depths 1, 0, 1 draw as
        // second, first, third.
        std::stable_sort(cameras_.begin(), cameras_.end(),
                         [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
        cameraOrderDirty_ = false;
    }
    return cameras_;
}

void Scene::render(Renderer* renderer) {
    if (!renderer) return;
    // A projection set while the scene was not running reaches it now.
    if (projectionSeen_ != Director::getInstance()->getProjectionChanges()) onProjectionChanged(nullptr);
    // Holds the cameras for the passes: a draw that removes one cannot free it.
    std::vector<RefPtr<Camera>> cameras;
    for (Camera* camera : getCameras()) cameras.emplace_back(camera);
    bool first = true;
    for (const auto& camera : cameras) {
        renderPass(renderer, camera.get(), !first);
        first = false;
    }
    Camera::setVisitingCamera(nullptr);
}

void Scene::renderPass(Renderer* renderer, Camera* camera, bool clearDepth) {
    Director* director = Director::getInstance();
    Camera::setVisitingCamera(camera);
    // Later passes keep the colours drawn so far but drop the depth, or what an earlier camera
    // drew could hide their nodes. Without a GL context the call is skipped.
    if (clearDepth && GL::isContextAvailable()) glClear(GL_DEPTH_BUFFER_BIT);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, getPassProjection(camera));
    Node::visit(renderer, Mat4::IDENTITY, 0);
    renderer->render();
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

// Under a custom projection the default camera keeps the one loaded.
Mat4 Scene::getPassProjection(const Camera* camera) const {
    Director* director = Director::getInstance();
    if (camera == defaultCamera_ && director->getProjection() == Director::Projection::CUSTOM) {
        return director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    }
    return camera->getViewProjectionMatrix();
}

std::string Scene::getDescription() const { return "<Scene | tag = " + std::to_string(getTag()) + ">"; }

} // namespace cocos2d
