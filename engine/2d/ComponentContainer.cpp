/*
 * Keeps a node's components in the order they were added and hands the node's enter, exit and
 * update on to them. A component added to or removed from a running node gets its enter or exit at
 * that moment, as the node's own call has already gone by or is yet to come. Every removal goes
 * through detach(), which undoes what add() set up.
 */
#include "2d/ComponentContainer.h"

#include "2d/Component.h"
#include "2d/Node.h"
#include "base/RefPtr.h"

#include <algorithm>

namespace cocos2d {

ComponentContainer::~ComponentContainer() { removeAll(); }

Component* ComponentContainer::get(const std::string& name) const {
    for (Component* component : components_) {
        if (component->getName() == name) return component;
    }
    return nullptr;
}

bool ComponentContainer::add(Component* component) {
    if (!component || component->getOwner() || component->getName().empty() || get(component->getName())) {
        return false;
    }
    component->retain();
    components_.push_back(component);
    component->setOwner(owner_);
    // The owner is set before this call, so onEnter can already reach the node.
    if (owner_->isRunning()) component->onEnter();
    return true;
}

// The component leaves the list before its onExit runs, so that code no longer finds it here but
// can still ask for its owner. The release comes last, since it may delete the component.
void ComponentContainer::detach(size_t index) {
    Component* component = components_[index];
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
    if (owner_->isRunning()) component->onExit();
    component->setOwner(nullptr);
    component->release();
}

bool ComponentContainer::remove(const std::string& name) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->getName() == name) {
            detach(i);
            return true;
        }
    }
    return false;
}

bool ComponentContainer::remove(Component* component) {
    auto found = std::find(components_.begin(), components_.end(), component);
    if (found == components_.end()) return false;
    detach(static_cast<size_t>(found - components_.begin()));
    return true;
}

void ComponentContainer::removeAll() {
    while (!components_.empty()) detach(components_.size() - 1);
}

void ComponentContainer::onEnter() {
    const std::vector<Component*> snapshot = components_;
    for (Component* component : snapshot) component->onEnter();
}

void ComponentContainer::onExit() {
    const std::vector<Component*> snapshot = components_;
    for (Component* component : snapshot) component->onExit();
}

// A component's update may drop the owner, and with it this container: the
// owner is held until the updates are done.
void ComponentContainer::visit(float delta) {
    const RefPtr<Node> owner(owner_);
    std::vector<Component*> snapshot = components_;
    // Held for the pass, so a component removed by another's update still exists when its turn
    // comes; the owner test below then skips it. One added meanwhile waits for the next visit.
    for (Component* component : snapshot) component->retain();
    for (Component* component : snapshot) {
        if (component->isEnabled() && component->getOwner() == owner_) component->update(delta);
        component->release();
    }
}

} // namespace cocos2d
