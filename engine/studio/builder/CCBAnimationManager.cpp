/*
 * Plays keyframed sequences by turning them into engine actions that share one tag, so a new run
 * can stop everything the last one started. A run finds the sequence by id and visits the node
 * records. On each node, unanimated properties go back to their base values, and animated ones
 * take their first keyframe before a chain of tweens follows. The root node carries the timer that
 * ends the run and the callback and sound channels. When the timer fires, the chained sequence
 * starts and the listeners are told. The sequences, root node and records must be in place before
 * a run.
 */
#include "studio/builder/CCBAnimationManager.h"

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "actions/ActionInterval.h"
#include "actions/ActionMotion.h"
#include "actions/ActionTransform.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "studio/builder/CCBPlacement.h"
#include "studio/builder/CCBSelectorResolver.h"

#include <algorithm>

using cocos2d::Node;
using cocos2d::Value;
using cocos2d::ValueVector;

namespace cocosbuilder {

namespace {

// The easing of a keyframe around the tween towards the next one.
cocos2d::ActionInterval* ccbEasedAction(cocos2d::ActionInterval* action, EasingType easing, float parameter) {
    using namespace cocos2d;
    // The parameter reaches only the cubic and elastic easings; bounce and back have none. INSTANT
    // comes back unchanged because keyframeAction builds the hold and jump itself.
    switch (easing) {
    case EasingType::INSTANT:
    case EasingType::LINEAR: return action;
    case EasingType::CUBIC_IN: return EaseIn::create(action, parameter);
    case EasingType::CUBIC_OUT: return EaseOut::create(action, parameter);
    case EasingType::CUBIC_INOUT: return EaseInOut::create(action, parameter);
    case EasingType::ELASTIC_IN: return EaseElasticIn::create(action, parameter);
    case EasingType::ELASTIC_OUT: return EaseElasticOut::create(action, parameter);
    case EasingType::ELASTIC_INOUT: return EaseElasticInOut::create(action, parameter);
    case EasingType::BOUNCE_IN: return EaseBounceIn::create(action);
    case EasingType::BOUNCE_OUT: return EaseBounceOut::create(action);
    case EasingType::BOUNCE_INOUT: return EaseBounceInOut::create(action);
    case EasingType::BACK_IN: return EaseBackIn::create(action);
    case EasingType::BACK_OUT: return EaseBackOut::create(action);
    case EasingType::BACK_INOUT: return EaseBackInOut::create(action);
    }
    // A value that matches no case runs as linear.
    return action;
}

// A value that is no list, or a list too short, reads as 0: from a list holding only 5, index 0
// gives 5 and index 1 gives 0.
float ccbVectorComponent(const Value& value, size_t index) {
    if (value.getType() != Value::Type::VECTOR) return 0.0f;
    const ValueVector& items = value.asValueVector();
    return index < items.size() ? items[index].asFloat() : 0.0f;
}

// A component of a value's list as a byte or an int, as the value reads it
// (a script's number may be any double).
uint8_t ccbVectorByte(const Value& value, size_t index) {
    if (value.getType() != Value::Type::VECTOR) return 0;
    const ValueVector& items = value.asValueVector();
    return index < items.size() ? items[index].asByte() : 0;
}

int ccbVectorInt(const Value& value, size_t index) {
    if (value.getType() != Value::Type::VECTOR) return 0;
    const ValueVector& items = value.asValueVector();
    return index < items.size() ? items[index].asInt() : 0;
}

// Missing components count as 0, so a value that is no list gives black.
cocos2d::Color3B ccbKeyframeColour(const Value& value) {
    return {ccbVectorByte(value, 0), ccbVectorByte(value, 1), ccbVectorByte(value, 2)};
}

} // namespace

CCBAnimationManager::~CCBAnimationManager() = default;

// With duplicate ids the first sequence in the list wins.
CCBSequence* CCBAnimationManager::getSequence(int sequenceId) const {
    for (CCBSequence* sequence : sequences_) {
        if (sequence->getSequenceId() == sequenceId) return sequence;
    }
    return nullptr;
}

// A null name matches nothing and gives -1, as an unknown name does.
int CCBAnimationManager::getSequenceId(const char* sequenceName) const {
    for (CCBSequence* sequence : sequences_) {
        if (sequenceName && std::string(sequence->getName()) == sequenceName) return sequence->getSequenceId();
    }
    return -1;
}

float CCBAnimationManager::getSequenceDuration(const char* sequenceName) const {
    CCBSequence* sequence = getSequence(getSequenceId(sequenceName));
    return sequence ? sequence->getDuration() : 0.0f;
}

cocos2d::Ref* CCBAnimationManager::getOwner() const { return owner_.get(); }

// Only a node can be the owner: an object of another type fails the cast and leaves the owner
// null.
void CCBAnimationManager::setOwner(cocos2d::Ref* owner) { owner_.set(dynamic_cast<Node*>(owner)); }

const cocos2d::Size& CCBAnimationManager::getContainerSize(Node* node) const {
    return node ? node->getContentSize() : rootContainerSize_;
}

// The null test matters because the link of a node that is gone also reads as null; without it a
// null argument would match such a stale record. The pointer holds only until nodes_ grows.
CCBAnimationManager::NodeRecord* CCBAnimationManager::recordOf(Node* node) {
    for (NodeRecord& record : nodes_) {
        if (node && record.node.get() == node) return &record;
    }
    return nullptr;
}

// Adding a record can move the others in the vector, so use the returned reference before the next
// call that may add one.
CCBAnimationManager::NodeRecord& CCBAnimationManager::ensureRecord(Node* node) {
    if (NodeRecord* existing = recordOf(node)) return *existing;
    nodes_.emplace_back();
    nodes_.back().node.set(node);
    return nodes_.back();
}

// Replaces the node's sequences as a whole but keeps its base values and objects, so these setters
// can be called in any order.
void CCBAnimationManager::addNode(Node* node, const NodeSequences& sequences) {
    if (node) ensureRecord(node).sequences = sequences;
}

// For "position" and "scale" the third component of this value is the placement type that tweenTo
// applies to the keyframes as well.
void CCBAnimationManager::setBaseValue(const Value& value, Node* node, const std::string& propertyName) {
    if (node) ensureRecord(node).baseValues[propertyName] = value;
}

void CCBAnimationManager::setObject(cocos2d::Ref* object, Node* node, const std::string& propertyName) {
    if (node) ensureRecord(node).baseObjects[propertyName] = object;
}

// The whole record changes hands, base values included. Nothing happens when the source has no
// record or the destination already has one, which keeps one record per node. Actions already
// running stay on the old node.
void CCBAnimationManager::moveAnimationsFromNode(Node* fromNode, Node* toNode) {
    NodeRecord* record = recordOf(fromNode);
    if (!record || !toNode || recordOf(toNode)) return;
    record->node.set(toNode);
}

void CCBAnimationManager::setAnimationCompletedCallback(cocos2d::Ref* target, cocos2d::SEL_CallFunc callback) {
    completedTarget_ = target;
    completedCallback_ = callback;
}

// The key must have the "type:name" form that callbackKeyframeAction builds. Erasing first makes a
// second call with the same key replace the earlier action.
void CCBAnimationManager::setCallFunc(cocos2d::CallFunc* callFunc, const std::string& callbackNamed) {
    keyframeCallFuncs_.erase(callbackNamed);
    keyframeCallFuncs_.insert(callbackNamed, callFunc);
}

const char* CCBAnimationManager::getRunningSequenceName() const {
    return runningSequence_ ? runningSequence_->getName() : nullptr;
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

// An unknown name becomes -1; unless a sequence has that id, the run is logged and dropped.
void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration) {
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), tweenDuration);
}

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration) {
    CCBSequence* sequence = getSequence(sequenceId);
    Node* root = rootNode_.get();
    // Returning before anything is stopped leaves the sequence that is running untouched.
    if (!sequence || !root) {
        cocos2d::log("CCBAnimationManager: no sequence %d%s", sequenceId, root ? "" : " (the root node is gone)");
        return;
    }
    // Written as a negated test so that NaN becomes 0 too, not just negative durations.
    if (!(tweenDuration > 0)) tweenDuration = 0;
    // This also removes the previous run's completion timer, so a sequence cut short never reports
    // itself as completed.
    root->stopAllActionsByTag(kAnimationTag);
    for (NodeRecord& record : nodes_) runNodeSequence(record, sequenceId, tweenDuration);

    // The timer is added after the loop above because the root may have a record of its own, and
    // runNodeSequence would then stop a timer already tagged on it. The captured reference keeps
    // the manager alive until the timer is gone.
    cocos2d::RefPtr<CCBAnimationManager> self(this);
    // The keyframes start late by the blend time, so the end moves with them: a 2 second sequence
    // with a 0.5 second blend completes after 2.5 seconds.
    auto* completion = cocos2d::Sequence::createWithTwoActions(
        cocos2d::DelayTime::create(sequence->getDuration() + tweenDuration),
        cocos2d::CallFunc::create([self] { self->sequenceCompleted(); }));
    completion->setTag(kAnimationTag);
    root->runAction(completion);
    for (cocos2d::Sequence* channel :
         {actionForCallbackChannel(sequence->getCallbackChannel()), actionForSoundChannel(sequence->getSoundChannel())}) {
        if (!channel) continue;
        channel->setTag(kAnimationTag);
        root->runAction(channel);
    }
    runningSequence_ = sequence;
}

