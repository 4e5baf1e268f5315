#pragma once

#include "base/Ref.h"

namespace cocos2d {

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
};

} // namespace cocos2d
