#include "app/Director.h"

#include "app/Application.h"
#include "app/GLView.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "script/ScriptSupport.h"

#include <utility>

namespace cocos2d {

namespace {
Director* sharedDirector = nullptr;
}

Director* Director::getInstance() {
    if (!sharedDirector) {
        sharedDirector = new Director();
    }
    return sharedDirector;
}

void Director::destroyInstance() {
    Director* dying = sharedDirector;
    sharedDirector = nullptr;
    if (dying) dying->release();
}

Director::Director() : scheduler_(new Scheduler()), eventDispatcher_(new EventDispatcher()) {}

Director::~Director() {
    if (openGLView_) openGLView_->release();
    eventDispatcher_->release();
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
}

void Director::setAnimationInterval(double interval) {
    animationInterval_ = interval;
    if (Application* app = Application::getInstance()) app->setAnimationInterval(interval);
}

void Director::startAnimation() {
    invalid_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler->retain();
    std::exchange(scheduler_, scheduler)->release();
}

void Director::setEventDispatcher(EventDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == eventDispatcher_) return;
    dispatcher->retain();
    std::exchange(eventDispatcher_, dispatcher)->release();
}

Size Director::getWinSize() const { return openGLView_ ? openGLView_->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return openGLView_ ? openGLView_->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return openGLView_ ? openGLView_->getVisibleOrigin() : Vec2::ZERO; }

void Director::mainLoop() {
    if (purgeInNextLoop_) {
        purgeInNextLoop_ = false;
        purgeDirector();
    } else if (restartInNextLoop_) {
        restartInNextLoop_ = false;
        restartDirector();
    } else if (!invalid_) {
        drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

void Director::calculateDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    if (nextDeltaTimeZero_) {
        deltaTime_ = 0.0f;
        nextDeltaTimeZero_ = false;
    } else {
        deltaTime_ = std::chrono::duration<float>(now - lastUpdate_).count();
        if (deltaTime_ < 0.0f) deltaTime_ = 0.0f;
    }
    lastUpdate_ = now;
}

void Director::drawScene() {
    calculateDeltaTime();
    if (!paused_) scheduler_->update(deltaTime_);
    if (openGLView_) openGLView_->swapBuffers();
    ++totalFrames_;
}

void Director::reset() {
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void Director::restartDirector() {
    reset();
    startAnimation();
    EngineEvent event{kRestartGame, nullptr};
    ScriptEngineManager::sendEventToScript(&event);
}

void Director::purgeDirector() {
    reset();
    stopAnimation();
    if (openGLView_) {
        openGLView_->end();
        setOpenGLView(nullptr);
    }
}

} // namespace cocos2d
