#pragma once

#include "renderer/RenderCommand.h"

#include <functional>

namespace cocos2d {

// Runs its function at its place in the frame, with the batch before it
// drawn; the function draws with GL (through the state cache) as it likes.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}
    void init(float globalOrder) { setGlobalOrder(globalOrder); }
    void execute() const {
        if (func) func();
    }

    std::function<void()> func;
};

} // namespace cocos2d
