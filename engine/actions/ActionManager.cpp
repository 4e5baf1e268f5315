/*
 * Runs actions on their targets: addAction files an action in its target's element, update steps
 * the elements in order of arrival, and detach takes an action out. Elements are found by target
 * through index_ and by action through owners_, which must change together with elements_. While
 * updating_ is above zero, a removal frees no element and moves no place, so the loops' indices
 * and pointers stay valid; tidy catches up when the outermost update ends. In detach and tidy the
 * releases come last, because they may run code that calls back into the manager.
 */
#include "actions/ActionManager.h"

#include "2d/Node.h"
#include "actions/Action.h"
#include "base/RefPtr.h"

#include <algorithm>
#include <utility>

namespace cocos2d {

namespace {

// Every live manager, so that an action's new tag reaches the ones that run
// it. Never destroyed: managers may outlive the program's static objects.
std::vector<ActionManager*>& liveManagers() {
    static auto* managers = new std::vector<ActionManager*>();
    return *managers;
}

} // namespace

ActionManager::ActionManager() { liveManagers().push_back(this); }

ActionManager::~ActionManager() {
    // Leaves the list first, so a tag change caused by the releases below no longer reaches this
    // manager.
    auto& managers = liveManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    for (auto& element : elements_) {
        if (!element) continue;
        for (size_t place = 0; place < element->actions.places(); ++place) {
            Action* action = element->actions.at(place);
            if (!action) continue;
            --action->runningIn_;
            action->release();
        }
        element->target->release();
    }
    for (Ref* ref : pendingRelease_) ref->release();
}

void ActionManager::actionRetagged(const Action* action) {
    for (ActionManager* manager : liveManagers()) {
        const Owners* owners = manager->owners_.find(action);
        if (!owners) continue;
        if (owners->sole) owners->sole->actions.retagged(action);
        if (!owners->more) continue;
        for (const auto& owner : *owners->more) owner.second->actions.retagged(action);
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    Element* const* found = index_.find(target);
    return found ? *found : nullptr;
}

// The first target, in order of arrival, that runs the action.
ActionManager::Element* ActionManager::ownerOf(const Action* action) const {
    const Owners* owners = owners_.find(action);
    if (!owners) return nullptr;
    return owners->more ? owners->more->begin()->second : owners->sole;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = elements_.emplace_back(std::make_unique<Element>()).get();
        element->target = target;
        // The paused argument counts only for a new element; a target already listed keeps its own
        // state.
        element->paused = paused;
        element->slot = elements_.size() - 1;
        element->arrival = nextArrival_++;
        target->retain();
        index_[target] = element;
    }
    // A target runs an action at most once; adding it again neither retains nor restarts it.
    if (element->actions.placeOf(action) != ActionList::npos) return;
    action->retain();
    element->actions.append(action);
    addOwner(action, element);
    // Started last, when the action is listed and owned, so a start that removes the action can
    // find it.
    action->startWithTarget(target);
}

// A single owner sits in sole, without a map. A second one moves it into more, keyed by arrival,
// so that begin() is the earliest target; sole is then null.
void ActionManager::addOwner(Action* action, Element* element) {
    ++action->runningIn_;
    Owners& owners = owners_[action];
    if (!owners.sole && !owners.more) {
        owners.sole = element;
        return;
    }
    if (!owners.more) {
        Element* sole = std::exchange(owners.sole, nullptr);
        owners.more = std::make_shared<std::map<unsigned long, Element*>>();
        owners.more->emplace(sole->arrival, sole);
    }
    owners.more->emplace(element->arrival, element);
}

void ActionManager::forgetOwner(Action* action, const Element& element) {
    --action->runningIn_;
    Owners* owners = owners_.find(action);
    if (!owners->more) {
        owners_.erase(action);
        return;
    }
    owners->more->erase(element.arrival);
    // The map serves two or more owners; when one is left, it goes back into sole.
    if (owners->more->size() > 1) return;
    owners->sole = owners->more->begin()->second;
    owners->more.reset();
}

// During an update the action's place is emptied and the action let go at
// its end; otherwise it goes now, and its target with its last action.
void ActionManager::detach(Element& element, size_t place) {
    Action* action = element.actions.at(place);
    forgetOwner(action, element);
    element.actions.vacate(place);
    if (updating_ > 0) {
        // The list's reference passes to pendingRelease_, so an action that removes itself inside
        // step stays alive until the update ends.
        pendingRelease_.push_back(action);
        // The flag lets an element into untidy_ once, so tidy does not meet one that an earlier
        // entry already dropped.
        if (!element.untidy) untidy_.push_back(&element);
        element.untidy = true;
        return;
    }
    std::vector<Ref*> released;
    // settle may destroy the element, so it is not used after this.
    settle(element, released);
    released.push_back(action);
    for (Ref* ref : released) ref->release();
}

// An element without actions goes; one whose empty places outnumber its
// actions has them closed up.
void ActionManager::settle(Element& element, std::vector<Ref*>& released) {
    if (element.actions.empty()) {
        drop(element, released);
    } else if (element.actions.vacant() > element.actions.count()) {
        element.actions.closeUp();
    }
}

// The element goes and its target joins what the caller lets go.
void ActionManager::drop(Element& element, std::vector<Ref*>& released) {
    index_.erase(element.target);
    released.push_back(element.target);
    elements_[element.slot].reset();
    ++vacantSlots_;
    // With 5 slots, 5 / 2 is 2, so the third vacancy closes them up; a lone slot closes up at
    // once.
    if (vacantSlots_ > elements_.size() / 2) closeVacantSlots();
}

void ActionManager::closeVacantSlots() {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    for (size_t slot = 0; slot < elements_.size(); ++slot) elements_[slot]->slot = slot;
    vacantSlots_ = 0;
}

// After an update: the places emptied go, and the targets left without actions.
void ActionManager::tidy() {
    std::vector<Ref*> released;
    // Swapped out first: a release below may lead to another update or removal, which then fills
    // fresh lists.
    released.swap(pendingRelease_);
    std::vector<Element*> untidy;
    untidy.swap(untidy_);
    for (Element* element : untidy) {
        element->untidy = false;
        settle(*element, released);
    }
    for (Ref* ref : released) ref->release();
}

void ActionManager::removeAllActions() {
    // Collected first, as dropping an element can close up elements_ in the middle of a walk.
    std::vector<Node*> targets;
    for (auto& element : elements_) {
        if (element) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

// One after the other, as long as the target keeps the element: letting go
// of an action may change what the target runs.
void ActionManager::detachEach(Node* target, Element* element, const std::vector<Action*>& actions, const int* tag) {
    const RefPtr<Node> keep(target);
    for (Action* action : actions) {
        if (find(target) != element) return;
        // An action gone meanwhile is only compared by address; its tag is read once it is known
        // to be listed, and so still held.
        const size_t place = element->actions.placeOf(action);
        if (place != ActionList::npos && (!tag || action->getTag() == *tag)) detach(*element, place);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) detachEach(target, element, element->actions.allLastFirst(), nullptr);
}

void ActionManager::removeAction(Action* action) {
    Element* element = action ? ownerOf(action) : nullptr;
    if (element) detach(*element, element->actions.placeOf(action));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    const size_t place = element ? element->actions.firstPlaceWithTag(tag) : ActionList::npos;
    if (place != ActionList::npos) detach(*element, place);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Element* element = find(target)) detachEach(target, element, element->actions.withTagLastFirst(tag), &tag);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    const size_t place = element ? element->actions.firstPlaceWithTag(tag) : ActionList::npos;
    return place == ActionList::npos ? nullptr : element->actions.at(place);
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? static_cast<ssize_t>(element->actions.count()) : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

Vector<Node*> ActionManager::pauseAllRunningActions() {
    Vector<Node*> paused;
    for (auto& element : elements_) {
        // Targets already paused are left out, so handing the result to resumeTargets does not
        // wake them.
        if (!element || element->paused) continue;
        element->paused = true;
        paused.pushBack(element->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const Vector<Node*>& targets) {
    for (Node* target : targets) resumeTarget(target);
}

inline void ActionManager::stepElement(Element& element, float dt) {
    ActionList& actions = element.actions;
    // places() is read anew each time, so an action appended by a step is stepped in this same
    // pass; pausing the target ends the pass.
    for (size_t place = 0; place < actions.places() && !element.paused; ++place) {
        Action* action = actions.at(place);
        if (!action) continue;
        action->step(dt);
        // The action may have left its place during step. Comparing the place also catches one
        // that was removed and added again, which now sits further on.
        if (actions.at(place) != action || !action->isDone()) continue;
        action->stop();
        if (actions.at(place) == action) detach(element, place);
    }
}

void ActionManager::update(float dt) {
    // The update holds the manager itself, as a step may let go of the last other reference.
    retain();
    ++updating_;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i].get();
        if (element && !element->paused) stepElement(*element, dt);
    }
    // Nested updates leave the tidying to the outermost one, whose loop still relies on its places
    // and slots.
    if (--updating_ == 0) tidy();
    release();
}

} // namespace cocos2d
