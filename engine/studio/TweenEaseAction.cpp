/*
 * Runs an interval action along a tween curve by handing the curve's values to the engine's ease
 * action. The whole curve is kept as well, so that make can build clones and reversed copies from
 * it.
 */
#include "studio/TweenEaseAction.h"

#include <algorithm>

namespace cocostudio {

TweenEaseAction::TweenEaseAction(const TweenCurve& curve) : ActionEase(curve.curve), tween_(curve) {
    parameter_ = curve.parameter;
    std::copy(curve.bezier, curve.bezier + 4, bezier_);
}

cocos2d::ActionInterval* TweenEaseAction::wrap(cocos2d::ActionInterval* action, const TweenCurve& curve) {
    if (!action || !curve.eased) return action;
    auto* eased = new TweenEaseAction(curve);
    // Not yet autoreleased at this point, so a failed start is deleted directly.
    if (!eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

// The reverse swaps In and Out; a Bezier curve runs its values backwards.
cocos2d::ActionEase* TweenEaseAction::make(cocos2d::ActionInterval* inner, bool reversed) const {
    TweenCurve curve = tween_;
    if (reversed) {
        curve.curve = cocos2d::reversedCurve(curve.curve);
        // Reads from tween_, not from the copy being overwritten: 0.1, 0.2, 0.7, 1 becomes 0, 0.3,
        // 0.8, 0.9.
        for (int i = 0; i < 4; ++i) curve.bezier[i] = 1 - tween_.bezier[3 - i];
    }
    // The cast needs an eased curve, which objects made by wrap have; for a linear one wrap
    // returns inner itself.
    return static_cast<cocos2d::ActionEase*>(wrap(inner, curve));
}

} // namespace cocostudio
