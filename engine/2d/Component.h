#pragma once

#include "base/Ref.h"

#include <string>

namespace cocos2d {

class Node;

// Component lifecycle actions as the script engine receives them.
enum ComponentScriptAction {
    kComponentOnEnter = 0,
    kComponentOnExit = 1,
    kComponentOnUpdate = 2,
};

// A piece of behaviour attached to a node. Its enter, exit and update reach
// the script engine, so that a script subclass can do the work itself.
class Component : public Ref {
public:
    static Component* create();

    virtual bool init() { return true; }
    virtual void onEnter();
    virtual void onExit();
    virtual void update(float delta);

    // The name a node finds it by, the node that holds it, and whether it updates.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }
    virtual bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::string name_;
    Node* owner_ = nullptr;
    bool enabled_ = true;
};

} // namespace cocos2d
