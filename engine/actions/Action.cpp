#include "actions/Action.h"

#include "actions/ActionCreation.h"
#include "actions/ActionInterval.h"
#include "app/Director.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

void Action::startWithTarget(Node* target) {
    originalTarget_.set(target);
    target_.set(target);
}

void Action::stop() { target_.set(nullptr); }

void FiniteTimeAction::setDuration(float duration) {
    duration_ = std::isnan(duration) || duration < 0 ? 0.0f : duration;
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAction<Speed>([&](Speed* made) { return made->initWithAction(action, speed); });
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    setInnerAction(action);
    speed_ = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action) { hold(inner_, action); }

Speed* Speed::clone() const { return inner_ ? create(cloneAs<ActionInterval>(inner_), speed_) : nullptr; }

Speed* Speed::reverse() const { return inner_ ? create(reverseAs<ActionInterval>(inner_), speed_) : nullptr; }

bool Speed::isDone() const { return !inner_ || inner_->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    if (!inner_ || std::isnan(speed_)) return;
    inner_->step(dt * speed_);
}

// ---- Follow ----

Follow* Follow::create(Node* followed, const Rect& boundary) {
    return createAction<Follow>([&](Follow* made) { return made->initWithTarget(followed, boundary); });
}

Follow::~Follow() {
    if (followed_) followed_->release();
}

bool Follow::initWithTarget(Node* followed, const Rect& boundary) {
    if (!followed) return false;
    hold(followed_, followed);
    worldRect_ = boundary;
    boundarySet_ = !boundary.equals(Rect::ZERO);
    boundaryFullyCovered_ = false;
    const Size window = Director::getInstance()->getWinSize();
    halfScreen_ = Vec2(window.width / 2, window.height / 2);
    if (!boundarySet_) return true;
    left_ = -((boundary.origin.x + boundary.size.width) - window.width);
    right_ = -boundary.origin.x;
    top_ = -boundary.origin.y;
    bottom_ = -((boundary.origin.y + boundary.size.height) - window.height);
    if (right_ < left_) left_ = right_ = (left_ + right_) / 2;
    if (top_ < bottom_) top_ = bottom_ = (top_ + bottom_) / 2;
    boundaryFullyCovered_ = top_ == bottom_ && left_ == right_;
    return true;
}

Follow* Follow::clone() const { return followed_ ? create(followed_, worldRect_) : nullptr; }

bool Follow::isDone() const { return !followed_ || !followed_->isRunning(); }

// position = half window - followed position, clamped to the boundary
void Follow::step(float dt) {
    Node* target = getTarget();
    if (!target || !followed_) return;
    const Vec2 wanted = halfScreen_ - followed_->getPosition();
    if (!boundarySet_) {
        target->setPosition(wanted);
        return;
    }
    if (boundaryFullyCovered_) return;
    target->setPosition(Vec2(std::clamp(wanted.x, left_, right_), std::clamp(wanted.y, bottom_, top_)));
}

} // namespace cocos2d
