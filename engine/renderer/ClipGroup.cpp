#include "renderer/ClipGroup.h"

#include "renderer/CustomCommand.h"
#include "renderer/GroupCommand.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

// Everything inside the group shares one global z, so its queue keeps it in
// the order it came.
constexpr float insideOrder = 0.0f;

void pushNewGroup(Renderer* renderer, float globalOrder) {
    // The queue keeps the group's queue and global z only: the command
    // itself is free again once queued.
    GroupCommand group;
    group.init(globalOrder);
    renderer->addCommand(&group);
    renderer->pushGroup(group.getRenderQueueID());
}

} // namespace

namespace ClipGroup {

void open(Renderer* renderer, float globalOrder) { pushNewGroup(renderer, globalOrder); }

void addStep(Renderer* renderer, CustomCommand& step) {
    step.init(insideOrder);
    renderer->addCommand(&step);
}

void openSection(Renderer* renderer) { pushNewGroup(renderer, insideOrder); }

void close(Renderer* renderer) { renderer->popGroup(); }

} // namespace ClipGroup

} // namespace cocos2d
