#include "app/Director.h"

#include "2d/AnimationCache.h"
#include "2d/ClipVerdicts.h"
#include "2d/Scene.h"
#include "2d/TransitionScene.h"
#include "actions/ActionManager.h"
#include "2d/SpriteFrameCache.h"
#include "app/Application.h"
#include "app/GLView.h"
#include "app/ServiceUpdates.h"
#include "base/AutoreleasePool.h"
#include "base/Console.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramStateCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/PassTarget.h"
#include "renderer/Renderer.h"
#include "resources/TextureCache.h"
#include "script/ScriptSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cocos2d {

namespace {

Director* sharedDirector = nullptr;

// ENGINE_FRAME_STEP=S: every frame advances time by exactly S seconds.
double frameStepFromEnvironment() {
    const char* text = std::getenv("ENGINE_FRAME_STEP");
    if (!text || !*text) return 0.0;
    char* end = nullptr;
    const double step = std::strtod(text, &end);
    return (end && *end == '\0' && step > 0.0 && std::isfinite(step)) ? step : 0.0;
}

// ENGINE_REPORT_FIRST_FRAME=1: a line says when the first frame is drawn
// (for the start-up benchmark).
bool firstFrameReportFromEnvironment() {
    const char* text = std::getenv("ENGINE_REPORT_FIRST_FRAME");
    return text && std::strcmp(text, "1") == 0;
}

constexpr int stackCount = 3;

} // namespace

Director* Director::getInstance() {
    if (!sharedDirector) {
        sharedDirector = new Director();
    }
    return sharedDirector;
}

void Director::destroyInstance() {
    Director* dying = sharedDirector;
    if (dying) {
        dying->reset();
        dying->release();
    }
    sharedDirector = nullptr;
}

Director::Director()
    : scheduler_(new Scheduler()), eventDispatcher_(new EventDispatcher()), actionManager_(new ActionManager()),
      renderer_(new Renderer()), frameStep_(frameStepFromEnvironment()),
      reportFirstFrame_(firstFrameReportFromEnvironment()) {
    resetMatrixStack();
    scheduleActionManager();
    MainThreadQueue::follow(scheduler_);
}

Director::~Director() {
    delete renderer_;
    if (openGLView_) openGLView_->release();
    eventDispatcher_->release();
    scheduler_->unscheduleUpdate(actionManager_);
    actionManager_->release();
    MainThreadQueue::follow(nullptr);
    ServiceUpdates::move(scheduler_, nullptr);
    scheduler_->release();
}

void Director::setOpenGLView(GLView* view) {
    if (view == openGLView_) return;
    // The new one is in place before the old one goes (its release may reach
    // back into the director).
    if (view) view->retain();
    GLView* old = std::exchange(openGLView_, view);
    if (old) old->release();
    nextDeltaTimeZero_ = true;
    if (view) setGLDefaultValues();
}

// The longest frame interval: the frame loop's clock adds it to the time of
// the next frame, so it stays far within what that clock holds.
constexpr double maxAnimationInterval = 86400.0;

// A positive, finite interval, held at the longest; anything else is ignored.
void Director::setAnimationInterval(double interval) {
    if (!(interval > 0.0) || !std::isfinite(interval)) return;
    animationInterval_ = std::min(interval, maxAnimationInterval);
    if (Application* app = Application::getInstance()) app->setAnimationInterval(animationInterval_);
}

void Director::startAnimation() {
    invalid_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler_->unscheduleUpdate(actionManager_);
    scheduler->retain();
    Scheduler* old = std::exchange(scheduler_, scheduler);
    // What other threads hand over, and the engine services' per-frame
    // calls, follow the director's scheduler.
    MainThreadQueue::follow(scheduler_);
    ServiceUpdates::move(old, scheduler_);
    old->release();
    scheduleActionManager();
}

void Director::scheduleActionManager() {
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false);
}

void Director::setActionManager(ActionManager* manager) {
    if (!manager || manager == actionManager_) return;
    scheduler_->unscheduleUpdate(actionManager_);
    manager->retain();
    std::exchange(actionManager_, manager)->release();
    scheduleActionManager();
}

void Director::setEventDispatcher(EventDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == eventDispatcher_) return;
    dispatcher->retain();
    std::exchange(eventDispatcher_, dispatcher)->release();
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) return;
    if (node) node->retain();
    if (notificationNode_) notificationNode_->release();
    notificationNode_ = node;
}

// ---- scenes ----

namespace {

// A transition that was never given an in-scene changes no scene.
bool isRunnable(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    return scene && (!transition || transition->getInScene());
}

} // namespace

