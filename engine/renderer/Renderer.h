#pragma once

#include "renderer/CustomCommand.h"
#include "renderer/RenderQueue.h"
#include "renderer/VertexTypes.h"

#include <epoxy/gl.h>

#include <deque>
#include <vector>

namespace cocos2d {

class MeshCommand;
class Ref;
class RenderCommand;

// Draws a frame's commands. Nodes add commands while they are visited;
// render() sorts each queue by global z and runs it: consecutive quads and
// triangles of one material go into one buffer and one draw call, a custom
// command runs its function, a mesh command draws with the depth test on
// (the 3D group, see RenderQueue), a group command runs its own queue there.
// Scripts run between a node's visit and the render (a GLNode's script draws
// inside it, a script visits nodes itself, and before any scene runs no
// frame renders): each queue keeps copies of the commands queued in it (see
// RenderQueue), and the renderer holds each node that queued commands until
// they have run, since the functions of custom commands read their node.
//
// A custom command may itself queue and render (a GLNode's script draws into
// a render texture): what it queues while it runs goes to queues of its own,
// which a render it asks for runs and which are dropped when it returns, so
// the queues of the render running it stay as they were.
//
// A pass draws into a framebuffer of its own (a render texture's) between a
// begin and an end step. Its group stands among the commands around it at
// the pass's global z, as a clip group does (see ClipGroup): the begin step,
// a section holding everything queued until the pass closes, whatever its
// global z (which orders it within the section), and the end step. A pass
// left open is closed when the queues it is in render, or dropped with them
// when they go undrawn (a custom command's, when it returns); logged either
// way. Groups and passes nest as deep as scripts make them: the render walks
// them with lists of its own, not the call stack.
class Renderer {
public:
    // Vertices one draw call takes at most (16-bit indices).
    static constexpr unsigned int VBO_SIZE = 65536;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Into the queue of the group being built (the main queue outside groups).
    void addCommand(RenderCommand* command);
    void pushGroup(int queueID);
    void popGroup();
    // Whether a group is being built (a render texture's pass begun and not
    // ended, a clipping node's visit): its commands are not complete yet.
    bool isGroupOpen() const { return groupStack_.size() > levelBottom_ + 1; }
    // Opens a pass of the owner: what follows is queued into its section.
    void openPass(const void* owner, float globalOrder, CustomCommand& begin, const CustomCommand& end);
    // Closes the owner's last pass open in the queues being built, closing
    // first the passes opened inside it and left open (logged). False when
    // the owner has none open there.
    bool closePass(const void* owner);
    // Whether a pass of the owner is open.
    bool hasOpenPass(const void* owner) const;
    // A queue for a group of this frame: the queues are taken again from the
    // first after each render, so their number stays that of one frame's groups.
    int createRenderQueue();
    // How many commands were queued since the renderer was made: a node reads
    // it around its drawing to learn whether it queued any.
    size_t getQueuedCommandCount() const { return queuedCommands_; }
    // Holds an object whose commands are queued until the render that runs
    // them is over (or clean() drops them). Once per node and queueing pass.
    void holdUntilRendered(Ref* owner);
    // What waits for a render: the commands queued and the objects held.
    size_t getWaitingCommandCount() const;
    size_t getHeldCount() const { return held_.size(); }

    // Draws and empties the queues being built (inside a command, those it
    // queued). Without a GL context it only empties them.
    void render();
    // Whether render() is running the queues now.
    bool isRendering() const { return rendering_; }
    // Empties the queues being built without drawing; outside a render, lets
    // go of the held objects and of the textures deleted while queued draws
    // bound them.
    void clean();
    // Drops the GL buffers (the context goes); they are made again on use.
    void releaseGLObjects();

    // Figures of the last render: draw calls, quads and vertices drawn.
    unsigned int getDrawnBatches() const { return drawnBatches_; }
    unsigned int getDrawnQuads() const { return drawnQuads_; }
    unsigned int getDrawnVertices() const { return drawnVertices_; }
    // Mesh commands (the 3D group's draws) the last render ran.
    unsigned int getDrawnMeshes() const { return drawnMeshes_; }

private:
    // The main queue of a level before anything is queued in it.
    static constexpr int noQueue = -1;

    struct OpenPass {
        const void* owner;
        CustomCommand end;
        int groupQueue;
        // The group stack's height before the pass's group.
        size_t stackHeight;
    };
    // The place of the next entry to run in a queue being run.
    struct QueuePlace {
        int queueID;
        RenderQueue::Place next;
    };

    void closeLastPass();
    void closeLeftOpenPasses();
    void runQueue(int queueID);
    bool takeOut(int queueID);
    void putBack(int queueID);
    void process(const RenderQueue& queue, const RenderQueue::Entry& entry);
    void runAside(const CustomCommand& command);
    void drawMesh(const MeshCommand& command);
    void append(const QueuedTriangles& copies, const QueuedTriangles::Draw& draw);
    void flush();
    void drawBatch();
    void dropQueue(size_t queueID);
    void releaseHeld();
    bool bindsTexture(GLuint texture) const;

    std::vector<RenderQueue> queues_;
    // The queues that commands go to, innermost group last. Each level (the
    // frame's, and one per custom command running) starts with its main queue.
    std::vector<int> groupStack_;
    // The current level: its first queue and its main queue's place in groupStack_.
    size_t levelFirstQueue_ = 0;
    size_t levelBottom_ = 0;
    // The passes open, innermost last; the current level's from levelFirstPass_.
    std::vector<OpenPass> passes_;
    size_t levelFirstPass_ = 0;
    size_t nextGroupQueue_ = 0;
    // The queues being run, innermost last (taken out of queues_ while they
    // run; a deque keeps each in place while others come and go after it).
    std::deque<RenderQueue> running_;
    std::vector<Ref*> held_;
    size_t queuedCommands_ = 0;
    std::vector<V3F_C4B_T2F> vertices_;
    std::vector<unsigned short> indices_;
    const QueuedTriangles::Draw* batchMaterial_ = nullptr;
    unsigned int batchQuads_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    unsigned int generation_ = 0;
    unsigned int drawnBatches_ = 0;
    unsigned int drawnQuads_ = 0;
    unsigned int drawnVertices_ = 0;
    unsigned int drawnMeshes_ = 0;
    bool rendering_ = false;
};

} // namespace cocos2d