// Moves one node into the sequence. A property missing from the sequence returns to its base
// value, so nothing lingers from the previous run.
void CCBAnimationManager::runNodeSequence(NodeRecord& record, int sequenceId, float tweenDuration) {
    cocos2d::RefPtr<Node> node(record.node.get());
    if (!node) return;
    node->stopAllActionsByTag(kAnimationTag);
    auto found = record.sequences.find(sequenceId);
    // A shared empty map lets the reference below bind without copying when the node has no entry
    // for this sequence; all its properties then go back to base.
    static const std::map<std::string, cocos2d::RefPtr<CCBSequenceProperty>> none;
    const auto& animated = found == record.sequences.end() ? none : found->second;
    for (const auto& base : record.baseValues) {
        if (!animated.count(base.first)) setAnimatedProperty(node.get(), base.first, base.second, nullptr, tweenDuration);
    }
    for (const auto& base : record.baseObjects) {
        if (!animated.count(base.first)) setAnimatedProperty(node.get(), base.first, Value(), base.second.get(), tweenDuration);
    }
    for (const auto& property : animated) {
        const auto& keyframes = property.second->getKeyframes();
        // A property listed without keyframes still counts as animated above, so it gets neither
        // its base value nor a keyframe and stays as it is.
        if (keyframes.empty()) continue;
        CCBKeyframe* first = keyframes.front();
        // The first value is set now, or eased in over the blend, and not at the first keyframe's
        // time. The tweens that follow rely on it, above all rotation, which turns by differences.
        setAnimatedProperty(node.get(), property.first, first->getValue(), first->getObject(), tweenDuration);
        runPropertyKeyframes(node.get(), property.second.get(), tweenDuration);
    }
}

