#pragma once

#include "base/Ref.h"
#include "base/Vector.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Action;
class Node;

// Steps the actions of its targets. Each target keeps its actions in order
// of arrival and is held while it has any. An action may remove itself,
// other actions or its target while it is being stepped: what is removed
// then is let go once the update ends.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every target that runs; gives back the ones it paused.
    Vector<Node*> pauseAllRunningActions();
    void resumeTargets(const Vector<Node*>& targets);

    // Steps every action of every target that is not paused, then lets go of
    // the finished ones.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void stepElement(Element& element, float dt);
    void detach(Element& element, size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    std::vector<Ref*> pendingRelease_;
    int updating_ = 0;
    // Set when something was let go during an update.
    bool compactPending_ = false;
};

} // namespace cocos2d
