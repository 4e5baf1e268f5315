/*
 * Keeps the links between actions that hold other actions, and implements the Speed and Follow
 * actions. Links run both ways: a holder retains its inner action, and the inner action records
 * its holder. Each action also caches in levels_ how deep the nesting below it goes, itself
 * included, which lets a new link be checked for cycles and excess depth. After an action's inners
 * change, refreshLevels must run, or later checks would judge by stale depths.
 */
#include "actions/Action.h"

#include "actions/ActionCreation.h"
#include "actions/ActionInterval.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "base/Log.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

// ---- nesting ----

// Every chain of holders is at most kMaxNesting actions long, as this check
// keeps it: inner actions shallower than the deepest this action holds now
// make no chain longer, and none of them holds this action (a holder is
// deeper than what it holds), so they are taken without a walk through the
// holders above, however many there are.
bool Action::acceptsInners(std::initializer_list<const Action*> inners, const InnerSite& site) const {
    size_t below = 0;
    bool cycle = false;
    for (const Action* inner : inners) {
        if (!inner) continue;
        cycle = cycle || inner == this;
        below = std::max(below, inner->levels_);
    }
    // With levels_ at 4, a new inner of 3 levels passes here at once; one of 4 levels needs the
    // walk below.
    if (!cycle && below < levels_) return true;
    // The walk may also set cycle, when it finds one of the inners among the holders above.
    const size_t above = levelsAbove(inners, kMaxNesting, cycle);
    if (cycle) {
        log("%s: the %s would make this action hold itself; it is not set", site.caller, site.what);
        return false;
    }
    // The longest chain through this action is the holders above, the action itself and the levels
    // below: 2 holders and an inner of 3 levels make 6.
    if (above + 1 + below > kMaxNesting) {
        log("%s: the actions would nest deeper than %zu levels; the %s is not set", site.caller, kMaxNesting,
            site.what);
        return false;
    }
    return true;
}

// A layer of holders at a time, each met once per layer: an action held
// through several paths counts at the longest.
size_t Action::levelsAbove(std::initializer_list<const Action*> inners, size_t limit, bool& met) const {
    // The walk ends at limit + 1 levels, enough for the caller to refuse. met is only ever raised,
    // so a cycle the caller has already found stays set.
    if (holders_.empty()) return 0;
    std::vector<const Action*> layer{this};
    std::vector<const Action*> next;
    size_t levels = 0;
    while (levels <= limit) {
        next.clear();
        for (const Action* action : layer) {
            const std::vector<Action*>& holders = action->holders_.distinct();
            next.insert(next.end(), holders.begin(), holders.end());
        }
        if (next.empty()) break;
        // Without removing duplicates, holders that share holders would multiply the entries from
        // layer to layer.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        for (const Action* holder : next) {
            met = met || std::find(inners.begin(), inners.end(), holder) != inners.end();
        }
        ++levels;
        layer.swap(next);
    }
    return levels;
}

void Action::adopt(Action* inner) {
    inner->retain();
    inner->holders_.add(this);
}

// The holder entry goes first, while this action's reference still keeps inner alive.
void Action::letGo(Action* inner) {
    inner->holders_.remove(this);
    Node::releaseLater(inner);
}

// An action without inners has 1 level, and a Speed around it has 2. Null inners are skipped.
size_t Action::innerLevels() const {
    std::vector<const Action*> inners;
    appendInners(inners);
    size_t deepest = 0;
    for (const Action* inner : inners) {
        if (inner) deepest = std::max(deepest, inner->levels_);
    }
    return deepest + 1;
}

// Up through the holders, as far as the levels change.
void Action::refreshLevels() {
    // A work list instead of recursion. An action reached before all its inners have settled is
    // queued again when another of them changes; the walk ends because links form no cycles.
    std::vector<Action*> changed{this};
    while (!changed.empty()) {
        Action* action = changed.back();
        changed.pop_back();
        const size_t levels = action->innerLevels();
        if (levels == action->levels_) continue;
        action->levels_ = levels;
        const std::vector<Action*>& holders = action->holders_.distinct();
        changed.insert(changed.end(), holders.begin(), holders.end());
    }
}

void Action::startWithTarget(Node* target) {
    originalTarget_.set(target);
    target_.set(target);
}

// Only the current target is cleared; the original target stays known after the stop.
void Action::stop() { target_.set(nullptr); }

void Action::setTag(int tag) {
    if (tag == tag_) return;
    tag_ = tag;
    if (runningIn_ > 0) ActionManager::actionRetagged(this);
}

void FiniteTimeAction::setDuration(float duration) {
    // NaN needs its own test because it compares false with 0 and would otherwise be stored.
    duration_ = std::isnan(duration) || duration < 0 ? 0.0f : duration;
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAction<Speed>([&](Speed* made) { return made->initWithAction(action, speed); });
}

Speed::~Speed() { releaseInner(inner_); }

bool Speed::initWithAction(ActionInterval* action, float speed) {
    // The speed is stored only once the inner action is accepted, so a refused call keeps the old
    // speed.
    if (!action || !setInner(inner_, action, {"Speed::initWithAction", "inner action"})) return false;
    speed_ = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action) { setInner(inner_, action, {"Speed::setInnerAction", "inner action"}); }

void Speed::appendInners(std::vector<const Action*>& inners) const { inners.push_back(inner_); }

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
    // A NaN speed would hand the inner action a NaN time step, so the step is skipped. Otherwise
    // dt is scaled: 0.1 at speed 2 advances the inner action by 0.2, and speed 0 holds it in
    // place.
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

// Turns the boundary into limits for the target's position. An 800 x 600 window and a 1000 x 600
// boundary at the origin give x from -200 to 0 and y fixed at 0. A zero rectangle means no limits.
// The window size is read only here, so a later resize has no effect until this runs again.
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
    // A boundary narrower than the window gives crossed limits, which std::clamp does not allow.
    // They merge at their middle, which centres the boundary: 400 wide in an 800 window gives left
    // 400 and right 0, so both become 200.
    if (right_ < left_) left_ = right_ = (left_ + right_) / 2;
    if (top_ < bottom_) top_ = bottom_ = (top_ + bottom_) / 2;
    boundaryFullyCovered_ = top_ == bottom_ && left_ == right_;
    return true;
}

Follow* Follow::clone() const { return followed_ ? create(followed_, worldRect_) : nullptr; }

// The action ends by itself once the followed node is no longer running.
bool Follow::isDone() const { return !followed_ || !followed_->isRunning(); }

// position = half window - followed position, clamped to the boundary
void Follow::step(float dt) {
    Node* target = getTarget();
    if (!target || !followed_) return;
    // With an 800 x 600 window, a node at (700, 300) asks for (-300, 0); an x range of -200 to 0
    // then holds the target at -200.
    const Vec2 wanted = halfScreen_ - followed_->getPosition();
    if (!boundarySet_) {
        target->setPosition(wanted);
        return;
    }
    if (boundaryFullyCovered_) return;
    target->setPosition(Vec2(std::clamp(wanted.x, left_, right_), std::clamp(wanted.y, bottom_, top_)));
}

} // namespace cocos2d