// Chains one action per pair of neighbouring keyframes. With a first keyframe at 1 second and a
// 0.5 second blend, the chain waits 1.5 seconds, then tweens. A single keyframe needs no chain,
// since its value is already set.
void CCBAnimationManager::runPropertyKeyframes(Node* node, CCBSequenceProperty* property, float tweenDuration) {
    const auto& keyframes = property->getKeyframes();
    if (keyframes.size() < 2) return;
    cocos2d::Vector<cocos2d::FiniteTimeAction*> actions;
    const float start = keyframes.front()->getTime() + tweenDuration;
    if (start > 0) actions.pushBack(cocos2d::DelayTime::create(start));
    for (size_t i = 0; i + 1 < keyframes.size(); ++i) {
        if (auto* action = keyframeAction(node, property->getName(), keyframes.at(i), keyframes.at(i + 1))) {
            actions.pushBack(action);
        }
    }
    if (actions.empty()) return;
    auto* sequence = cocos2d::Sequence::create(actions);
    sequence->setTag(kAnimationTag);
    node->runAction(sequence);
}

// Builds the span between two keyframes. The easing comes from the earlier one; the later one's
// easing applies to the span after it.
cocos2d::ActionInterval* CCBAnimationManager::keyframeAction(Node* node, const std::string& name, CCBKeyframe* from,
                                                             CCBKeyframe* to) {
    // Keyframes out of time order give a span of 0 instead of a negative duration.
    const float duration = std::max(0.0f, to->getTime() - from->getTime());
    // An instant keyframe holds its value for the whole span, then jumps.
    const bool instant = from->getEasingType() == EasingType::INSTANT;
    const float tweenDuration = instant ? 0.0f : duration;
    // From 10 to 350 degrees this turns 340 degrees forwards. Being relative, it ends at the right
    // angle only if the node stands at the earlier keyframe's value when it starts.
    cocos2d::ActionInterval* tween =
        name == "rotation"
            // Keyframes turn by their difference, never by the shorter way round.
            ? cocos2d::RotateBy::create(tweenDuration, to->getValue().asFloat() - from->getValue().asFloat())
            : tweenTo(node, name, to->getValue(), to->getObject(), tweenDuration);
    if (!tween) return nullptr;
    // For an instant keyframe at 1 second with the next at 3, this waits 2 seconds and then sets
    // the new value with a tween of no length.
    if (instant) return cocos2d::Sequence::createWithTwoActions(cocos2d::DelayTime::create(duration), tween);
    return ccbEasedAction(tween, from->getEasingType(), from->getEasingOpt());
}

