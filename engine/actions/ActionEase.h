/*
 * Declares the easing actions, which change the pace of an inner action without changing its
 * duration. ActionEase holds the inner action, the curve and the curve's numbers, and does the
 * running; the classes below it differ in their curve, in what they call the parameter and in what
 * make builds. Most of them come from one list of rows, expanded here into class declarations and
 * in ActionEase.cpp into their create and make, so the two stay in step. An action needs a
 * successful initWithAction before it has anything to run, clone or reverse.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "actions/Easing.h"

namespace cocos2d {

// Runs an inner interval action with its time remapped by an easing curve:
// inner.update(curve(t)). The reverse swaps In and Out around the inner's
// reverse.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    // Returns false for a null or refused action; on success the duration is taken from the action
    // at that moment.
    bool initWithAction(ActionInterval* action);
    virtual ActionInterval* getInnerAction() { return inner_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    // step and update are final, so a derived class shapes the motion only through curve_,
    // parameter_ and bezier_. That also lets step call update knowing that no override is passed
    // over.
    void step(float dt) final;
    void update(float time) final;

protected:
    // The curve is chosen once, by the constructor of the concrete class, and there is no setter
    // for it.
    explicit ActionEase(EaseCurve curve) : curve_(curve) {}

    // An easing action of the same kind with this one's parameters around an
    // action; `reversed` swaps In and Out.
    virtual ActionEase* make(ActionInterval* inner, bool reversed) const = 0;
    // Returns null while there is no inner action. The result must be of the caller's own class,
    // because the clone methods below cast it with static_cast; so make has to return that class
    // when `reversed` is false.
    ActionEase* cloneEase() const;
    // Played backwards, the action must show at t what it showed at 1 - t, which on the reversed
    // inner action is 1 - f(1 - t). With f(t) = t * t and t = 0.25, f(0.75) is 0.5625 and the
    // reverse needs 0.4375, the value of the matching Out curve at 0.25.
    ActionEase* reverseEase() const;
    void appendInners(std::vector<const Action*>& inners) const override;

    // Null until initWithAction succeeds; the destructor gives it up through releaseInner.
    ActionInterval* inner_ = nullptr;
    EaseCurve curve_;
    // The rate in EaseRateAction and the period in EaseElastic; it lives here so that update can
    // pass it on without knowing the class.
    float parameter_ = 0.0f;
    // Set only through EaseBezierAction::setBezierParamer, and zeros until then.
    float bezier_[4] = {0, 0, 0, 0};
};

// An easing action with a rate.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return parameter_; }
    // Takes effect at the next update, even in the middle of a run, because update reads the value
    // afresh.
    void setRate(float rate) { parameter_ = rate; }

protected:
    using ActionEase::ActionEase;
};

// An elastic easing action with a period (0.3 by default).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period = 0.3f);
    float getPeriod() const { return parameter_; }
    void setPeriod(float period) { parameter_ = period; }

protected:
    // The period is set here as well as in initWithAction's default, because the generated
    // one-argument create skips that method and would otherwise leave it at 0.
    explicit EaseElastic(EaseCurve curve) : ActionEase(curve) { parameter_ = 0.3f; }
};

// The parent of the three bounce curves.
class EaseBounce : public ActionEase {
protected:
    using ActionEase::ActionEase;
};

// The easing on four Bezier values.
class EaseBezierAction : public ActionEase {
public:
    // Takes no curve values: call setBezierParamer on the result before running it. clone and
    // reverse carry the values over by themselves.
    static EaseBezierAction* create(ActionInterval* action);
    EaseBezierAction() : ActionEase(EaseCurve::Bezier) {}
    virtual void setBezierParamer(float p0, float p1, float p2, float p3);

    EaseBezierAction* clone() const override;
    // Can promise its own class, unlike the generated classes, whose reverse may be of the partner
    // class and so returns ActionEase.
    EaseBezierAction* reverse() const override;

protected:
    ActionEase* make(ActionInterval* inner, bool reversed) const override;
};

// One easing class: its curve, its parent and its In/Out partner.
#define ENGINE_EASE_CLASS(Name, Parent, Curve, Partner)                                    \
    class Partner;                                                                         \
    class Name : public Parent {                                                           \
    public:                                                                                \
        static Name* create(ActionInterval* action);                                       \
        Name() : Parent(EaseCurve::Curve) {}                                               \
        Name* clone() const override { return static_cast<Name*>(cloneEase()); }           \
        ActionEase* reverse() const override { return reverseEase(); }                     \
                                                                                           \
    protected:                                                                             \
        ActionEase* make(ActionInterval* inner, bool reversed) const override;             \
    };

// The rate and elastic classes also take their parameter at creation.
#define ENGINE_EASE_PARAMETER_CLASS(Name, Parent, Curve, Partner)                          \
    class Partner;                                                                         \
    class Name : public Parent {                                                           \
    public:                                                                                \
        static Name* create(ActionInterval* action);                                       \
        static Name* create(ActionInterval* action, float parameter);                      \
        Name() : Parent(EaseCurve::Curve) {}                                               \
        Name* clone() const override { return static_cast<Name*>(cloneEase()); }           \
        ActionEase* reverse() const override { return reverseEase(); }                     \
                                                                                           \
    protected:                                                                             \
        ActionEase* make(ActionInterval* inner, bool reversed) const override;             \
    };

// One row for each generated class: name, parent, curve and the class its reverse is made of. In
// and Out rows must name each other, and an InOut row names itself, as its two halves mirror each
// other. PARAMETER is for parents whose initWithAction takes a second number, PLAIN for the rest.
// A new row yields both the declaration and the definitions, but its curve must exist in
// EaseCurve.
#define ENGINE_EASE_CLASSES(PLAIN, PARAMETER)                                              \
    PARAMETER(EaseIn, EaseRateAction, RateIn, EaseOut)                                     \
    PARAMETER(EaseOut, EaseRateAction, RateOut, EaseIn)                                    \
    PARAMETER(EaseInOut, EaseRateAction, RateInOut, EaseInOut)                             \
    PLAIN(EaseExponentialIn, ActionEase, ExponentialIn, EaseExponentialOut)                \
    PLAIN(EaseExponentialOut, ActionEase, ExponentialOut, EaseExponentialIn)               \
    PLAIN(EaseExponentialInOut, ActionEase, ExponentialInOut, EaseExponentialInOut)        \
    PLAIN(EaseSineIn, ActionEase, SineIn, EaseSineOut)                                     \
    PLAIN(EaseSineOut, ActionEase, SineOut, EaseSineIn)                                    \
    PLAIN(EaseSineInOut, ActionEase, SineInOut, EaseSineInOut)                             \
    PARAMETER(EaseElasticIn, EaseElastic, ElasticIn, EaseElasticOut)                       \
    PARAMETER(EaseElasticOut, EaseElastic, ElasticOut, EaseElasticIn)                      \
    PARAMETER(EaseElasticInOut, EaseElastic, ElasticInOut, EaseElasticInOut)               \
    PLAIN(EaseBounceIn, EaseBounce, BounceIn, EaseBounceOut)                               \
    PLAIN(EaseBounceOut, EaseBounce, BounceOut, EaseBounceIn)                              \
    PLAIN(EaseBounceInOut, EaseBounce, BounceInOut, EaseBounceInOut)                       \
    PLAIN(EaseBackIn, ActionEase, BackIn, EaseBackOut)                                     \
    PLAIN(EaseBackOut, ActionEase, BackOut, EaseBackIn)                                    \
    PLAIN(EaseBackInOut, ActionEase, BackInOut, EaseBackInOut)                             \
    PLAIN(EaseQuadraticActionIn, ActionEase, QuadraticIn, EaseQuadraticActionOut)          \
    PLAIN(EaseQuadraticActionOut, ActionEase, QuadraticOut, EaseQuadraticActionIn)         \
    PLAIN(EaseQuadraticActionInOut, ActionEase, QuadraticInOut, EaseQuadraticActionInOut)  \
    PLAIN(EaseQuarticActionIn, ActionEase, QuarticIn, EaseQuarticActionOut)                \
    PLAIN(EaseQuarticActionOut, ActionEase, QuarticOut, EaseQuarticActionIn)              \
    PLAIN(EaseQuarticActionInOut, ActionEase, QuarticInOut, EaseQuarticActionInOut)        \
    PLAIN(EaseQuinticActionIn, ActionEase, QuinticIn, EaseQuinticActionOut)                \
    PLAIN(EaseQuinticActionOut, ActionEase, QuinticOut, EaseQuinticActionIn)              \
    PLAIN(EaseQuinticActionInOut, ActionEase, QuinticInOut, EaseQuinticActionInOut)        \
    PLAIN(EaseCircleActionIn, ActionEase, CircleIn, EaseCircleActionOut)                   \
    PLAIN(EaseCircleActionOut, ActionEase, CircleOut, EaseCircleActionIn)                  \
    PLAIN(EaseCircleActionInOut, ActionEase, CircleInOut, EaseCircleActionInOut)           \
    PLAIN(EaseCubicActionIn, ActionEase, CubicIn, EaseCubicActionOut)                      \
    PLAIN(EaseCubicActionOut, ActionEase, CubicOut, EaseCubicActionIn)                     \
    PLAIN(EaseCubicActionInOut, ActionEase, CubicInOut, EaseCubicActionInOut)

// Declares the classes. The two class macros are dropped afterwards, while the list itself stays
// defined because ActionEase.cpp expands it again.
ENGINE_EASE_CLASSES(ENGINE_EASE_CLASS, ENGINE_EASE_PARAMETER_CLASS)

#undef ENGINE_EASE_CLASS
#undef ENGINE_EASE_PARAMETER_CLASS

} // namespace cocos2d
