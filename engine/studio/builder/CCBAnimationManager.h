#pragma once

#include "2d/NodeLink.h"
#include "actions/ActionInstant.h"
#include "base/Map.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "studio/builder/CCBAnimationManagerDelegate.h"
#include "studio/builder/CCBSequence.h"
#include "studio/builder/DocumentNodeList.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class ActionInterval;
class FiniteTimeAction;
class Node;
class Sequence;
} // namespace cocos2d

namespace cocosbuilder {

// A node's animated properties in each sequence, by sequence id and name.
using NodeSequences = std::map<int, std::map<std::string, cocos2d::RefPtr<CCBSequenceProperty>>>;

// The sequences of one builder document and the nodes they animate. Running
// a sequence turns its keyframes into engine actions on those nodes (and its
// callback and sound channels into actions on the root); when its time is
// up the manager records it as completed, starts the chained sequence and
// tells its delegate and its completed-animation target. Nodes are held
// weakly: a node that is gone is skipped.
class CCBAnimationManager : public cocos2d::Ref {
public:
    // The tag of every action the manager runs.
    static constexpr int kAnimationTag = 0xCCB;

    CCBAnimationManager() = default;
    ~CCBAnimationManager() override;

    bool init() { return true; }

    cocos2d::Vector<CCBSequence*>& getSequences() { return sequences_; }
    void setSequences(const cocos2d::Vector<CCBSequence*>& sequences) { sequences_ = sequences; }
    CCBSequence* getSequence(int sequenceId) const;
    // -1 for an unknown name.
    int getSequenceId(const char* sequenceName) const;
    // 0 for an unknown name.
    float getSequenceDuration(const char* sequenceName) const;
    int getAutoPlaySequenceId() const { return autoPlaySequenceId_; }
    void setAutoPlaySequenceId(int sequenceId) { autoPlaySequenceId_ = sequenceId; }

    cocos2d::Node* getRootNode() const { return rootNode_.get(); }
    void setRootNode(cocos2d::Node* node) { rootNode_.set(node); }
    cocos2d::Ref* getOwner() const;
    void setOwner(cocos2d::Ref* owner);
    bool isJSControlled() const { return jsControlled_; }
    void setJSControlled(bool controlled) { jsControlled_ = controlled; }
    const cocos2d::Size& getRootContainerSize() const { return rootContainerSize_; }
    void setRootContainerSize(const cocos2d::Size& size) { rootContainerSize_ = size; }
    // The node's own size, or the root container's for no node.
    const cocos2d::Size& getContainerSize(cocos2d::Node* node) const;

    // What scripts connect: the document's outlets and callbacks, the
    // keyframe callbacks ("type:name") and the controller's name.
    void addDocumentCallbackNode(cocos2d::Node* node) { documentCallbackNodes_.add(node, rootNode_.get()); }
    void addDocumentCallbackName(std::string name) { documentCallbackNames_.push_back(cocos2d::Value(name)); }
    void addDocumentCallbackControlEvents(int events) { documentCallbackControlEvents_.push_back(cocos2d::Value(events)); }
    void addDocumentOutletNode(cocos2d::Node* node) { documentOutletNodes_.add(node, rootNode_.get()); }
    void addDocumentOutletName(std::string name) { documentOutletNames_.push_back(cocos2d::Value(name)); }
    void addKeyframeCallback(const std::string& identifier) { keyframeCallbacks_.push_back(cocos2d::Value(identifier)); }
    cocos2d::Vector<cocos2d::Node*> getDocumentCallbackNodes() const { return documentCallbackNodes_.nodes(); }
    cocos2d::ValueVector& getDocumentCallbackNames() { return documentCallbackNames_; }
    cocos2d::ValueVector& getDocumentCallbackControlEvents() { return documentCallbackControlEvents_; }
    cocos2d::Vector<cocos2d::Node*> getDocumentOutletNodes() const { return documentOutletNodes_.nodes(); }
    cocos2d::ValueVector& getDocumentOutletNames() { return documentOutletNames_; }
    cocos2d::ValueVector& getKeyframeCallbacks() { return keyframeCallbacks_; }
    void setDocumentControllerName(const std::string& name) { documentControllerName_ = name; }
    std::string getDocumentControllerName() const { return documentControllerName_; }

