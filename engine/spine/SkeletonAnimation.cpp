/*
 * Drives a skeleton node with animation tracks. Loading creates a fresh animation state whose
 * callbacks forward to the listeners stored on the node, and each update advances that state,
 * applies it to the skeleton and recomputes the world transforms. Listeners run in the middle of
 * these calls and may release the node or reload it, so calls that can trigger them hold the node
 * and work on local shared pointers. Calls that need a state do nothing, or return null, while
 * there is none.
 */
#include "spine/SkeletonAnimation.h"

#include "base/Log.h"
#include "base/RefPtr.h"

namespace spine {
namespace {

// Calls a copy of the node's listener: a listener may replace itself.
template <class Listener, class... A>
void callListener(const Listener& listener, A... arguments) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!listener) return;
    Listener call = listener;
    call(arguments...);
}

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                                     float scale) {
    auto* animation = new SkeletonAnimation(skeletonDataFile, atlasFile, scale);
    if (!animation->getSkeleton()) {
        // The node is not in the autorelease pool yet, so it can be deleted directly.
        delete animation;
        return nullptr;
    }
    // The creation reference goes to the autorelease pool; a caller that wants to keep the node
    // must retain it or add it to a parent.
    animation->autorelease();
    return animation;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::SkeletonAnimation(const std::string& skeletonDataFile, const std::string& atlasFile, float scale) {
    // The base's constructor cannot reach this class's hooks: load here.
    initWithFile(skeletonDataFile, atlasFile, scale);
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::skeletonLoaded() {
    // Each load starts with a new state, so tracks and mix times set on the earlier one do not
    // carry over.
    state_ = std::make_shared<spAnimationState>();
    // The lambda reads the member when the event fires. Listeners set after loading therefore take
    // effect, and they survive a reload.
    state_->listeners.start = [this](int track) { callListener(startListener_, track); };
    state_->listeners.end = [this](int track) { callListener(endListener_, track); };
    state_->listeners.complete = [this](int track, int count) { callListener(completeListener_, track, count); };
    state_->listeners.event = [this](int track, spEvent* event) { callListener(eventListener_, track, event); };
}

void SkeletonAnimation::initialize() { SkeletonRenderer::initialize(); }

spAnimation* SkeletonAnimation::animationNamed(const std::string& name) const {
    spAnimation* animation = skeletonData_ ? skeletonData_->findAnimation(name) : nullptr;
    if (!animation) cocos2d::log("spine: animation not found: %s", name.c_str());
    return animation;
}

// The calls into the state hold the node and the state: a listener may drop
// the node or load other files into it.
spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    spAnimation* animation = state_ ? animationNamed(name) : nullptr;
    if (!animation) return nullptr;
    cocos2d::RefPtr<SkeletonAnimation> alive(this);
    const std::shared_ptr<spAnimationState> state = state_;
    spTrackEntry* entry = state->setAnimation(trackIndex, animation, loop);
    // If a listener loaded other files, the entry belongs to the old state, which may be freed
    // when this function returns, so null is returned instead of a pointer that could dangle.
    return state == state_ ? entry : nullptr;
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    spAnimation* animation = state_ ? animationNamed(name) : nullptr;
    if (!animation) return nullptr;
    cocos2d::RefPtr<SkeletonAnimation> alive(this);
    const std::shared_ptr<spAnimationState> state = state_;
    spTrackEntry* entry = state->addAnimation(trackIndex, animation, loop, delay);
    return state == state_ ? entry : nullptr;
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return state_ ? state_->getCurrent(trackIndex) : nullptr;
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    if (!state_) return;
    // Both names are looked up before the test, so each unknown one gets its own log line.
    spAnimation* from = animationNamed(fromAnimation);
    spAnimation* to = animationNamed(toAnimation);
    // The pair is ordered: a mix from walk to run does not set one from run to walk. Setting the
    // same pair again replaces the time.
    if (from && to) state_->mixes[std::make_pair(from, to)] = duration;
}

void SkeletonAnimation::clearTracks() {
    if (!state_) return;
    cocos2d::RefPtr<SkeletonAnimation> alive(this);
    const std::shared_ptr<spAnimationState> state = state_;
    state->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (!state_) return;
    cocos2d::RefPtr<SkeletonAnimation> alive(this);
    const std::shared_ptr<spAnimationState> state = state_;
    state->clearTrack(trackIndex);
}

void SkeletonAnimation::update(float deltaTime) {
    if (!state_) return;
    // A listener may drop the last other hold on this node.
    // A listener may also load other files into it: the state and skeleton
    // of this update stay until it ends.
    cocos2d::RefPtr<SkeletonAnimation> alive(this);
    const std::shared_ptr<spAnimationState> state = state_;
    const std::shared_ptr<spSkeleton> skeleton = skeleton_;
    // The base class gets the unscaled time and only the tracks are scaled: with a time scale of
    // 2, a step of 0.02 advances the tracks by 0.04.
    SkeletonRenderer::update(deltaTime);
    deltaTime *= getTimeScale();
    state->update(deltaTime);
    // The tracks must have advanced before they are applied, and the world transforms come last
    // because they are derived from the local pose.
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
}

} // namespace spine
