#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <chrono>

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Scheduler;

// Runs the frames: each frame advances the scheduler by the time since the
// last one, draws, and empties the autorelease pool. A restart or an end that
// is asked for happens at the start of the next frame.
class Director : public Ref {
public:
    static Director* getInstance();
    static void destroyInstance();

    GLView* getOpenGLView() const { return openGLView_; }
    void setOpenGLView(GLView* view);

    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double interval);
    void stopAnimation() { invalid_ = true; }
    void startAnimation();
    bool isAnimationStopped() const { return invalid_; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Asks for a restart: after the current frame, the schedules and
    // listeners go and the script engine gets its restart event.
    void restart() { restartInNextLoop_ = true; }
    // Asks for the end: after the current frame the view closes.
    void end() { purgeInNextLoop_ = true; }

    // One frame.
    void mainLoop();

    Scheduler* getScheduler() const { return scheduler_; }
    void setScheduler(Scheduler* scheduler);
    // The manager of the nodes' actions, stepped by the scheduler every frame
    // before anything else.
    ActionManager* getActionManager() const { return actionManager_; }
    void setActionManager(ActionManager* manager);
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    void setEventDispatcher(EventDispatcher* dispatcher);

    float getDeltaTime() const { return deltaTime_; }
    unsigned int getTotalFrames() const { return totalFrames_; }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

private:
    Director();
    ~Director() override;

    void drawScene();
    void calculateDeltaTime();
    void restartDirector();
    void purgeDirector();
    void reset();
    void scheduleActionManager();

    GLView* openGLView_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    bool invalid_ = false;
    bool paused_ = false;
    bool restartInNextLoop_ = false;
    bool purgeInNextLoop_ = false;
    bool nextDeltaTimeZero_ = true;
    float deltaTime_ = 0.0f;
    unsigned int totalFrames_ = 0;
    std::chrono::steady_clock::time_point lastUpdate_;
};

} // namespace cocos2d