void Director::runWithScene(Scene* scene) {
    if (!isRunnable(scene) || runningScene_ || nextScene_) return;
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!isRunnable(scene)) return;
    settleRunningTransition();
    sendCleanupToScene_ = false;
    scenesStack_.pushBack(scene);
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!isRunnable(scene)) return;
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    settleRunningTransition();
    if (nextScene_ && nextScene_ != runningScene_ && nextScene_ != sceneAfterTransitions()) {
        // A scene that was asked for but never ran goes without entering.
        letGo(nextScene_);
    }
    sendCleanupToScene_ = true;
    scenesStack_.replace(scenesStack_.size() - 1, scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (scenesStack_.empty()) return;
    settleRunningTransition();
    scenesStack_.popBack();
    if (scenesStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = scenesStack_.back();
}

void Director::popToSceneStackLevel(int level) {
    if (level == 0) {
        end();
        return;
    }
    if (level < 0 || static_cast<size_t>(level) >= scenesStack_.size()) return;
    settleRunningTransition();
    while (scenesStack_.size() > static_cast<size_t>(level)) {
        Scene* top = scenesStack_.back();
        if (top != runningScene_ && top != sceneAfterTransitions()) letGo(top);
        scenesStack_.popBack();
    }
    nextScene_ = scenesStack_.back();
    sendCleanupToScene_ = true;
}

Scene* Director::sceneAfterTransitions() const {
    Scene* scene = runningScene_;
    while (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        if (!transition->getInScene()) break;
        scene = transition->getInScene();
    }
    return scene;
}

// The running transition's place on the stack goes to the scene it hands
// over, so that later changes pop back to that scene, never to the
// transition.
void Director::settleRunningTransition() {
    if (!dynamic_cast<TransitionScene*>(runningScene_)) return;
    if (scenesStack_.empty() || scenesStack_.back() != runningScene_) return;
    scenesStack_.replace(scenesStack_.size() - 1, sceneAfterTransitions());
}

void Director::letGo(Scene* scene) {
    const RefPtr<Scene> keep(scene);
    scene->settleStage();
    if (!scene->isOnStage()) scene->cleanup();
}

// Finishes the running transition (and any it brings in) at once: its
// in-scene, entered already, becomes the running scene, a root of the stage
// before the transition leaves.
void Director::endRunningTransitions() {
    while (auto* transition = dynamic_cast<TransitionScene*>(runningScene_)) {
        Scene* in = transition->getInScene();
        if (!in) return;
        const RefPtr<Scene> keepIn(in);
        transition->finishInPlace();
        in->setStageRoot(true);
        transition->onExitTransitionDidStart();
        transition->setStageRoot(false);
        transition->settleStage();
        if (!scenesStack_.contains(transition) && !transition->isOnStage()) transition->cleanup();
        in->retain();
        transition->release();
        runningScene_ = in;
        in->settleStage();
    }
}

// A transition that starts takes the running scene as its out-scene and
// leaves and enters the two scenes itself; one that runs when the change
// comes ends first, handing its in-scene over as the running scene. A scene
// that the transition cannot hold leaves at once, as without a transition.
void Director::setNextScene() {
    const RefPtr<Scene> held(std::exchange(nextScene_, nullptr));
    Scene* next = held.get();
    if (next == runningScene_) return;
    endRunningTransitions();
    if (next == runningScene_) return;
    auto* arriving = dynamic_cast<TransitionScene*>(next);
    const bool handedOver = arriving && arriving->setOutScene(runningScene_, sendCleanupToScene_);
    const RefPtr<Scene> old(runningScene_);
    // The next scene is a root of the stage before the old one leaves, so
    // that a node below both stays. An old scene that the next one holds on
    // the stage (a transition's out-scene, or one below the next scene)
    // stays there: the next scene enters first.
    const bool oldStays = old && (handedOver || next->holdsOnStage(old.get()));
    next->setStageRoot(true);
    if (old && !oldStays) {
        old->onExitTransitionDidStart();
        old->setStageRoot(false);
        old->settleStage();
        // A scene still on the stack (under a pushed one) keeps its state.
        if (sendCleanupToScene_ && !scenesStack_.contains(old.get()) && !old->isOnStage()) old->cleanup();
    }
    if (old) old->release();
    next->retain();
    runningScene_ = next;
    // One that a holder brought onto the stage before heard that its enter
    // finished then.
    const bool arrives = !next->isOnStage();
    next->settleStage();
    if (oldStays) {
        old->setStageRoot(false);
        old->settleStage();
    }
    if (runningScene_ == next && arrives) next->onEnterTransitionDidFinish();
}

// ---- frames ----

void Director::mainLoop() {
    if (inFrame_) return;
    if (purgeInNextLoop_) {
        purgeInNextLoop_ = false;
        purgeDirector();
    } else if (restartInNextLoop_) {
        restartInNextLoop_ = false;
        restartDirector();
    } else if (!invalid_) {
        drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
    } else {
        renderer_->clean(); // no frame is drawn while the animation is stopped
    }
}

void Director::calculateDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    if (frameStep_ > 0.0) {
        deltaTime_ = static_cast<float>(frameStep_);
        nextDeltaTimeZero_ = false;
    } else if (nextDeltaTimeZero_) {
        deltaTime_ = 0.0f;
        nextDeltaTimeZero_ = false;
    } else {
        deltaTime_ = std::chrono::duration<float>(now - lastUpdate_).count();
        if (deltaTime_ < 0.0f) deltaTime_ = 0.0f;
    }
    lastUpdate_ = now;
    totalTime_ += deltaTime_;
    secondsPerFrame_ = deltaTime_;
    frameRate_ = deltaTime_ > 0.0f ? 1.0f / deltaTime_ : 0.0f;
}

