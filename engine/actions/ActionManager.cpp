#include "actions/ActionManager.h"

#include "2d/Node.h"
#include "actions/Action.h"

#include <algorithm>

namespace cocos2d {

ActionManager::~ActionManager() {
    for (auto& element : elements_) {
        if (!element) continue;
        for (Action* action : element->actions) {
            if (action) action->release();
        }
        element->target->release();
    }
    for (Ref* ref : pendingRelease_) ref->release();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : found->second;
}

// The first target, in order of arrival, that runs the action.
ActionManager::Element* ActionManager::ownerOf(const Action* action) const {
    Element* first = nullptr;
    auto owners = owners_.equal_range(action);
    for (auto owner = owners.first; owner != owners.second; ++owner) {
        if (!first || owner->second->slot < first->slot) first = owner->second;
    }
    return first;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = elements_.emplace_back(std::make_unique<Element>()).get();
        element->target = target;
        element->paused = paused;
        element->slot = elements_.size() - 1;
        target->retain();
        index_.emplace(target, element);
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    owners_.emplace(action, element);
    action->startWithTarget(target);
}

void ActionManager::forgetOwner(const Action* action, const Element& element) {
    auto owners = owners_.equal_range(action);
    for (auto owner = owners.first; owner != owners.second; ++owner) {
        if (owner->second == &element) {
            owners_.erase(owner);
            return;
        }
    }
}

// During an update the action's place is emptied and the action let go at
// its end; otherwise it goes now, and its target with its last action.
void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    forgetOwner(action, element);
    if (updating_ > 0) {
        element.actions[index] = nullptr;
        pendingRelease_.push_back(action);
        if (!element.untidy) untidy_.push_back(&element);
        element.untidy = true;
        return;
    }
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    std::vector<Ref*> released;
    if (element.actions.empty()) drop(element, released);
    released.push_back(action);
    for (Ref* ref : released) ref->release();
}

// The element goes and its target joins what the caller lets go.
void ActionManager::drop(Element& element, std::vector<Ref*>& released) {
    index_.erase(element.target);
    released.push_back(element.target);
    elements_[element.slot].reset();
    ++vacantSlots_;
    if (vacantSlots_ > elements_.size() / 2) closeVacantSlots();
}

void ActionManager::closeVacantSlots() {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    for (size_t slot = 0; slot < elements_.size(); ++slot) elements_[slot]->slot = slot;
    vacantSlots_ = 0;
}

// After an update: the emptied places go, and the targets left without actions.
void ActionManager::tidy() {
    std::vector<Ref*> released;
    released.swap(pendingRelease_);
    std::vector<Element*> untidy;
    untidy.swap(untidy_);
    for (Element* element : untidy) {
        element->untidy = false;
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) drop(*element, released);
    }
    for (Ref* ref : released) ref->release();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& element : elements_) {
        if (element) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    target->retain();
    for (size_t i = element->actions.size(); i-- > 0;) {
        if (element->actions[i]) detach(*element, i);
        if (find(target) != element) break;
    }
    target->release();
}

void ActionManager::removeAction(Action* action) {
    Element* element = action ? ownerOf(action) : nullptr;
    if (!element) return;
    auto found = std::find(element->actions.begin(), element->actions.end(), action);
    detach(*element, static_cast<size_t>(found - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    target->retain();
    for (size_t i = element->actions.size(); i-- > 0;) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) detach(*element, i);
        if (find(target) != element) break;
    }
    target->release();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; });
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
    for (size_t i = 0; i < element.actions.size() && !element.paused; ++i) {
        Action* action = element.actions[i];
        if (!action) continue;
        action->step(dt);
        if (element.actions[i] != action || !action->isDone()) continue;
        action->stop();
        if (element.actions[i] == action) detach(element, i);
    }
}

void ActionManager::update(float dt) {
    retain();
    ++updating_;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i].get();
        if (element && !element->paused) stepElement(*element, dt);
    }
    if (--updating_ == 0) tidy();
    release();
}

} // namespace cocos2d
