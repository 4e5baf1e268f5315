/*
 * Joins geometry with a texture, a colour and a blend function, and turns them into a queued draw.
 * draw() works out the matrix and the final colour at once and stores them in a MeshCommand, whose
 * function later calls drawNow() for the GL work. The mesh keeps its own copy of the geometry's
 * bounding box, taken whenever the geometry is set. A mesh may have no geometry: the queries then
 * give zero, false or null, and nothing is queued.
 */
#include "3d/Mesh.h"

#include "2d/Camera.h"
#include "3d/Unlit3DProgram.h"
#include "app/Director.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/MeshCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/TextureCache.h"

namespace cocos2d {

Mesh* Mesh::create(const std::string& name, MeshIndexData* data) {
    auto* mesh = new Mesh();
    mesh->name_ = name;
    mesh->setMeshIndexData(data);
    mesh->autorelease();
    return mesh;
}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::setTexture(Texture2D* texture) { texture_ = texture; }

void Mesh::setTexture(const std::string& path) {
    if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path)) texture_ = texture;
}

void Mesh::setGLProgramState(GLProgramState* state) { programState_ = state; }

void Mesh::setMeshIndexData(MeshIndexData* data) {
    data_ = data;
    calculateAABB();
}

void Mesh::calculateAABB() { aabb_ = data_ ? data_->getAABB() : AABB(); }

bool Mesh::hasVertexAttrib(int attribute) const {
    if (!data_) return false;
    for (const MeshVertexAttrib& own : data_->getAttributes()) {
        if (own.vertexAttrib == attribute) return true;
    }
    return false;
}

// Asking for the vertex buffer is enough, as MeshIndexData makes both buffers in the same call;
// the name it returns isn't needed here.
void Mesh::bindMeshCommand() {
    if (data_) data_->getVertexBuffer();
}

ssize_t Mesh::getMeshVertexAttribCount() const {
    return data_ ? static_cast<ssize_t>(data_->getAttributes().size()) : 0;
}

const MeshVertexAttrib* Mesh::findMeshVertexAttribute(int index) const {
    if (!data_ || index < 0 || static_cast<size_t>(index) >= data_->getAttributes().size()) return nullptr;
    return &data_->getAttributes()[static_cast<size_t>(index)];
}

// The queued draw holds its geometry and keeps its texture's name and its
// material: the mesh may change or go, and the texture its name, before the
// render runs it.
void Mesh::draw(Renderer* renderer, const Mat4& transform, const DrawSettings& settings) {
    if (!visible_ || !data_ || data_->getIndexCount() == 0 || !renderer) return;
    // Node and material multiply channel by channel, so two alphas of 0.5 draw at 0.25.
    const Color4F colour(settings.nodeColour.r * materialColour_.r, settings.nodeColour.g * materialColour_.g,
                         settings.nodeColour.b * materialColour_.b, settings.nodeColour.a * materialColour_.a);
    const Camera* camera = Camera::getVisitingCamera();
    const Mat4 modelViewProjection =
        Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * transform;
    MeshCommand command;
    // The flag comes from the combined alpha alone; the texture's own alpha plays no part in it.
    command.init(settings.globalZOrder, colour.a < 1.0f, camera ? camera->getDepthInView(transform) : 0.0f);
    command.setCulling(settings.cullEnabled, settings.cullFace);
    command.setForceDepthWrite(settings.forceDepthWrite);
    const GLuint texture = texture_ ? texture_->getName() : 0;
    command.setTexture(texture);
    command.func = [data = data_, texture, blend = blend_, modelViewProjection, colour] {
        drawNow(*data.get(), texture, blend, modelViewProjection, colour);
    };
    renderer->addCommand(&command);
}

void Mesh::drawNow(MeshIndexData& data, GLuint texture, const BlendFunc& blend, const Mat4& modelViewProjection,
                   const Color4F& colour) {
    // If the program or the buffers can't be had, the draw is dropped before glDrawElements.
    if (!Unlit3DProgram::use(modelViewProjection, colour, texture)) return;
    GL::blendFunc(blend.src, blend.dst);
    if (!data.bind()) return;
    // With an index buffer bound, the null pointer means byte offset 0 in it, so data.bind() has
    // to come first.
    glDrawElements(data.getPrimitiveType(), static_cast<GLsizei>(data.getIndexCount()), data.getIndexFormat(), nullptr);
}

} // namespace cocos2d
