/*
 * Carries out changes that take no time: visibility, position, sprite flips, removal from the
 * parent and function calls. A step ignores its time and calls update with 1, and the work happens
 * there, or in execute for the two function calls. The changes read the target anew at each update
 * and do nothing without one. A reversed action is a new one built from the settings, not from the
 * state the target had before.
 */
#include "actions/ActionInstant.h"

#include "2d/Sprite.h"
#include "actions/ActionCreation.h"
#include "base/RefPtr.h"

namespace cocos2d {

void ActionInstant::step(float dt) { update(1.0f); }

namespace {

// Serves the actions with no settings to store: their setup cannot fail. The generic parameter
// lets one lambda fit each type.
auto accept = [](auto*) { return true; };

} // namespace

Show* Show::create() { return createAction<Show>(accept); }

void Show::update(float time) {
    if (Node* target = getTarget()) target->setVisible(true);
}

Show* Show::clone() const { return create(); }

// Hides the target even if it was already visible before the Show ran.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAction<Hide>(accept); }

void Hide::update(float time) {
    if (Node* target = getTarget()) target->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAction<ToggleVisibility>(accept); }

void ToggleVisibility::update(float time) {
    // Depends on the state at that moment, so running it twice brings back the first state.
    if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    return createAction<RemoveSelf>([&](RemoveSelf* made) { return made->init(isNeedCleanUp); });
}

bool RemoveSelf::init(bool isNeedCleanUp) {
    isNeedCleanUp_ = isNeedCleanUp;
    return true;
}

// The removal may stop and free the actions that run this one: the action
// holds itself and the target until it returns.
void RemoveSelf::update(float time) {
    const RefPtr<RemoveSelf> self(this);
    const RefPtr<Node> target(getTarget());
    if (target) target->removeFromParentAndCleanup(isNeedCleanUp_);
}

RemoveSelf* RemoveSelf::clone() const { return create(isNeedCleanUp_); }

Place* Place::create(const Vec2& position) {
    return createAction<Place>([&](Place* made) { return made->initWithPosition(position); });
}

bool Place::initWithPosition(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float time) {
    if (Node* target = getTarget()) target->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

// The former position is not recorded, so reversing places the target at the same point again.
Place* Place::reverse() const { return clone(); }

FlipX* FlipX::create(bool flipped) {
    return createAction<FlipX>([&](FlipX* made) { return made->initWithFlipX(flipped); });
}

bool FlipX::initWithFlipX(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipX::update(float time) {
    // The cast gives null both for no target and for a node that is not a sprite, so either is
    // passed over.
    if (auto* target = dynamic_cast<Sprite*>(getTarget())) target->setFlippedX(flipped_);
}

FlipX* FlipX::clone() const { return create(flipped_); }

// Sets the opposite flag: the reverse of create(true) unflips the sprite, even one that was
// flipped beforehand.
FlipX* FlipX::reverse() const { return create(!flipped_); }

FlipY* FlipY::create(bool flipped) {
    return createAction<FlipY>([&](FlipY* made) { return made->initWithFlipY(flipped); });
}

bool FlipY::initWithFlipY(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipY::update(float time) {
    if (auto* target = dynamic_cast<Sprite*>(getTarget())) target->setFlippedY(flipped_);
}

FlipY* FlipY::clone() const { return create(flipped_); }

FlipY* FlipY::reverse() const { return create(!flipped_); }

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAction<CallFunc>([&](CallFunc* made) { return made->initWithFunction(function); });
}

bool CallFunc::initWithFunction(const std::function<void()>& function) {
    function_ = function;
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an action without a function does nothing.
    if (function_) function_();
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAction<CallFuncN>([&](CallFuncN* made) { return made->initWithFunction(function); });
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& function) {
    // Kept apart from the function_ of CallFunc, which stays empty here; the execute override
    // reads only this one.
    functionN_ = function;
    return true;
}

// Calls with the target while it lives; the action holds itself meanwhile,
// as the function may let go of the node that ran it.
void CallFuncN::execute() {
    if (!functionN_) return;
    retain();
    // The call runs on a copy, so what the function captured stays alive even if initWithFunction
    // replaces the member meanwhile.
    const auto function = functionN_;
    function(getTarget());
    // This may free the action, so no member may be touched after it.
    release();
}

CallFuncN* CallFuncN::clone() const { return create(functionN_); }

} // namespace cocos2d
