#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "studio/ActionNode.h"

#include <string>

namespace cocos2d {
class CallFunc;
}

namespace cocostudio {

// A named scene-editor UI action: the key frames of several nodes, played
// together as engine actions on those nodes at a unit time (seconds a frame,
// 0.1 by default), once or in a loop. A play runs the given CallFunc (a copy
// of it) when the action ends, and at the end of every pass of a loop.
//
// The actions run on the nodes under a tag of this object's own; stop and
// pause take them off again (the nodes stay where they are). The running
// actions hold the object until they end.
class ActionObject : public cocos2d::Ref {
public:
    static constexpr float kDefaultUnitTime = 0.1f;

    static ActionObject* create();
    ActionObject();

    const char* getName() const { return name_.c_str(); }
    void setName(const char* name) { name_ = name ? name : ""; }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float getUnitTime() const { return unitTime_; }
    // A unit time that is no positive number is refused.
    void setUnitTime(float unitTime);
    // The time within the action: where a play has got to, else the time
    // last set or simulated.
    float getCurrentTime();
    void setCurrentTime(float time) { currentTime_ = time; }
    // The last key frame's time.
    float getTotalTime() const;
    bool isPlaying() const { return playing_; }

    void addActionNode(ActionNode* node);
    void removeActionNode(ActionNode* node);
    const cocos2d::Vector<ActionNode*>& getActionNodes() const { return nodes_; }

    void play();
    void play(cocos2d::CallFunc* done);
    void pause();
    void stop();
    // Sets every node to its values at the time.
    void updateToFrameByTime(float time);
    // Moves the current time on by dt (around again in a loop) and sets the
    // nodes there.
    void simulationActionUpdate(float dt);

private:
    void stopNodeActions();
    void finished();

    std::string name_;
    bool loop_ = false;
    float unitTime_ = kDefaultUnitTime;
    float currentTime_ = 0.0f;
    bool playing_ = false;
    int actionTag_;
    cocos2d::Vector<ActionNode*> nodes_;
};

} // namespace cocostudio
