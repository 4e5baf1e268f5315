/*
 * Ages a pool of particles and draws it as quads that face the camera. The scheduler calls update,
 * which passes the step to simulate; here that only ages particles and drops the expired ones.
 * draw queues a command during the scene visit, and drawNow, run by that command, builds the
 * vertices from the particles as they are then and issues the GL calls. The vertex buffer belongs
 * to one GL context, whose number is kept in generation_.
 */
#include "3d/ParticleSystem3D.h"

#include "2d/Camera.h"
#include "3d/Unlit3DProgram.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>

namespace cocos2d {

namespace {

// 3 + 4 + 2 floats; the attribute offsets in drawNow depend on this layout.
constexpr int particleFloatsPerVertex = 9; // position, colour, texture coordinate

// Matrices are stored by columns, so column 1 starts at m[4]. Normalizing takes out any scale of
// the camera node, which would otherwise stretch the quads.
Vec3 particleAxis(const Mat4& matrix, int column) {
    return Vec3(matrix.m[column * 4], matrix.m[column * 4 + 1], matrix.m[column * 4 + 2]).getNormalized();
}

} // namespace

ParticleSystem3D::ParticleSystem3D() = default;

ParticleSystem3D::~ParticleSystem3D() {
    if (getScheduler()) getScheduler()->unscheduleUpdate(this);
    // A buffer name from an earlier context may mean another buffer in the present one, so it is
    // deleted only while the generations match.
    if (vertexBuffer_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
}

void ParticleSystem3D::startParticleSystem() {
    if (state_ == State::STOP && getScheduler()) getScheduler()->scheduleUpdate(this, 0, !isRunning());
    state_ = State::RUNNING;
}

// The update stays scheduled, so particles already alive go on ageing until they expire.
void ParticleSystem3D::stopParticleSystem() { state_ = State::STOP; }

// Only a running system pauses; a stopped one keeps its state, so a later resume cannot start it.
void ParticleSystem3D::pauseParticleSystem() {
    if (state_ == State::RUNNING) state_ = State::PAUSE;
}

void ParticleSystem3D::resumeParticleSystem() {
    if (state_ == State::PAUSE) state_ = State::RUNNING;
}

void ParticleSystem3D::setParticleQuota(unsigned int quota) {
    quota_ = std::min(quota, maxQuota);
    // Shrinking cuts from the end of the pool: the first quota_ particles survive.
    if (particles_.size() > quota_) particles_.resize(quota_);
}

void ParticleSystem3D::update(float delta) {
    // A stopped system passes this test, as its remaining particles must live out their time.
    if (enabled_ && state_ != State::PAUSE && delta > 0.0f) simulate(delta);
}

void ParticleSystem3D::simulate(float delta) { ageParticles(delta); }

void ParticleSystem3D::ageParticles(float delta) {
    for (Particle3D& particle : particles_) particle.age += delta;
    // An age equal to the life counts as dead: with a life of 1, a particle at 0.75 stays and one
    // at 1.0 goes. The negated comparison also drops particles whose age or life is NaN. Survivors
    // keep their order.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle3D& p) { return !(p.age < p.timeToLive); }),
                     particles_.end());
}

void ParticleSystem3D::setTexture(Texture2D* texture) { texture_ = texture; }

void ParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    if (!renderer || !camera || particles_.empty()) return;
    const Mat4 projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // World-space particles are multiplied by the projection stack's matrix alone, so that matrix
    // has to include the camera's view.
    const Mat4 modelViewProjection = keepLocal_ ? projection * transform : projection;
    const Mat4 cameraWorld = camera->getNodeToWorldTransform();
    command_.init(getGlobalZOrder(), true, camera->getDepthInView(transform));
    command_.setCulling(false, GL_BACK);
    const GLuint texture = texture_ ? texture_->getName() : 0;
    command_.setTexture(texture);
    // The matrices and the texture name are captured by value because they are locals of this
    // call; the particles are read through this when the command runs.
    command_.func = [this, modelViewProjection, cameraWorld, transform, texture] {
        // Local particles face the camera in the node's space.
        drawNow(modelViewProjection, keepLocal_ ? transform.getInversed() * cameraWorld : cameraWorld, texture);
    };
    renderer->addCommand(&command_);
}

void ParticleSystem3D::drawNow(const Mat4& modelViewProjection, const Mat4& cameraWorld, GLuint texture) {
    const Vec3 right = particleAxis(cameraWorld, 0);
    const Vec3 up = particleAxis(cameraWorld, 1);
    vertices_.clear();
    // Two triangles of three vertices per particle: 100 particles take 5400 floats.
    vertices_.reserve(particles_.size() * 6 * particleFloatsPerVertex);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Particle3D& p : particles_) {
        for (const auto& corner : corners) {
            // Corners run from -1 to 1, hence the halving: a width of 4 puts the right edge 2
            // units from the centre.
            const Vec3 at = p.position + right * (corner[0] * p.width / 2) + up * (corner[1] * p.height / 2);
            // The texture's v runs against the up axis: the lower left corner (-1, -1) gets (0,
            // 1), the upper left one (0, 0).
            const float vertex[particleFloatsPerVertex] = {at.x, at.y, at.z, p.colour.r, p.colour.g, p.colour.b,
                                                           p.colour.a, (corner[0] + 1) / 2, (1 - corner[1]) / 2};
            vertices_.insert(vertices_.end(), vertex, vertex + particleFloatsPerVertex);
        }
    }
    if (!Unlit3DProgram::use(modelViewProjection, Color4F(1, 1, 1, getDisplayedOpacity() / 255.0f), texture)) {
        return;
    }
    // Must come before the test for a missing buffer, or a stale non-zero name would pass as
    // usable.
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = 0; // made in an earlier context
        generation_ = GL::contextGeneration();
    }
    if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    GL::blendFunc(blend_.src, blend_.dst);
    GL::bindVertexBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    GL::enableVertexAttribs((1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_COLOR) |
                            (1u << GLProgram::VERTEX_ATTRIB_TEX_COORD));
    // 36 bytes a vertex: the position at byte 0, the colour at 12, the texture coordinate at 28.
    constexpr GLsizei stride = particleFloatsPerVertex * sizeof(float);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(3 * sizeof(float)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<GLvoid*>(7 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / particleFloatsPerVertex));
}

} // namespace cocos2d
