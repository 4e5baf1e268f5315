#pragma once

namespace cocos2d {

class CustomCommand;
class Renderer;

// The commands of a clipping container, in the order its clip needs them
// (a render texture's pass and a node grid's capture group theirs the same
// way, their steps binding and leaving a framebuffer).
// The container's group stands among the commands around it at the
// container's global z; inside it, the steps that set and undo the clip and
// the sections of drawing between them run in the order they were queued,
// whatever the global z of the container or of the nodes drawn. Each section
// is a group of its own, in which global z orders the nodes' drawing as it
// does anywhere else.
namespace ClipGroup {

// Queues the container's group at its global z: what follows goes into it.
void open(Renderer* renderer, float globalOrder);
// Queues a step of the clip next in the group opened last.
void addStep(Renderer* renderer, CustomCommand& step);
// Queues a section next in the group opened last: what follows goes into it.
void openSection(Renderer* renderer);
// Ends the section or group opened last: what follows goes where it went
// before.
void close(Renderer* renderer);

} // namespace ClipGroup

} // namespace cocos2d
