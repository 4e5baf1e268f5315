#pragma once

#include "actions/ActionList.h"
#include "base/PointerMap.h"
#include "base/Ref.h"
#include "base/Vector.h"

#include <map>
#include <memory>
#include <vector>

namespace cocos2d {

class Action;
class Node;

// Steps the actions of its targets. Each target keeps its actions in order
// of arrival and is held while it has any; a target's entry, an action's
// targets and a target's actions by tag are found at the same cost however
// many there are. An action may remove itself, other actions or its target
// while it is being stepped: what is removed then is let go once the update
// ends.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    // Removes the action from the first target, in order of arrival, that runs it.
    void removeAction(Action* action);
    // The first of the target's actions with the tag, in order of arrival.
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

    // What an action tells every manager when its tag changes.
    static void actionRetagged(const Action* action);

private:
    struct Element {
        Node* target = nullptr;
        ActionList actions;
        bool paused = false;
        size_t slot = 0;           // in elements_
        unsigned long arrival = 0; // orders the targets that run one action
        bool untidy = false;       // removals during an update left empty places or no action
    };
    // The targets running an action: one in place, or more by the arrival
    // of their elements.
    struct Owners {
        Element* sole = nullptr;
        std::shared_ptr<std::map<unsigned long, Element*>> more;
    };

    Element* find(const Node* target) const;
    Element* ownerOf(const Action* action) const;
    void stepElement(Element& element, float dt);
    void detach(Element& element, size_t place);
    // Detaches each of the actions that the target still runs.
    void detachEach(Node* target, Element* element, const std::vector<Action*>& actions, const int* tag);
    void addOwner(Action* action, Element* element);
    void forgetOwner(Action* action, const Element& element);
    void settle(Element& element, std::vector<Ref*>& released);
    void drop(Element& element, std::vector<Ref*>& released);
    void closeVacantSlots();
    void tidy();

    // Targets in order of arrival, with empty slots where targets left
    // (closed up once they are half of them), and each target's and each
    // action's elements by hash.
    std::vector<std::unique_ptr<Element>> elements_;
    size_t vacantSlots_ = 0;
    unsigned long nextArrival_ = 0;
    PointerMap<Element*> index_;
    PointerMap<Owners> owners_;
    // What removals during an update left for its end.
    std::vector<Element*> untidy_;
    std::vector<Ref*> pendingRelease_;
    int updating_ = 0;
};

} // namespace cocos2d