void Director::drawScene() {
    if (inFrame_) return;
    inFrame_ = true;
    if (nextScene_) setNextScene();
    calculateDeltaTime();
    if (!paused_) scheduler_->update(deltaTime_);
    if (GL::isContextAvailable()) {
        glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    visitScenes();
    // What was queued in a frame that rendered nothing (no scene runs yet)
    // goes with it, and with it what the queued draws hold.
    renderer_->clean();
    PassTarget::frameEnded();
    finishFrame();
    ++totalFrames_;
    inFrame_ = false;
}

void Director::visitScenes() {
    pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    const Mat4 identity;
    visitingScenes_ = true;
    if (runningScene_) runningScene_->render(renderer_);
    // The notification node draws over the scene under the director's projection.
    if (notificationNode_) {
        notificationNode_->visit(renderer_, identity, 0);
        renderer_->render();
    }
    visitingScenes_ = false;
    popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Director::finishFrame() {
    if (!openGLView_) return;
    if (capture_.isDue(totalFrames_ + 1)) {
        const Size frame = openGLView_->getFrameSize();
        const float zoom = openGLView_->getFrameZoomFactor();
        capture_.capture(static_cast<int>(frame.width * zoom), static_cast<int>(frame.height * zoom));
    }
    openGLView_->swapBuffers();
    if (reportFirstFrame_ && GL::isContextAvailable()) {
        reportFirstFrame_ = false;
        log("Director: first frame drawn");
    }
}

void Director::reset() {
    if (runningScene_) {
        runningScene_->setStageRoot(false);
        runningScene_->settleStage();
        runningScene_->cleanup();
        runningScene_->release();
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    scenesStack_.clear();
    setNotificationNode(nullptr);
    PoolManager::getInstance()->getCurrentPool()->clear();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    if (textureCache_) textureCache_->release();
    textureCache_ = nullptr;
    renderer_->clean();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    scheduleActionManager();
    eventDispatcher_->removeAllEventListeners();
    PoolManager::getInstance()->getCurrentPool()->clear();
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
    resetMatrixStack();
    GL::invalidateStateCache();
}

void Director::restartDirector() {
    reset();
    if (openGLView_) setGLDefaultValues();
    startAnimation();
    EngineEvent event{kRestartGame, nullptr};
    ScriptEngineManager::sendEventToScript(&event);
}

// What other threads handed over before the end runs first: no update
// may come to run it (the end may be asked for outside one).
void Director::purgeDirector() {
    if (const size_t waiting = scheduler_->runHandedOverFunctions()) {
        log("Director: %zu function(s) handed over to the main thread at the end are dropped", waiting);
    }
    reset();
    stopAnimation();
    if (openGLView_) {
        openGLView_->end();
        setOpenGLView(nullptr);
    }
}

// ---- sizes and coordinates ----

Size Director::getWinSize() const { return openGLView_ ? openGLView_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getWinSizeInPixels() const {
    const Size size = getWinSize();
    return Size(size.width * contentScaleFactor_, size.height * contentScaleFactor_);
}

Size Director::getVisibleSize() const { return openGLView_ ? openGLView_->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return openGLView_ ? openGLView_->getVisibleOrigin() : Vec2::ZERO; }

void Director::setContentScaleFactor(float scaleFactor) {
    if (scaleFactor > 0.0f && std::isfinite(scaleFactor)) contentScaleFactor_ = scaleFactor;
}

float Director::getZEye() const { return getWinSize().height / 1.1547005f; }

Mat4 Director::clipTransform() const {
    return getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

Vec2 Director::convertToGL(const Vec2& point) const {
    const Mat4 transform = clipTransform();
    const Mat4 inverse = transform.getInversed();
    const Size size = getWinSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return point;
    // The depth of the plane z = 0 in clip space, then back through the inverse.
    const float zClip = transform.m[14] / transform.m[15];
    const float clip[4] = {2.0f * point.x / size.width - 1.0f, 1.0f - 2.0f * point.y / size.height, zClip, 1.0f};
    float scene[4];
    inverse.transform4(clip, scene);
    const float factor = scene[3] != 0.0f ? 1.0f / scene[3] : 1.0f;
    return Vec2(scene[0] * factor, scene[1] * factor);
}

Vec2 Director::convertToUI(const Vec2& point) const {
    const float scene[4] = {point.x, point.y, 0.0f, 1.0f};
    float clip[4];
    clipTransform().transform4(scene, clip);
    const float factor = clip[3] != 0.0f ? 1.0f / clip[3] : 1.0f;
    const Size size = getWinSize();
    return Vec2(size.width * (clip[0] * factor * 0.5f + 0.5f), size.height * (0.5f - clip[1] * factor * 0.5f));
}

// ---- GL state ----

void Director::setProjection(Projection projection) {
    if (projection != Projection::_2D && projection != Projection::_3D && projection != Projection::CUSTOM) return;
    projection_ = projection;
    ++projectionChanges_;
    ClipVerdicts::forget(); // the scissor boxes that touches meet may move
    const Size size = getWinSize();
    setViewport();
    if (projection == Projection::CUSTOM || size.width <= 0.0f || size.height <= 0.0f) return;
    Mat4 matrix;
    if (projection == Projection::_2D) {
        matrix = Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024);
    } else {
        const float zEye = getZEye();
        const Vec3 eye(size.width / 2, size.height / 2, zEye);
        const Vec3 center(size.width / 2, size.height / 2, 0.0f);
        matrix = Mat4::createPerspective(60, size.width / size.height, 10, zEye + size.height / 2) *
                 Mat4::createLookAt(eye, center, Vec3(0.0f, 1.0f, 0.0f));
    }
    loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, matrix);
    loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // The scenes' default cameras follow the projection.
    if (runningScene_) runningScene_->onProjectionChanged(nullptr);
    if (nextScene_ && nextScene_ != runningScene_) nextScene_->onProjectionChanged(nullptr);
}

void Director::setViewport() {
    if (!openGLView_) return;
    const Size size = getWinSize();
    openGLView_->setViewPortInPoints(0, 0, size.width, size.height);
}

void Director::setAlphaBlending(bool on) {
    if (on) {
        GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        GL::blendFunc(GL_ONE, GL_ZERO);
    }
}

void Director::setDepthTest(bool on) {
    if (!GL::isContextAvailable()) return;
    if (on) {
        glClearDepth(1.0);
        GL::depthTest(true);
        glDepthFunc(GL_LEQUAL);
    } else {
        GL::depthTest(false);
    }
}

void Director::setDefaultValues() {
    setAnimationInterval(1.0 / 60.0);
    displayStats_ = false;
    projection_ = Projection::DEFAULT;
}

void Director::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(projection_);
}

void Director::purgeCachedData() {
    GLProgramStateCache::getInstance()->removeUnusedGLProgramState();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    if (textureCache_) textureCache_->removeUnusedTextures();
}

TextureCache* Director::getTextureCache() {
    if (!textureCache_) textureCache_ = new TextureCache();
    return textureCache_;
}

Console* Director::getConsole() {
    if (!console_) console_ = std::make_unique<Console>();
    return console_.get();
}

// ---- matrix stacks ----

std::vector<Mat4>* Director::stackOf(MATRIX_STACK_TYPE type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < stackCount ? &stacks_[index] : nullptr;
}

void Director::resetMatrixStack() {
    for (auto& stack : stacks_) stack.assign(1, Mat4::IDENTITY);
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
    if (auto* stack = stackOf(type)) stack->push_back(stack->back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
    auto* stack = stackOf(type);
    if (stack && stack->size() > 1) stack->pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) {
    if (auto* stack = stackOf(type)) stack->back() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) {
    if (auto* stack = stackOf(type)) stack->back() = matrix;
}

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) {
    if (auto* stack = stackOf(type)) stack->back() = stack->back() * matrix;
}

Mat4 Director::getMatrix(MATRIX_STACK_TYPE type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < stackCount ? stacks_[index].back() : Mat4::IDENTITY;
}

std::vector<Mat4> Director::saveMatrixStack(MATRIX_STACK_TYPE type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < stackCount ? stacks_[index] : std::vector<Mat4>();
}

void Director::restoreMatrixStack(MATRIX_STACK_TYPE type, std::vector<Mat4> saved) {
    auto* stack = stackOf(type);
    if (stack && !saved.empty()) *stack = std::move(saved);
}

} // namespace cocos2d
