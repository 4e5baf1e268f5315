#pragma once

#include "2d/Node.h"
#include "2d/NodeLink.h"
#include "base/PointerCounts.h"
#include "base/Ref.h"
#include "math/Geometry.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace cocos2d {

// Something that changes a node over time. An action manager starts it on
// its target, steps it every frame with the time passed and stops it once it
// is done. The target is held weakly.
//
// An action may hold others (its inner actions: a sequence's, a repeat's, an
// easing's, a fade's reverse action, ...). It nests one level above the
// deepest of them, and no action nests more than kMaxNesting levels deep:
// starting, stepping, stopping and copying one go down through what it
// holds, and stay within the stack so. An inner action past that depth, or
// one that is this action or holds it, is refused with a log line. Inner
// actions are released one after the other, without recursion, however long
// a chain of them is.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr size_t kMaxNesting = 1000;

    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) {}
    virtual void update(float time) {}

    Node* getTarget() const { return target_.get(); }
    void setTarget(Node* target) { target_.set(target); }
    Node* getOriginalTarget() const { return originalTarget_.get(); }
    void setOriginalTarget(Node* target) { originalTarget_.set(target); }
    int getTag() const { return tag_; }
    // The managers that run the action find it by its new tag.
    void setTag(int tag);
    // The levels from this action down to the deepest it holds: 1 when it
    // holds none.
    size_t getNestingLevels() const { return levels_; }

protected:
    // Where inner actions are set, for the refusal's log line: the function
    // and what it calls the actions it sets.
    struct InnerSite {
        const char* caller;
        const char* what;
    };
    // Whether this action may hold `inners` (nulls are skipped) in place of
    // what it holds: not when one of them is this action or holds it, nor
    // when an action would then nest deeper than kMaxNesting (logged).
    bool acceptsInners(std::initializer_list<const Action*> inners, const InnerSite& site) const;
    // Holds `inner` in `slot` in place of the action there (null holds
    // none). Callers have asked acceptsInners, and call refreshLevels once
    // their slots are set.
    template <class T>
    void holdInner(T*& slot, T* inner) {
        if (inner == slot) return;
        if (inner) adopt(inner);
        T* old = slot;
        slot = inner;
        if (old) letGo(old);
    }
    // Both: one inner action checked, held and counted.
    template <class T>
    bool setInner(T*& slot, T* inner, const InnerSite& site) {
        if (inner != slot && !acceptsInners({inner}, site)) return false;
        holdInner(slot, inner);
        refreshLevels();
        return true;
    }
    // Lets go of the inner action in `slot`, for a destructor: released after
    // the release under way, not inside it.
    template <class T>
    void releaseInner(T*& slot) {
        holdInner(slot, static_cast<T*>(nullptr));
    }
    // Works the levels out again for this action and the actions that hold
    // it, from the actions each holds.
    void refreshLevels();
    // Adds the inner actions this action holds.
    virtual void appendInners(std::vector<const Action*>& inners) const {}

    NodeLink target_;
    NodeLink originalTarget_;
    int tag_ = INVALID_TAG;

private:
    void adopt(Action* inner);
    void letGo(Action* inner);
    size_t innerLevels() const;
    // The levels above this action (0 when nothing holds it), counted no
    // further than `limit` + 1; `met` set when one of `inners` holds it.
    size_t levelsAbove(std::initializer_list<const Action*> inners, size_t limit, bool& met) const;

    size_t levels_ = 1;
    // The actions holding this one, counted once for each of their slots.
    PointerCounts<Action> holders_;
    // How many targets of action managers run it, kept by the managers.
    unsigned runningIn_ = 0;
    friend class ActionManager;
};

// An action with a duration in seconds (never NaN or negative).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration);

protected:
    float duration_ = 0.0f;
};

class ActionInterval;

// Runs an inner action at a factor of its speed. A NaN factor holds it still.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    bool initWithAction(ActionInterval* action, float speed);
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_; }
    void setInnerAction(ActionInterval* action);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // inner.step(dt * speed)
    void step(float dt) override;

protected:
    void appendInners(std::vector<const Action*>& inners) const override;

private:
    ActionInterval* inner_ = nullptr;
    float speed_ = 1.0f;
};

// Keeps a followed node at the centre of the window by moving the target,
// within a boundary when one is given: the target's position stays between
// -(right - window width) .. -left and -(top - window height) .. -bottom.
class Follow : public Action {
public:
    static Follow* create(Node* followed, const Rect& boundary = Rect::ZERO);
    ~Follow() override;

    bool initWithTarget(Node* followed, const Rect& boundary = Rect::ZERO);
    bool isBoundarySet() const { return boundarySet_; }
    void setBoundarySet(bool value) { boundarySet_ = value; }

    Follow* clone() const override;
    bool isDone() const override;
    void step(float dt) override;

private:
    Node* followed_ = nullptr;
    Rect worldRect_;
    bool boundarySet_ = false;
    bool boundaryFullyCovered_ = false;
    Vec2 halfScreen_;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

} // namespace cocos2d
