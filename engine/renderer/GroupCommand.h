#pragma once

#include "renderer/RenderCommand.h"

namespace cocos2d {

// Stands in the queue for a queue of its own: the commands a node adds
// between the renderer's pushGroup and popGroup run together here, sorted
// among themselves (render textures, clipping).
class GroupCommand : public RenderCommand {
public:
    GroupCommand() : RenderCommand(Type::GROUP) {}
    // Takes a queue of the renderer for this frame: call it each frame
    // before the group's commands are added.
    void init(float globalOrder);
    int getRenderQueueID() const { return queueID_; }

private:
    int queueID_ = -1;
};

} // namespace cocos2d
