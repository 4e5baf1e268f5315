#include "actions/ActionManager.h"

#include "2d/Node.h"
#include "actions/Action.h"

#include <algorithm>

namespace cocos2d {

ActionManager::~ActionManager() {
    for (auto& element : elements_) {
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

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        element->paused = paused;
        target->retain();
        index_.emplace(target, element);
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (updating_ > 0) {
        element.actions[index] = nullptr;
        pendingRelease_.push_back(action);
        compactPending_ = true;
        return;
    }
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (element.actions.empty()) compact();
    action->release();
}

void ActionManager::compact() {
    compactPending_ = false;
    std::vector<Ref*> released;
    released.swap(pendingRelease_);
    for (auto it = elements_.begin(); it != elements_.end();) {
        Element& element = **it;
        auto& actions = element.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (!actions.empty()) {
            ++it;
            continue;
        }
        index_.erase(element.target);
        released.push_back(element.target);
        it = elements_.erase(it);
    }
    for (Ref* ref : released) ref->release();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& element : elements_) targets.push_back(element->target);
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    target->retain();
    for (size_t i = element->actions.size(); i-- > 0;) {
        if (element->actions[i]) detach(*element, i);
        if (!find(target)) break;
    }
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element& element = *elements_[i];
        auto found = std::find(element.actions.begin(), element.actions.end(), action);
        if (found == element.actions.end()) continue;
        detach(element, static_cast<size_t>(found - element.actions.begin()));
        return;
    }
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
        if (!find(target)) break;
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
        if (element->paused) continue;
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
        Element& element = *elements_[i];
        if (!element.paused) stepElement(element, dt);
    }
    if (--updating_ == 0 && compactPending_) compact();
    release();
}

} // namespace cocos2d