// Makes the action that brings a property to a value, or null for a name it doesn't know, which
// callers skip. Rotation comes here only for the blend into a sequence, since keyframeAction and
// applyProperty handle it themselves.
cocos2d::ActionInterval* CCBAnimationManager::tweenTo(Node* node, const std::string& name, const Value& value,
                                                      cocos2d::Ref* object, float duration) {
    using namespace cocos2d;
    NodeRecord* record = recordOf(node);
    // Keyframes of position and scale hold just the two numbers used here; how to read them comes
    // from the base value. Without a base value the type is 0.
    const Value base = record && record->baseValues.count(name) ? record->baseValues[name] : Value();
    if (name == "position") {
        const auto type = static_cast<PositionType>(ccbVectorInt(base, 2));
        Node* parent = node->getParent();
        const Vec2 point(ccbVectorComponent(value, 0), ccbVectorComponent(value, 1));
        // The target is worked out now, from the parent's present size, or the root container's
        // when there is no parent. A later resize doesn't alter an action already made.
        return MoveTo::create(duration, absolutePosition(point, type, getContainerSize(parent)));
    }
    if (name == "scale") {
        const auto type = static_cast<ScaleType>(ccbVectorInt(base, 2));
        return ScaleTo::create(duration, absoluteScale(ccbVectorComponent(value, 0), type),
                               absoluteScale(ccbVectorComponent(value, 1), type));
    }
    if (name == "skew") return SkewTo::create(duration, ccbVectorComponent(value, 0), ccbVectorComponent(value, 1));
    if (name == "rotation") return RotateTo::create(duration, value.asFloat());
    if (name == "opacity") return FadeTo::create(duration, value.asByte());
    if (name == "color") return TintTo::create(duration, ccbKeyframeColour(value));
    // Visibility has no values in between, so the old state holds for the whole duration and
    // switches at its end.
    if (name == "visible") {
        FiniteTimeAction* change = value.asBool() ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
        return Sequence::createWithTwoActions(DelayTime::create(duration), change);
    }
    // The frame is retained until the action goes, while the node is only linked, so the action
    // does not keep its own target alive. The sprite is looked up when the change fires.
    if (name == "displayFrame") {
        NodeLink target;
        target.set(node);
        RefPtr<Ref> frame(object);
        auto* change = CallFunc::create([target, frame] {
            auto* sprite = dynamic_cast<Sprite*>(target.get());
            auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame.get());
            if (sprite && spriteFrame) sprite->setSpriteFrame(spriteFrame);
        });
        return Sequence::createWithTwoActions(DelayTime::create(duration), change);
    }
    cocos2d::log("CCBAnimationManager: the property \"%s\" cannot be animated", name.c_str());
    return nullptr;
}

