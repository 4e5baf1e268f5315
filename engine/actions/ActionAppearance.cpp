/*
 * Changes how a node looks: whether it is visible, how opaque it is and what colour it has. The
 * actions read the node's present state when they start and need that start before any update. The
 * fades and tints then work out each value from that starting state and the time, not from the
 * value set last, so large or uneven steps add up no error. The target is held weakly, so it is
 * checked for null before each use.
 */
#include "actions/ActionAppearance.h"

#include "actions/ActionCreation.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// A colour or opacity channel from a mixed value; NaN (a time an easing
// made of bad parameters) gives 0.
uint8_t channel(float value) { return static_cast<uint8_t>(std::fmin(std::fmax(value, 0.0f), 255.0f)); }

} // namespace

// ---- Blink ----

Blink* Blink::create(float duration, int blinks) {
    return createAction<Blink>([&](Blink* made) { return made->initWithDuration(duration, blinks); });
}

bool Blink::initWithDuration(float duration, int blinks) {
    ActionInterval::initWithDuration(duration);
    blinks_ = blinks;
    return true;
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Put back before the base class stops, while the target can still be asked for. A node hidden
    // before the action ends hidden, whatever the last blink showed.
    if (Node* target = getTarget()) target->setVisible(originalVisible_);
    ActionInterval::stop();
}

// visible = frac(t × blinks) > 0.5
void Blink::update(float time) {
    Node* target = getTarget();
    // With no blinks the node is left as it is. Once the action is done, visibility is left to
    // stop, so a last update can't overrule it.
    if (!target || blinks_ <= 0 || isDone()) return;
    // With 3 blinks, time 0.1 gives phase 0.3 (hidden) and time 0.25 gives 0.75 (visible), so each
    // slice begins hidden and ends visible.
    const float phase = std::fmod(time * static_cast<float>(blinks_), 1.0f);
    target->setVisible(phase > 0.5f);
}

// ---- FadeTo, FadeIn, FadeOut ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAction<FadeTo>([&](FadeTo* made) { return made->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

// The opacity to go back to is known only once the action has started, so the way back is the same
// fade.
FadeTo* FadeTo::reverse() const { return clone(); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

// opacity = from + (to - from) × t
void FadeTo::update(float time) {
    if (Node* target = getTarget()) {
        // From 200 to 100 at time 0.25 gives 175. A time outside 0..1 can take the mix past a
        // byte's range, and channel holds it at the nearer end.
        target->setOpacity(channel(from_ + (static_cast<float>(to_) - from_) * time));
    }
}

FadeIn* FadeIn::create(float duration) {
    return createAction<FadeIn>([&](FadeIn* made) { return made->initWithDuration(duration, 255); });
}

// Done here because the slot belongs to this class: by the time a base destructor runs,
// appendInners no longer reaches it.
FadeIn::~FadeIn() { releaseInner(reverseAction_); }

void FadeIn::setReverseAction(FadeTo* action) {
    // A refused action leaves the one already held in place; null takes it out, and reverse makes
    // a FadeOut again.
    setInner(reverseAction_, action, {"FadeIn::setReverseAction", "reverse action"});
}

void FadeIn::appendInners(std::vector<const Action*>& inners) const { inners.push_back(reverseAction_); }

FadeIn* FadeIn::clone() const { return create(duration_); }

// Hands out a copy, so running or changing the result does not touch the action held here.
FadeTo* FadeIn::reverse() const { return reverseAction_ ? reverseAction_->clone() : FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAction<FadeOut>([&](FadeOut* made) { return made->initWithDuration(duration, 0); });
}

FadeOut::~FadeOut() { releaseInner(reverseAction_); }

void FadeOut::setReverseAction(FadeTo* action) {
    setInner(reverseAction_, action, {"FadeOut::setReverseAction", "reverse action"});
}

void FadeOut::appendInners(std::vector<const Action*>& inners) const { inners.push_back(reverseAction_); }

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return reverseAction_ ? reverseAction_->clone() : FadeIn::create(duration_); }

// ---- TintTo, TintBy ----

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAction<TintTo>([&](TintTo* made) { return made->initWithDuration(duration, red, green, blue); });
}

bool TintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    ActionInterval::initWithDuration(duration);
    to_ = Color3B(red, green, blue);
    return true;
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

TintTo* TintTo::reverse() const { return clone(); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

// colour = from + (to - from) × t per component
void TintTo::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    auto mix = [time](uint8_t from, uint8_t to) { return channel(from + (static_cast<float>(to) - from) * time); };
    target->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAction<TintBy>(
        [&](TintBy* made) { return made->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    ActionInterval::initWithDuration(duration);
    delta_[0] = deltaRed;
    delta_[1] = deltaGreen;
    delta_[2] = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const { return create(duration_, delta_[0], delta_[1], delta_[2]); }

// Negating an int16_t gives an int, hence the casts. The reverse starts from the colour it finds,
// so what was cut off at the limits does not come back: 200 tinted by 100 stops at 255, and the
// reverse takes it to 155.
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-delta_[0]), static_cast<int16_t>(-delta_[1]),
                  static_cast<int16_t>(-delta_[2]));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

// colour = from + delta × t per component, within 0..255
void TintBy::update(float time) {
    Node* target = getTarget();
    if (!target) return;
    // Only the result is held within range, not the delta: from 200 with a delta of 100, time 0.5
    // gives 250 and time 1 gives 255.
    auto shift = [time](uint8_t from, int16_t delta) { return channel(from + delta * time); };
    target->setColor(Color3B(shift(from_.r, delta_[0]), shift(from_.g, delta_[1]), shift(from_.b, delta_[2])));
}

} // namespace cocos2d
