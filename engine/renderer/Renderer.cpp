/*
 * Gathers commands into render queues, then walks them from the main queue, merging neighbouring
 * triangle draws into batches and running custom and mesh commands one at a time. addCommand()
 * files into the queue on top of groupStack_; render() closes open passes, sorts, runs and cleans
 * up. A custom command may queue and render in its turn, so levelFirstQueue_, levelBottom_ and
 * levelFirstPass_ mark where the current level begins, and clean() leaves the queues, groups and
 * passes below those marks alone.
 */
#include "renderer/Renderer.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "renderer/ClipGroup.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/MeshCommand.h"
#include "renderer/TrianglesCommand.h"

#include <algorithm>
#include <cstddef>

namespace cocos2d {

namespace {

bool sameMaterial(const QueuedTriangles::Draw& a, const QueuedTriangles::Draw& b) {
    return a.materialID != 0 && a.materialID == b.materialID;
}

} // namespace

Renderer::Renderer() : groupStack_{noQueue} {
    vertices_.reserve(VBO_SIZE);
    // Four vertices of a quad go with six indices, hence the 6 / 4.
    indices_.reserve(VBO_SIZE * 6 / 4);
    GL::setQueuedTextureCheck([this](GLuint texture) { return bindsTexture(texture); });
}

Renderer::~Renderer() {
    // The check captures this renderer, so it has to go before the queues do: textures released
    // with them would otherwise ask a renderer half destroyed.
    GL::setQueuedTextureCheck(nullptr);
    releaseGLObjects();
}

void Renderer::releaseGLObjects() {
    // Buffer names die with their context, and in a later one the same numbers may belong to other
    // objects, so they are deleted only in the context that made them.
    if (GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    }
    vertexBuffer_ = indexBuffer_ = 0;
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    if (command->isTriangles()) {
        const unsigned int vertices = static_cast<TrianglesCommand*>(command)->getTriangles().vertCount;
        // append() can start a new batch between draws but cannot split one, so a single draw has
        // to fit a batch by itself.
        if (vertices > VBO_SIZE) {
            log("Renderer: a command of %u vertices is more than one draw takes; skipped", vertices);
            return;
        }
    }
    // The queue is made on the first command, so a level that queues nothing keeps noQueue and
    // render() has nothing to run.
    if (groupStack_.back() == noQueue) groupStack_.back() = createRenderQueue();
    queues_[static_cast<size_t>(groupStack_.back())].push_back(command);
    ++queuedCommands_;
}

void Renderer::holdUntilRendered(Ref* owner) {
    // Balanced by the release in releaseHeld(), which clean() calls only when no render is under
    // way.
    owner->retain();
    held_.push_back(owner);
}

// A release may free a node, and its destructor may reach the renderer: the
// walk reads the list afresh at each step.
void Renderer::releaseHeld() {
    for (size_t i = 0; i < held_.size(); ++i) held_[i]->release();
    held_.clear();
}

size_t Renderer::getWaitingCommandCount() const {
    size_t count = 0;
    for (size_t i = 0; i < nextGroupQueue_; ++i) count += queues_[i].size();
    // Queues being run have been swapped out of queues_, so they are counted here.
    for (const RenderQueue& queue : running_) count += queue.size();
    return count;
}

void Renderer::pushGroup(int queueID) {
    if (queueID >= 0 && static_cast<size_t>(queueID) < nextGroupQueue_) groupStack_.push_back(queueID);
}

void Renderer::popGroup() {
    if (isGroupOpen()) groupStack_.pop_back();
}

void Renderer::openPass(const void* owner, float globalOrder, CustomCommand& begin, const CustomCommand& end) {
    // Taken before anything is opened, so that closeLastPass() can cut the stack back to this
    // height whatever was pushed since.
    const size_t stackHeight = groupStack_.size();
    ClipGroup::open(this, globalOrder);
    // Recorded between open() and openSection(), so the queue remembered is the pass's own group
    // and not its section; the end step goes there.
    passes_.push_back(OpenPass{owner, end, groupStack_.back(), stackHeight});
    ClipGroup::addStep(this, begin);
    ClipGroup::openSection(this);
}

bool Renderer::closePass(const void* owner) {
    // Searches from the innermost pass outwards and stops at the current level, so a command
    // cannot close a pass begun outside it. With A, B and C open, ending A finds i = 1, reports
    // two and closes C, B and then A.
    for (size_t i = passes_.size(); i > levelFirstPass_; --i) {
        if (passes_[i - 1].owner != owner) continue;
        if (i < passes_.size()) {
            log("Renderer: %zu render texture begin(s) inside the pass that ends were never ended; closed first",
                passes_.size() - i);
        }
        while (passes_.size() >= i) closeLastPass();
        return true;
    }
    return false;
}

bool Renderer::hasOpenPass(const void* owner) const {
    return std::any_of(passes_.begin(), passes_.end(), [owner](const OpenPass& pass) { return pass.owner == owner; });
}

// Whatever the pass's section holds (groups opened in it and never closed
// too) ends where the end step goes: into the pass's group, after the section.
void Renderer::closeLastPass() {
    OpenPass pass = std::move(passes_.back());
    passes_.pop_back();
    // The stack may already be lower than when the pass began; without the min, resize() would
    // grow it with zeros, and 0 is a real queue number.
    groupStack_.resize(std::min(groupStack_.size(), pass.stackHeight));
    groupStack_.push_back(pass.groupQueue);
    ClipGroup::addStep(this, pass.end);
    groupStack_.pop_back();
}

void Renderer::closeLeftOpenPasses() {
    if (passes_.size() == levelFirstPass_) return;
    log("Renderer: %zu render texture begin(s) never ended; closed where the frame renders",
        passes_.size() - levelFirstPass_);
    while (passes_.size() > levelFirstPass_) closeLastPass();
}

int Renderer::createRenderQueue() {
    // Queues are used again from frame to frame: clean() only moves nextGroupQueue_ back, and a
    // new one is built only when all that exist are taken.
    if (nextGroupQueue_ >= queues_.size()) queues_.emplace_back();
    return static_cast<int>(nextGroupQueue_++);
}

// Resets the current level to its empty state, whether its commands were rendered or not. Outside
// any custom command that is everything; inside one, the outer queues, groups and passes stay.
void Renderer::clean() {
    if (passes_.size() > levelFirstPass_) {
        log("Renderer: %zu render texture begin(s) never ended; what they drew is dropped",
            passes_.size() - levelFirstPass_);
        passes_.erase(passes_.begin() + static_cast<std::ptrdiff_t>(levelFirstPass_), passes_.end());
    }
    for (size_t i = levelFirstQueue_; i < nextGroupQueue_; ++i) dropQueue(i);
    nextGroupQueue_ = levelFirstQueue_;
    // Keeps the level's bottom slot, which must exist for addCommand(), and forgets its queue,
    // which has just been dropped.
    groupStack_.erase(groupStack_.begin() + static_cast<std::ptrdiff_t>(levelBottom_ + 1), groupStack_.end());
    groupStack_.back() = noQueue;
    vertices_.clear();
    indices_.clear();
    batchMaterial_ = nullptr;
    batchQuads_ = 0;
    // The render around a command goes on running commands that point into
    // the held objects and bind the kept textures.
    if (!rendering_) {
        releaseHeld();
        GL::releaseKeptTextures();
    }
}

// What the copies hold may go with them (a texture, whose deletion asks
// which queued draws bind it): the queue is out of the list while it empties.
void Renderer::dropQueue(size_t queueID) {
    RenderQueue queue;
    std::swap(queue, queues_[queueID]);
    queue.clear();
    // Hands the emptied queue back, so the room its lists have grown to serves the next frame.
    std::swap(queue, queues_[queueID]);
}

void Renderer::render() {
    const bool outermost = !rendering_;
    // Only the outermost render resets the counts; what a render inside a command draws adds to
    // the same frame's totals.
    if (outermost) drawnBatches_ = drawnQuads_ = drawnVertices_ = drawnMeshes_ = 0;
    if (GL::isContextAvailable()) closeLeftOpenPasses();
    // Read from the bottom of the level, not the top of the stack, so a group left open does not
    // change where the walk starts.
    const int mainQueue = groupStack_[levelBottom_];
    if (GL::isContextAvailable() && mainQueue != noQueue) {
        // Queues of outer levels are left as they are: they were sorted before the render now
        // running them began.
        for (size_t i = levelFirstQueue_; i < nextGroupQueue_; ++i) queues_[i].sort();
        rendering_ = true;
        runQueue(mainQueue);
        // The last batch has nothing after it that would send it out.
        flush();
        // Stays true when this render runs inside another, so that clean() keeps the held objects
        // the outer one still needs.
        rendering_ = !outermost;
    }
    // Also runs when nothing could be drawn, so without a context the commands do not pile up.
    clean();
}

// Groups nest as deep as scripts make them (a pass begun thousands of times
// in one callback): the walk keeps its place in each with a list of its own,
// not the call stack.
void Renderer::runQueue(int queueID) {
    std::vector<QueuePlace> walk;
    // walk and running_ grow and shrink together, so running_.back() is always the queue of
    // walk.back().
    if (takeOut(queueID)) walk.push_back({queueID, {}});
    while (!walk.empty()) {
        QueuePlace& place = walk.back();
        const RenderQueue& queue = running_.back();
        const RenderQueue::Entry* entry = queue.next(place.next);
        if (!entry) {
            putBack(place.queueID);
            walk.pop_back();
            continue;
        }
        if (entry->kind != RenderQueue::Kind::GROUP) {
            process(queue, *entry);
            continue;
        }
        // Sends out what was queued before the group, so its draws start a new batch.
        flush();
        const int group = static_cast<int>(entry->copy);
        // Pushing may move the list's elements, so place is not used after this.
        if (takeOut(group)) walk.push_back({group, {}});
    }
}

// A group never runs inside itself: its queue is out of queues_ while it
// runs (a group standing for it finds it empty).
bool Renderer::takeOut(int queueID) {
    if (queueID < 0 || static_cast<size_t>(queueID) >= queues_.size()) return false;
    running_.emplace_back();
    std::swap(running_.back(), queues_[static_cast<size_t>(queueID)]);
    return true;
}

void Renderer::putBack(int queueID) {
    // The swap moves the lists whole and leaves their elements where they are in memory.
    // batchMaterial_ may point at a draw of this queue, and it stays good while the batch goes on
    // into the outer queue.
    std::swap(running_.back(), queues_[static_cast<size_t>(queueID)]);
    running_.pop_back();
}

void Renderer::process(const RenderQueue& queue, const RenderQueue::Entry& entry) {
    switch (entry.kind) {
    case RenderQueue::Kind::TRIANGLES: append(queue.triangles(), queue.triangles().draw(entry.copy)); break;
    case RenderQueue::Kind::CUSTOM:
        // The batch has to go out first: it was queued earlier, so it belongs underneath, and the
        // clean() in runAside() would otherwise throw it away.
        flush();
        runAside(queue.custom(entry.copy));
        break;
    case RenderQueue::Kind::MESH:
        flush();
        drawMesh(queue.mesh(entry.copy));
        break;
    case RenderQueue::Kind::GROUP: break; // entered by runQueue
    }
}

// The command runs a level above the render's: its own queues start after
// the last one taken, and its groups above the stack's top.
void Renderer::runAside(const CustomCommand& command) {
    const size_t outerFirstQueue = levelFirstQueue_;
    const size_t outerBottom = levelBottom_;
    const size_t outerFirstPass = levelFirstPass_;
    // With three queues taken and one slot on the stack, the command's level starts at queue 3 and
    // slot 1.
    levelFirstQueue_ = nextGroupQueue_;
    levelBottom_ = groupStack_.size();
    levelFirstPass_ = passes_.size();
    groupStack_.push_back(noQueue);
    command.execute();
    // Drops what the command queued and did not render. It must run while the marks are still the
    // command's own: it brings the stack down to the slot pushed above, which the next line
    // removes.
    clean();
    groupStack_.pop_back();
    levelFirstQueue_ = outerFirstQueue;
    levelBottom_ = outerBottom;
    levelFirstPass_ = outerFirstPass;
}

bool Renderer::bindsTexture(GLuint texture) const {
    for (size_t i = 0; i < nextGroupQueue_; ++i) {
        if (queues_[i].bindsTexture(texture)) return true;
    }
    // The queues being run are out of queues_, yet their remaining draws still bind their
    // textures.
    for (const RenderQueue& queue : running_) {
        if (queue.bindsTexture(texture)) return true;
    }
    return false;
}

// A 3D draw runs with the depth test on (nearer or equal wins) and the
// command's depth writes and culling; the 2D state comes back after it.
void Renderer::drawMesh(const MeshCommand& command) {
    const bool depthTestBefore = GL::isDepthTestEnabled();
    GL::depthTest(true);
    glDepthFunc(GL_LEQUAL);
    GL::depthWrite(command.writesDepth());
    GL::cullFace(command.isCullEnabled(), command.getCullFace());
    command.execute();
    ++drawnMeshes_;
    GL::cullFace(false, GL_BACK);
    // Writes go back on because clearing the depth buffer obeys this mask too.
    GL::depthWrite(true);
    GL::depthTest(depthTestBefore);
}

void Renderer::append(const QueuedTriangles& copies, const QueuedTriangles::Draw& draw) {
    // A draw joins the batch only with the same non-zero material and while the vertices still
    // fit; a material of 0 does not match even itself.
    if (batchMaterial_ && (!sameMaterial(*batchMaterial_, draw) || vertices_.size() + draw.vertexCount > VBO_SIZE)) {
        flush();
    }
    // Draws in one batch share a material, so the latest serves as well as the first. The pointer
    // leads into the queue's copies, which have to stay until the flush.
    batchMaterial_ = &draw;
    // Taken before the vertices are added: with 8 in the batch, a draw's indices 0, 1, 2 become 8,
    // 9, 10.
    const auto base = static_cast<unsigned short>(vertices_.size());
    const V3F_C4B_T2F* vertices = copies.verticesOf(draw);
    vertices_.insert(vertices_.end(), vertices, vertices + draw.vertexCount);
    const unsigned short* indices = copies.indicesOf(draw);
    for (unsigned int i = 0; i < draw.indexCount; ++i) indices_.push_back(static_cast<unsigned short>(base + indices[i]));
    batchQuads_ += draw.quadCount;
}

void Renderer::flush() {
    // The lists are emptied even when nothing is drawn, so vertices whose indices were all left
    // out do not leak into the next batch.
    if (batchMaterial_ && !indices_.empty()) drawBatch();
    vertices_.clear();
    indices_.clear();
    batchMaterial_ = nullptr;
    batchQuads_ = 0;
}

void Renderer::drawBatch() {
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = indexBuffer_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
    }
    if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    if (!indexBuffer_) glGenBuffers(1, &indexBuffer_);
    GL::bindVertexBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F) * vertices_.size()), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(unsigned short) * indices_.size()),
                 indices_.data(), GL_STREAM_DRAW);

    GLProgramState* state = batchMaterial_->state.get();
    // The vertices were put under their model-view when they were queued, so the identity is
    // passed here; another transform would apply it twice.
    if (state) state->applyGLProgram(Mat4::IDENTITY);
    GL::bindTexture2D(batchMaterial_->texture);
    GL::blendFunc(batchMaterial_->blend.src, batchMaterial_->blend.dst);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    // With a vertex buffer bound, the last argument is a byte offset into it and not an address,
    // so the buffer must be bound before these calls.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    // GL_TRUE scales the bytes to 0 to 1: 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
    if (state) state->applyUniforms();
    // The null is offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    // While an index buffer is bound, glDrawElements() takes its pointer as an offset, so it is
    // unbound for code that passes indices from memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GL::bindVertexBuffer(0);

    ++drawnBatches_;
    drawnQuads_ += batchQuads_;
    drawnVertices_ += static_cast<unsigned int>(vertices_.size());
}

} // namespace cocos2d
