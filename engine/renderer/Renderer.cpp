#include "renderer/Renderer.h"

#include "base/Log.h"
#include "base/Ref.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/GroupCommand.h"
#include "renderer/MeshCommand.h"
#include "renderer/TrianglesCommand.h"

#include <cstddef>

namespace cocos2d {

namespace {

bool sameMaterial(const QueuedTriangles::Draw& a, const QueuedTriangles::Draw& b) {
    return a.materialID != 0 && a.materialID == b.materialID;
}

} // namespace

Renderer::Renderer() : queues_(1), groupStack_{0} {
    vertices_.reserve(VBO_SIZE);
    indices_.reserve(VBO_SIZE * 6 / 4);
}

Renderer::~Renderer() { releaseGLObjects(); }

void Renderer::releaseGLObjects() {
    if (GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    }
    vertexBuffer_ = indexBuffer_ = 0;
}

void Renderer::addCommand(RenderCommand* command) { addCommand(command, groupStack_.back()); }

void Renderer::addCommand(RenderCommand* command, int queueID) {
    if (!command || queueID < 0 || static_cast<size_t>(queueID) >= queues_.size()) return;
    if (command->isTriangles()) {
        const unsigned int vertices = static_cast<TrianglesCommand*>(command)->getTriangles().vertCount;
        if (vertices > VBO_SIZE) {
            log("Renderer: a command of %u vertices is more than one draw takes; skipped", vertices);
            return;
        }
    }
    queues_[static_cast<size_t>(queueID)].push_back(command);
    ++queuedCommands_;
    GL::keepDeletedTextures(true);
}

void Renderer::holdUntilRendered(Ref* owner) {
    owner->retain();
    held_.push_back(owner);
}

// A release may free a node, and its destructor may reach the renderer: the
// walk reads the list afresh at each step.
void Renderer::releaseHeld() {
    for (size_t i = 0; i < held_.size(); ++i) held_[i]->release();
    held_.clear();
}

void Renderer::pushGroup(int queueID) {
    if (queueID >= 0 && static_cast<size_t>(queueID) < queues_.size()) groupStack_.push_back(queueID);
}

void Renderer::popGroup() {
    if (groupStack_.size() > 1) groupStack_.pop_back();
}

int Renderer::createRenderQueue() {
    if (nextGroupQueue_ >= queues_.size()) queues_.emplace_back();
    return static_cast<int>(nextGroupQueue_++);
}

void Renderer::clean() {
    for (RenderQueue& queue : queues_) queue.clear();
    groupStack_.assign(1, 0);
    nextGroupQueue_ = 1;
    vertices_.clear();
    indices_.clear();
    batchMaterial_ = nullptr;
    batchQuads_ = 0;
    // A render that a command runs (a script's draw that ends a render
    // texture) leaves the held objects to the render around it, which goes
    // on running commands that point into them.
    if (!rendering_) {
        releaseHeld();
        GL::keepDeletedTextures(false);
    }
}

void Renderer::render() {
    drawnBatches_ = drawnQuads_ = drawnVertices_ = drawnMeshes_ = 0;
    if (GL::isContextAvailable()) {
        const bool inner = rendering_;
        for (RenderQueue& queue : queues_) queue.sort();
        rendering_ = true;
        runQueue(0);
        flush();
        rendering_ = inner;
    }
    clean();
}

void Renderer::runQueue(int queueID) {
    if (queueID < 0 || static_cast<size_t>(queueID) >= queues_.size()) return;
    // A group never runs inside itself: its queue is taken out while it runs.
    RenderQueue queue;
    std::swap(queue, queues_[static_cast<size_t>(queueID)]);
    queue.forEach([this, &queue](const RenderQueue::Entry& entry) { process(queue, entry); });
    std::swap(queue, queues_[static_cast<size_t>(queueID)]);
}

void Renderer::process(const RenderQueue& queue, const RenderQueue::Entry& entry) {
    RenderCommand* command = entry.command;
    if (!command) {
        append(queue.triangles(), queue.triangles().draw(entry.triangles));
        return;
    }
    switch (command->getType()) {
    case RenderCommand::Type::CUSTOM:
        flush();
        static_cast<CustomCommand*>(command)->execute();
        break;
    case RenderCommand::Type::GROUP:
        flush();
        runQueue(static_cast<GroupCommand*>(command)->getRenderQueueID());
        break;
    case RenderCommand::Type::MESH:
        flush();
        drawMesh(*static_cast<MeshCommand*>(command));
        break;
    case RenderCommand::Type::QUAD:
    case RenderCommand::Type::TRIANGLES: // queued as copies
    case RenderCommand::Type::UNKNOWN: break;
    }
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
    GL::depthWrite(true);
    GL::depthTest(depthTestBefore);
}

void Renderer::append(const QueuedTriangles& copies, const QueuedTriangles::Draw& draw) {
    if (batchMaterial_ && (!sameMaterial(*batchMaterial_, draw) || vertices_.size() + draw.vertexCount > VBO_SIZE)) {
        flush();
    }
    batchMaterial_ = &draw;
    const auto base = static_cast<unsigned short>(vertices_.size());
    const V3F_C4B_T2F* vertices = copies.verticesOf(draw);
    vertices_.insert(vertices_.end(), vertices, vertices + draw.vertexCount);
    const unsigned short* indices = copies.indicesOf(draw);
    for (unsigned int i = 0; i < draw.indexCount; ++i) indices_.push_back(static_cast<unsigned short>(base + indices[i]));
    batchQuads_ += draw.quadCount;
}

void Renderer::flush() {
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
    if (state) state->applyGLProgram(Mat4::IDENTITY);
    GL::bindTexture2D(batchMaterial_->texture);
    GL::blendFunc(batchMaterial_->blend.src, batchMaterial_->blend.dst);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(offsetof(V3F_C4B_T2F, texCoords)));
    if (state) state->applyUniforms();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GL::bindVertexBuffer(0);

    ++drawnBatches_;
    drawnQuads_ += batchQuads_;
    drawnVertices_ += static_cast<unsigned int>(vertices_.size());
}

} // namespace cocos2d
