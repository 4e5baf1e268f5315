#pragma once

#include <string>
#include <vector>

namespace cocos2d {

class Component;
class Node;

// The components of one node, by name. Each is retained while held; a
// component that already has an owner, or whose name is empty or taken, is
// refused. The owner passes on its enter, exit and update.
class ComponentContainer {
public:
    explicit ComponentContainer(Node* owner) : owner_(owner) {}
    ~ComponentContainer();
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    Component* get(const std::string& name) const;
    bool add(Component* component);
    bool remove(const std::string& name);
    bool remove(Component* component);
    void removeAll();
    bool isEmpty() const { return components_.empty(); }

    void onEnter();
    void onExit();
    void visit(float delta);

private:
    void detach(size_t index);

    Node* owner_;
    std::vector<Component*> components_;
};

} // namespace cocos2d
