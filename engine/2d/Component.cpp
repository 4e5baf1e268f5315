#include "2d/Component.h"

#include "script/ScriptEvents.h"

namespace cocos2d {

Component* Component::create() {
    auto* component = new Component();
    component->autorelease();
    return component;
}

// A component has no native behaviour of its own to fall back on.
void Component::onEnter() { sendActionEventToScript(kComponentEvent, this, kComponentOnEnter); }

void Component::onExit() { sendActionEventToScript(kComponentEvent, this, kComponentOnExit); }

void Component::update(float) { sendActionEventToScript(kComponentEvent, this, kComponentOnUpdate); }

} // namespace cocos2d
