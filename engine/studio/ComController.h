#pragma once

#include "2d/Component.h"
#include "studio/InputDelegate.h"

namespace cocostudio {

// The component that scripts extend: its enter, exit and update reach the
// script object's own "onEnter", "onExit" and "update" (see Component).
class ComController : public cocos2d::Component, public InputDelegate {
public:
    static constexpr const char* kComponentName = "ComController";

    static ComController* create();
    ComController() { setName(kComponentName); }
};

} // namespace cocostudio