void CCBAnimationManager::setAnimatedProperty(Node* node, const std::string& name, const Value& value,
                                              cocos2d::Ref* object, float tweenDuration) {
    // These two switch at once even during a blend, because tweenTo would hold the old state until
    // the blend's end.
    if (tweenDuration <= 0 || name == "visible" || name == "displayFrame") {
        applyProperty(node, name, value, object);
        return;
    }
    if (cocos2d::ActionInterval* tween = tweenTo(node, name, value, object, tweenDuration)) {
        tween->setTag(kAnimationTag);
        node->runAction(tween);
    }
}

void CCBAnimationManager::applyProperty(Node* node, const std::string& name, const Value& value,
                                        cocos2d::Ref* object) {
    if (name == "rotation") {
        node->setRotation(value.asFloat());
    } else if (name == "opacity") {
        node->setOpacity(value.asByte());
    } else if (name == "color") {
        node->setColor(ccbKeyframeColour(value));
    } else if (name == "visible") {
        node->setVisible(value.asBool());
    } else if (name == "skew") {
        node->setSkewX(ccbVectorComponent(value, 0));
        node->setSkewY(ccbVectorComponent(value, 1));
    } else if (name == "displayFrame") {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
        auto* frame = dynamic_cast<cocos2d::SpriteFrame*>(object);
        if (sprite && frame) sprite->setSpriteFrame(frame);
    } else if (cocos2d::ActionInterval* jump = tweenTo(node, name, value, object, 0)) {
        // Position and scale go through their placement rules: an instant
        // tween applies them at once.
        cocos2d::RefPtr<cocos2d::ActionInterval> held(jump);
        jump->startWithTarget(node);
        jump->update(1.0f);
    }
}

// Reads a callback keyframe as a list of name and target type. Null means nothing to call; the
// channel then keeps its timing without it.
cocos2d::FiniteTimeAction* CCBAnimationManager::callbackKeyframeAction(const Value& keyframeValue) {
    const ValueVector items =
        keyframeValue.getType() == Value::Type::VECTOR ? keyframeValue.asValueVector() : ValueVector();
    if (items.size() < 2) return nullptr;
    const std::string name = items[0].asString();
    const int type = items[1].asInt();
    if (jsControlled_) {
        // Type 1 with the name "hit" looks up "1:hit". A clone is returned so that the stored
        // action stays free for other keyframes and later runs.
        cocos2d::CallFunc* callFunc = keyframeCallFuncs_.at(std::to_string(type) + ":" + name);
        return callFunc ? callFunc->clone() : nullptr;
    }
    // Every type other than DOCUMENT_ROOT goes to the owner. The selector is resolved here, when
    // the sequence starts, but the target is checked again when the keyframe fires, as it may be
    // gone by then.
    Node* target = type == static_cast<int>(TargetType::DOCUMENT_ROOT) ? rootNode_.get() : owner_.get();
    auto* resolver = dynamic_cast<CCBSelectorResolver*>(target);
    SEL_CallFuncN selector = resolver ? resolver->onResolveCCBCCCallFuncSelector(target, name.c_str()) : nullptr;
    if (!selector) return nullptr;
    cocos2d::NodeLink link;
    link.set(target);
    return cocos2d::CallFunc::create([link, selector] {
        if (Node* node = link.get()) (node->*selector)(node);
    });
}

