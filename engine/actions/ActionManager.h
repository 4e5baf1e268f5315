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
// of arrival and is held while it has any; a target's or an action's entry
// is found at the same cost however many targets there are. An action may remove itself,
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
        size_t slot = 0;      // in elements_
        bool untidy = false;  // actions holds the empty places of removals during an update
    };

    Element* find(const Node* target) const;
    Element* ownerOf(const Action* action) const;
    void stepElement(Element& element, float dt);
    void detach(Element& element, size_t index);
    void forgetOwner(const Action* action, const Element& element);
    void drop(Element& element, std::vector<Ref*>& released);
    void closeVacantSlots();
    void tidy();

    // Targets in order of arrival, with empty slots where targets left
    // (closed up once they are half of them), and each target's and each
    // action's element by hash.
    std::vector<std::unique_ptr<Element>> elements_;
    size_t vacantSlots_ = 0;
    std::unordered_map<const Node*, Element*> index_;
    std::unordered_multimap<const Action*, Element*> owners_;
    // What removals during an update left for its end.
    std::vector<Element*> untidy_;
    std::vector<Ref*> pendingRelease_;
    int updating_ = 0;
};

} // namespace cocos2d
