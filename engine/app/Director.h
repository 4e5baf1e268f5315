#pragma once

#include "2d/Scene.h"
#include "app/FrameCapture.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "math/Mat4.h"

#include <chrono>
#include <memory>
#include <vector>

namespace cocos2d {

class ActionManager;
class Console;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scheduler;
class TextureCache;

// The director's matrix stacks.
enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW = 0, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

// Runs the frames: each frame starts by putting in the scene that a scene
// change asked for, advances the scheduler, then draws the running scene and
// the notification node through the renderer into the view, and empties the
// autorelease pool. A restart or an end that is asked for happens at the
// start of the next frame.
class Director : public Ref {
public:
    enum class Projection { _2D = 0, _3D, CUSTOM, DEFAULT = _3D };

    static Director* getInstance();
    static void destroyInstance();

    bool init() { return true; }

    GLView* getOpenGLView() const { return openGLView_; }
    void setOpenGLView(GLView* view);
    Renderer* getRenderer() const { return renderer_; }

    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double interval);
    void stopAnimation() { invalid_ = true; }
    void startAnimation();
    bool isAnimationStopped() const { return invalid_; }

    void pause() { paused_ = true; }
    void resume();
    bool isPaused() const { return paused_; }

    // Asks for a restart: after the current frame, the scenes, schedules and
    // listeners go and the script engine gets its restart event.
    void restart() { restartInNextLoop_ = true; }
    // Asks for the end: after the current frame the view closes.
    void end() { purgeInNextLoop_ = true; }

    // One frame. Called again from inside a frame, it does nothing.
    void mainLoop();
    // Draws one frame (part of mainLoop). Inside a frame, it does nothing.
    void drawScene();

    // Scenes. Every change takes effect as the next frame starts. A change
    // asked for while a transition runs ends the transition first: on the
    // stack its in-scene takes its place, and as the change takes effect the
    // transition finishes at once and hands its in-scene over. So no
    // transition ever runs from another one, and the last change asked for
    // is the one that shows.
    Scene* getRunningScene() const { return runningScene_; }
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    void popScene();
    void popToRootScene() { popToSceneStackLevel(1); }
    // Pops until the stack holds `level` scenes; level 0 ends the director.
    void popToSceneStackLevel(int level);
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    Node* getNotificationNode() const { return notificationNode_; }
    void setNotificationNode(Node* node);

    Scheduler* getScheduler() const { return scheduler_; }
    void setScheduler(Scheduler* scheduler);
    // The manager of the nodes' actions, stepped by the scheduler every frame
    // before anything else.
    ActionManager* getActionManager() const { return actionManager_; }
    void setActionManager(ActionManager* manager);
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    void setEventDispatcher(EventDispatcher* dispatcher);

    // Timing.
    float getDeltaTime() const { return deltaTime_; }
    unsigned int getTotalFrames() const { return totalFrames_; }
    // The frame that ENGINE_CAPTURE writes.
    const FrameCapture& getFrameCapture() const { return capture_; }
    // Whether the scenes are being visited (their commands being queued).
    bool isVisitingScenes() const { return visitingScenes_; }
    double getTotalTime() const { return totalTime_; }
    float getFrameRate() const { return frameRate_; }
    float getSecondsPerFrame() const { return secondsPerFrame_; }
    bool isNextDeltaTimeZero() const { return nextDeltaTimeZero_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    bool isDisplayStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // Sizes and coordinates.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Non-positive factors are ignored.
    void setContentScaleFactor(float scaleFactor);
    float getZEye() const;
    // Between the view's coordinates (origin top left) and the scene's.
    Vec2 convertToGL(const Vec2& point) const;
    Vec2 convertToUI(const Vec2& point) const;

    // GL state of the frame.
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }
    Projection getProjection() const { return projection_; }
    // Counts the projections set: a scene that missed one (it was not
    // running then) refreshes its default camera before it draws.
    unsigned getProjectionChanges() const { return projectionChanges_; }
    // Unknown codes are ignored.
    void setProjection(Projection projection);
    void setViewport();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setDefaultValues();
    void setGLDefaultValues();
    void purgeCachedData();
    // The engine's texture cache, made when first asked for.
    TextureCache* getTextureCache();
    // The engine's debug console, made (not listening) when first asked for.
    Console* getConsole();

    // Matrix stacks. Unknown kinds are ignored (read as the identity); the
    // last matrix of a stack is never popped.
    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    // The top matrix, copied: the next push may move the stack's matrices
    // (a drawing that starts from it pushes for every node it draws).
    Mat4 getMatrix(MATRIX_STACK_TYPE type) const;
    void resetMatrixStack();
    // A copy of a whole stack, and the stack put back from one: for a caller
    // that lets code it does not control push and pop (empty for an unknown kind).
    std::vector<Mat4> saveMatrixStack(MATRIX_STACK_TYPE type) const;
    void restoreMatrixStack(MATRIX_STACK_TYPE type, std::vector<Mat4> saved);

private:
    Director();
    ~Director() override;

    void calculateDeltaTime();
    void setNextScene();
    // The scene that the running transition hands over (through any
    // transitions it brings in); the running scene when it is no transition.
    Scene* sceneAfterTransitions() const;
    void settleRunningTransition();
    void endRunningTransitions();
    // A scene that is not to run (see setStageRoot): it goes off the stage,
    // and is cleaned up, unless a holder keeps it there.
    void letGo(Scene* scene);
    void visitScenes();
    void finishFrame();
    void restartDirector();
    void purgeDirector();
    void reset();
    std::vector<Mat4>* stackOf(MATRIX_STACK_TYPE type);
    Mat4 clipTransform() const;
    void scheduleActionManager();

    GLView* openGLView_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    Renderer* renderer_ = nullptr;
    TextureCache* textureCache_ = nullptr;
    std::unique_ptr<Console> console_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Vector<Scene*> scenesStack_;
    Node* notificationNode_ = nullptr;
    bool sendCleanupToScene_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool invalid_ = false;
    bool paused_ = false;
    bool inFrame_ = false;
    bool visitingScenes_ = false;
    bool restartInNextLoop_ = false;
    bool purgeInNextLoop_ = false;
    bool nextDeltaTimeZero_ = true;
    bool displayStats_ = false;
    float deltaTime_ = 0.0f;
    float frameRate_ = 0.0f;
    float secondsPerFrame_ = 0.0f;
    double totalTime_ = 0.0;
    double frameStep_ = 0.0;
    bool reportFirstFrame_ = false;
    unsigned int totalFrames_ = 0;
    float contentScaleFactor_ = 1.0f;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    Projection projection_ = Projection::DEFAULT;
    unsigned projectionChanges_ = 0;
    std::vector<Mat4> stacks_[3];
    FrameCapture capture_;
    std::chrono::steady_clock::time_point lastUpdate_;
};

} // namespace cocos2d
