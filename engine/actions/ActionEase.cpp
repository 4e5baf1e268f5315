/*
 * Carries out the eased actions: time goes from step through advance to update, which bends it
 * with easeAt and passes the result to the inner action. Copying and reversing share one path, in
 * which cloneEase or reverseEase copies or reverses the inner action and the virtual make wraps
 * the result in the right class. Two macros write create and make for the classes listed in the
 * header, while the Bezier class writes its own because it carries four values.
 */
#include "actions/ActionEase.h"

#include "actions/ActionCreation.h"

namespace cocos2d {

ActionEase::~ActionEase() { releaseInner(inner_); }

// A null action or one that setInner refuses ends here, before the duration is touched. The easing
// lasts as long as its inner action, since only the progress is bent, not the length.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action || !setInner(inner_, action, {"ActionEase::initWithAction", "inner action"})) return false;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ActionEase::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_ && target) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

// The interval's own step, with this class's update called directly.
void ActionEase::step(float dt) { update(advance(dt)); }

// inner at curve(t)
void ActionEase::update(float time) {
    // The eased value goes to the inner action unclamped. parameter_ and bezier_ are passed
    // whatever the curve is.
    if (inner_ && getTarget()) inner_->update(easeAt(curve_, time, parameter_, bezier_));
}

ActionEase* ActionEase::cloneEase() const {
    if (!inner_) return nullptr;
    return make(cloneAs<ActionInterval>(inner_), false);
}

// The inner action is reversed as well as the curve, because swapping In and Out alone would still
// run it forwards. If its reverse is null, make gets null and returns null.
ActionEase* ActionEase::reverseEase() const {
    if (!inner_) return nullptr;
    return make(reverseAs<ActionInterval>(inner_), true);
}

// The rate is stored only once the inner action is accepted, so a refused call leaves the old one.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    if (!ActionEase::initWithAction(action)) return false;
    parameter_ = rate;
    return true;
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    if (!ActionEase::initWithAction(action)) return false;
    parameter_ = period;
    return true;
}

EaseBezierAction* EaseBezierAction::create(ActionInterval* action) {
    return createAction<EaseBezierAction>([&](EaseBezierAction* made) { return made->initWithAction(action); });
}

void EaseBezierAction::setBezierParamer(float p0, float p1, float p2, float p3) {
    bezier_[0] = p0;
    bezier_[1] = p1;
    bezier_[2] = p2;
    bezier_[3] = p3;
}

EaseBezierAction* EaseBezierAction::clone() const { return static_cast<EaseBezierAction*>(cloneEase()); }

EaseBezierAction* EaseBezierAction::reverse() const { return static_cast<EaseBezierAction*>(reverseEase()); }

// The reverse runs the four values backwards: 1 - f(1 - t) on the mirrored values.
ActionEase* EaseBezierAction::make(ActionInterval* inner, bool reversed) const {
    EaseBezierAction* made = create(inner);
    if (!made) return nullptr;
    if (reversed) {
        // Order and values are both mirrored: 0, 0.2, 0.9, 1 becomes 0, 0.1, 0.8, 1. Mirroring
        // twice gives back the first four, up to rounding.
        made->setBezierParamer(1 - bezier_[3], 1 - bezier_[2], 1 - bezier_[1], 1 - bezier_[0]);
    } else {
        made->setBezierParamer(bezier_[0], bezier_[1], bezier_[2], bezier_[3]);
    }
    return made;
}

// Parent and Curve go unused here, but the shared list passes four arguments to whichever macro it
// is given.
#define ENGINE_EASE_PLAIN_MEMBERS(Name, Parent, Curve, Partner)                                           \
    Name* Name::create(ActionInterval* action) {                                                          \
        return createAction<Name>([&](Name* made) { return made->initWithAction(action); });             \
    }                                                                                                     \
    ActionEase* Name::make(ActionInterval* inner, bool reversed) const {                                  \
        if (reversed) return Partner::create(inner);                                                      \
        return create(inner);                                                                             \
    }

// The one-argument create names ActionEase::initWithAction outright, which leaves parameter_ as
// the constructor set it: 0.3 for the elastic classes, 0 for the rate classes. The reverse keeps
// the parameter unchanged and leaves the mirroring to the partner's curve.
#define ENGINE_EASE_PARAMETER_MEMBERS(Name, Parent, Curve, Partner)                                       \
    Name* Name::create(ActionInterval* action) {                                                          \
        return createAction<Name>([&](Name* made) { return made->ActionEase::initWithAction(action); });     \
    }                                                                                                     \
    Name* Name::create(ActionInterval* action, float parameter) {                                         \
        return createAction<Name>([&](Name* made) { return made->initWithAction(action, parameter); });  \
    }                                                                                                     \
    ActionEase* Name::make(ActionInterval* inner, bool reversed) const {                                  \
        if (reversed) return Partner::create(inner, parameter_);                                          \
        return create(inner, parameter_);                                                                 \
    }

ENGINE_EASE_CLASSES(ENGINE_EASE_PLAIN_MEMBERS, ENGINE_EASE_PARAMETER_MEMBERS)

} // namespace cocos2d
