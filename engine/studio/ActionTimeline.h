#pragma once

#include "actions/Action.h"
#include "base/Vector.h"
#include "studio/Timeline.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace cocostudio {
namespace timeline {

// A named range of frames of an ActionTimeline.
struct AnimationInfo {
    AnimationInfo() = default;
    AnimationInfo(const std::string& animationName, int start, int end)
        : name(animationName), startIndex(start), endIndex(end) {}

    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Plays timelines: an action run on a node that moves its playhead one
// frame per 1/60 s of the time it is stepped with, scaled by the time speed.
// It plays from a start to an end frame (the end included), once or in a
// loop, and never finishes by itself, so it can be played again.
//
// Each time the playhead reaches the end frame the last-frame callback runs;
// each event frame that the playhead passes goes to the frame-event callback.
// A jump (gotoFrame..., setCurrentFrame) sets the nodes without passing
// anything. When the action starts on a node, every timeline without a node
// binds to the node of the subtree with its action tag (see ActionTags.h).
class ActionTimeline : public cocos2d::Action {
public:
    static constexpr float kFrameInterval = 1.0f / 60.0f;
    // The most frames one step may advance: a long stall (or a huge speed)
    // does not make the player spin.
    static constexpr int kMaxFramesPerStep = 600;

    static ActionTimeline* create();
    ActionTimeline() = default;
    ~ActionTimeline() override;

    bool init() { return true; }

    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // The range is made sound first: negative indices become 0, an end
    // before the start becomes the start, the current frame is kept inside.
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    void gotoFrameAndPause(int startIndex);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    // Plays the named range; a name without a range plays nothing.
    void play(std::string name, bool loop);

    // A speed that is no positive number holds the playhead still.
    void setTimeSpeed(float speed) { timeSpeed_ = speed; }
    float getTimeSpeed() const { return timeSpeed_; }
    void setDuration(int duration) { duration_ = duration; }
    int getDuration() const { return duration_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    // Jumps within the range; an index outside it is ignored.
    void setCurrentFrame(int frameIndex);
    int getCurrentFrame() const { return currentFrame_; }

    void addTimeline(Timeline* timeline);
    void removeTimeline(Timeline* timeline);
    const cocos2d::Vector<Timeline*>& getTimelines() const { return timelines_; }

    // A name that has a range keeps its first one.
    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(std::string name);
    bool IsAnimationInfoExists(const std::string& name);
    // The named range, or an empty record.
    AnimationInfo getAnimationInfo(const std::string& name);

    void setFrameEventCallFunc(std::function<void(Frame*)> callback) { frameEventCallback_ = std::move(callback); }
    void clearFrameEventCallFunc() { frameEventCallback_ = nullptr; }
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }
    // An event frame was passed.
    void emitFrameEvent(Frame* frame);

    ActionTimeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(cocos2d::Node* target) override;
    void step(float dt) override;

private:
    void bindTimelines(cocos2d::Node* root);
    void gotoTimelines(int frameIndex);
    void advanceOneFrame();

    cocos2d::Vector<Timeline*> timelines_;
    std::unordered_map<std::string, AnimationInfo> animationInfos_;
    std::function<void(Frame*)> frameEventCallback_;
    std::function<void()> lastFrameCallback_;
    int duration_ = 0;
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    float timeSpeed_ = 1.0f;
    float elapsedFrames_ = 0.0f;
    bool playing_ = false;
    bool loop_ = false;
};

} // namespace timeline
} // namespace cocostudio
