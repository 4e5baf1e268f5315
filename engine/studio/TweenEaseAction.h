#pragma once

#include "actions/ActionEase.h"
#include "studio/TweenCurve.h"

namespace cocostudio {

// An interval action eased along an editor tween type's curve.
class TweenEaseAction : public cocos2d::ActionEase {
public:
    // The action eased along the curve (null when it would nest too deep); a
    // linear curve leaves it as it is.
    static cocos2d::ActionInterval* wrap(cocos2d::ActionInterval* action, const TweenCurve& curve);
    explicit TweenEaseAction(const TweenCurve& curve);

    TweenEaseAction* clone() const override { return static_cast<TweenEaseAction*>(cloneEase()); }
    cocos2d::ActionEase* reverse() const override { return reverseEase(); }

protected:
    cocos2d::ActionEase* make(cocos2d::ActionInterval* inner, bool reversed) const override;

private:
    TweenCurve tween_;
};

} // namespace cocostudio