// Turns absolute keyframe times into waits between them: times 0.5, 0.5 and 2 give waits of 0.5,
// none and 1.5. The keyframes must be in time order.
cocos2d::Sequence* CCBAnimationManager::actionForCallbackChannel(CCBSequenceProperty* channel) {
    if (!channel) return nullptr;
    cocos2d::Vector<cocos2d::FiniteTimeAction*> actions;
    float lastTime = 0;
    for (CCBKeyframe* keyframe : channel->getKeyframes()) {
        const float wait = keyframe->getTime() - lastTime;
        lastTime = keyframe->getTime();
        if (wait > 0) actions.pushBack(cocos2d::DelayTime::create(wait));
        if (cocos2d::FiniteTimeAction* action = callbackKeyframeAction(keyframe->getValue())) actions.pushBack(action);
    }
    return actions.empty() ? nullptr : cocos2d::Sequence::create(actions);
}

cocos2d::Sequence* CCBAnimationManager::actionForSoundChannel(CCBSequenceProperty* channel) {
    if (!channel) return nullptr;
    cocos2d::Vector<cocos2d::FiniteTimeAction*> actions;
    float lastTime = 0;
    for (CCBKeyframe* keyframe : channel->getKeyframes()) {
        const float wait = keyframe->getTime() - lastTime;
        lastTime = keyframe->getTime();
        if (wait > 0) actions.pushBack(cocos2d::DelayTime::create(wait));
        const ValueVector sound = keyframe->getValue().getType() == Value::Type::VECTOR
                                      ? keyframe->getValue().asValueVector()
                                      : ValueVector();
        // The wait is already in the chain, so skipping an incomplete entry doesn't shift the
        // sounds after it.
        if (sound.size() < 4) continue;
        const std::string file = sound[0].asString();
        const float pitch = sound[1].asFloat();
        const float pan = sound[2].asFloat();
        const float gain = sound[3].asFloat();
        // The values are captured by copy, so the action doesn't depend on the keyframe once made.
        actions.pushBack(cocos2d::CallFunc::create([file, pitch, pan, gain] {
            CocosDenshion::SimpleAudioEngine::getInstance()->playEffect(file, false, pitch, pan, gain);
        }));
    }
    return actions.empty() ? nullptr : cocos2d::Sequence::create(actions);
}

void CCBAnimationManager::sequenceCompleted() {
    if (!runningSequence_) return;
    // Starting the chained sequence stops the tagged timer whose lambda holds the manager, and a
    // listener may release it too; this reference keeps it alive to the end of the method.
    cocos2d::RefPtr<CCBAnimationManager> self(this);
    // Copied before the sequence is let go below. The local copy also stays valid for the delegate
    // if a listener starts another run.
    const std::string name = runningSequence_->getName();
    const int next = runningSequence_->getChainedSequenceId();
    runningSequence_ = nullptr;
    lastCompletedSequenceName_ = name;
    // The chained sequence starts before the listeners hear of the end, so they already see it as
    // running, and a sequence they start replaces it. An id of -1 means no chain.
    if (next != -1) runAnimationsForSequenceIdTweenDuration(next, 0);
    if (delegate_) delegate_->completedAnimationSequenceNamed(name.c_str());
    // Held locally because the callback may set a new target, which would release this one in the
    // middle of its own call.
    cocos2d::RefPtr<cocos2d::Ref> target = completedTarget_;
    if (target && completedCallback_) (target.get()->*completedCallback_)();
}

// The node count is the number of records, including those whose node is gone.
void CCBAnimationManager::debug() const {
    cocos2d::log("CCBAnimationManager: %zu sequences, %zu animated nodes, running %s, last completed \"%s\"",
                 sequences_.size(), nodes_.size(), runningSequence_ ? runningSequence_->getName() : "none",
                 lastCompletedSequenceName_.c_str());
}

} // namespace cocosbuilder
