#pragma once

#include "actions/ActionInterval.h"
#include "base/Vector.h"

namespace cocos2d {

// Two actions one after the other. The first takes the share
// split = d1 / (d1 + d2) of the time: update(t) runs it at t / split, then the
// second at (t - split) / (1 - split); a step that passes the split ends the
// first (started if it never was) before the second starts.
class Sequence : public ActionInterval {
public:
    // Pairs the list in halves, in order, so that a list of any length nests
    // no deeper than the logarithm of its length; one action is paired with
    // an empty one.
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    // The found action's share of its own time, 0 to 1.
    float localTime(int found, float time) const;
    // Hands over from the action that ran last to the found one.
    void switchTo(int found, float time);
    void finishFirst(Node* target);

    FiniteTimeAction* actions_[2] = {nullptr, nullptr};
    float split_ = 0.0f;
    int last_ = -1;
};

// Two actions side by side over the longer duration. The shorter runs over
// its own share of the spawn's time, from the start (the end once reversed),
// started when its share begins and ended when it is over, as if padded with
// a delay; that share is the spawn's own and counts no nesting level.
class Spawn : public ActionInterval {
public:
    // Pairs the list as Sequence::create does.
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    enum class Phase { NotBegun, Before, Within, After };
    // One of the two actions and the share [begin, end] of the spawn's time
    // it runs over: all of it for the longer one.
    struct Lane {
        FiniteTimeAction* action = nullptr;
        float begin = 0.0f;
        float end = 1.0f;
        Phase phase = Phase::NotBegun;

        void placeIn(float duration, bool atTheEnd);
        bool whole() const { return begin <= 0.0f && end >= 1.0f; }
        Phase phaseAt(float time) const;
        // The action's own time, 0 to 1.
        float localTime(float time) const;
    };

    static Spawn* createWithLanes(FiniteTimeAction* first, FiniteTimeAction* second, bool shorterLast);
    bool initWithLanes(FiniteTimeAction* first, FiniteTimeAction* second, bool shorterLast);
    // Starts, steps or ends a lane that runs over a share of the time.
    void updateShare(Lane& lane, float time);

    Lane lanes_[2];
    bool shorterLast_ = false;
};

// An inner action run `times` times over times × its duration: at t the
// inner has completed floor(t × times) runs. An instant inner runs exactly
// `times` times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* getInnerAction() const { return inner_; }
    void setInnerAction(FiniteTimeAction* action);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    // Sets the inner action, refused as Action::acceptsInners says.
    bool takeInner(FiniteTimeAction* action, const char* caller);
    void runOnce(Node* target);

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int total_ = 0;
    bool instant_ = false;
};

// An inner interval action run without end; the time past the end of one
// run is carried into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool initWithAction(ActionInterval* action);
    ActionInterval* getInnerAction() const { return inner_; }
    void setInnerAction(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    ActionInterval* inner_ = nullptr;
};

// An action run backwards: update(t) runs the inner at 1 - t.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    bool initWithAction(FiniteTimeAction* action);

    ReverseTime* clone() const override;
    ReverseTime* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

// An action run on a node of its own (held) whatever node runs this one.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    bool initWithTarget(Node* target, FiniteTimeAction* action);
    Node* getForcedTarget() { return forced_; }
    const Node* getForcedTarget() const { return forced_; }
    void setForcedTarget(Node* target);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    Node* forced_ = nullptr;
    FiniteTimeAction* inner_ = nullptr;
};

} // namespace cocos2d