    // The node's animated properties, and the values they start from.
    void addNode(cocos2d::Node* node, const NodeSequences& sequences);
    void setBaseValue(const cocos2d::Value& value, cocos2d::Node* node, const std::string& propertyName);
    void setObject(cocos2d::Ref* object, cocos2d::Node* node, const std::string& propertyName);
    void moveAnimationsFromNode(cocos2d::Node* fromNode, cocos2d::Node* toNode);

    // Runs a sequence from its start; the properties it leaves alone go back
    // to their base values. A tween duration eases from where the nodes are.
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
    void runAnimationsForSequenceNamed(const char* name);
    // Null when no sequence runs.
    const char* getRunningSequenceName() const;
    std::string getLastCompletedSequenceName() const { return lastCompletedSequenceName_; }

    void setDelegate(CCBAnimationManagerDelegate* delegate) { delegate_ = delegate; }
    CCBAnimationManagerDelegate* getDelegate() const { return delegate_; }
    // The target is held until another replaces it or the manager goes.
    void setAnimationCompletedCallback(cocos2d::Ref* target, cocos2d::SEL_CallFunc callback);
    // The action a callback keyframe runs, by "type:name" (scripts' files).
    void setCallFunc(cocos2d::CallFunc* callFunc, const std::string& callbackNamed);

    // The channels of a sequence as actions for the root; null when empty.
    cocos2d::Sequence* actionForCallbackChannel(CCBSequenceProperty* channel);
    cocos2d::Sequence* actionForSoundChannel(CCBSequenceProperty* channel);

    void debug() const;

private:
    struct NodeRecord {
        cocos2d::NodeLink node;
        NodeSequences sequences;
        std::map<std::string, cocos2d::Value> baseValues;
        std::map<std::string, cocos2d::RefPtr<cocos2d::Ref>> baseObjects;
    };

    NodeRecord* recordOf(cocos2d::Node* node);
    NodeRecord& ensureRecord(cocos2d::Node* node);
    void runNodeSequence(NodeRecord& record, int sequenceId, float tweenDuration);
    void runPropertyKeyframes(cocos2d::Node* node, CCBSequenceProperty* property, float tweenDuration);
    void setAnimatedProperty(cocos2d::Node* node, const std::string& name, const cocos2d::Value& value,
                             cocos2d::Ref* object, float tweenDuration);
    void applyProperty(cocos2d::Node* node, const std::string& name, const cocos2d::Value& value,
                       cocos2d::Ref* object);
    cocos2d::ActionInterval* tweenTo(cocos2d::Node* node, const std::string& name, const cocos2d::Value& value,
                                     cocos2d::Ref* object, float duration);
    cocos2d::ActionInterval* keyframeAction(cocos2d::Node* node, const std::string& name, CCBKeyframe* from,
                                            CCBKeyframe* to);
    cocos2d::FiniteTimeAction* callbackKeyframeAction(const cocos2d::Value& keyframeValue);
    void sequenceCompleted();

    cocos2d::Vector<CCBSequence*> sequences_;
    std::vector<NodeRecord> nodes_;
    cocos2d::NodeLink rootNode_;
    cocos2d::NodeLink owner_;
    bool jsControlled_ = false;
    cocos2d::Size rootContainerSize_;
    int autoPlaySequenceId_ = -1;
    cocos2d::RefPtr<CCBSequence> runningSequence_;
    std::string lastCompletedSequenceName_;
    std::string documentControllerName_;
    DocumentNodeList documentCallbackNodes_;
    cocos2d::ValueVector documentCallbackNames_;
    cocos2d::ValueVector documentCallbackControlEvents_;
    DocumentNodeList documentOutletNodes_;
    cocos2d::ValueVector documentOutletNames_;
    cocos2d::ValueVector keyframeCallbacks_;
    cocos2d::Map<std::string, cocos2d::CallFunc*> keyframeCallFuncs_;
    CCBAnimationManagerDelegate* delegate_ = nullptr;
    cocos2d::RefPtr<cocos2d::Ref> completedTarget_;
    cocos2d::SEL_CallFunc completedCallback_ = nullptr;
};

} // namespace cocosbuilder
