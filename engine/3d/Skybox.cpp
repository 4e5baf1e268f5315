/*
 * Draws a cube texture on a cube two units wide around the visiting camera. draw takes the
 * camera's matrices during the scene visit and queues a command; drawNow, run by that command,
 * fetches the program, makes the vertex buffer if needed and draws. The program is shared by the
 * boxes through the program cache, while each box has its own buffer, valid for the GL context
 * numbered in generation_.
 */
#include "3d/Skybox.h"

#include "2d/Camera.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

constexpr char skyboxProgramKey[] = "engine.skybox";

// Depth w/w: every fragment lies on the far plane.
constexpr char skyboxVertexSource[] = R"(
attribute vec3 a_position;
uniform mat4 u_viewProjection;
varying vec3 v_direction;
void main() {
    vec4 clip = u_viewProjection * vec4(a_position, 1.0);
    gl_Position = clip.xyww;
    v_direction = a_position;
}
)";

// The interpolated corner position serves as the lookup direction. A cube map lookup ignores its
// length, so it needs no normalizing.
constexpr char skyboxFragmentSource[] = R"(
uniform samplerCube u_cube;
varying vec3 v_direction;
void main() {
    gl_FragColor = textureCube(u_cube, v_direction);
}
)";

// The twelve triangles of a cube around the origin, seen from inside.
constexpr float skyboxCorners[] = {
    -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,  // back
    -1, -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1,  // left
    1, -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1,        // right
    -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1, 1,        // front
    -1, 1, -1, 1, 1, -1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1, -1,        // top
    -1, -1, -1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1, -1, 1,  // bottom
};

// Compiles the program on first use and finds it in the cache afterwards. A failure is not cached,
// so the next draw tries again and gets null if that fails too.
GLProgram* skyboxProgram() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (GLProgram* cached = cache->getGLProgram(skyboxProgramKey)) return cached;
    GLProgram* made = GLProgram::createWithByteArrays(skyboxVertexSource, skyboxFragmentSource);
    if (made) cache->addGLProgram(made, skyboxProgramKey);
    return made;
}

} // namespace

// The box has no texture yet, and draw queues nothing until setTexture gives it one.
Skybox* Skybox::create() {
    auto* box = new Skybox();
    box->init();
    box->autorelease();
    return box;
}

Skybox* Skybox::create(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                       const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ) {
    auto* box = new Skybox();
    // autorelease comes only after a successful init, so a failed box can be deleted directly.
    if (!box->init(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

Skybox::Skybox() = default;

Skybox::~Skybox() {
    // Buffer names are valid only in the context that made them; one from an earlier context is
    // left alone.
    if (vertexBuffer_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
}

bool Skybox::init() { return true; }

bool Skybox::init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                  const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ) {
    TextureCube* cube = TextureCube::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    if (!cube) return false;
    texture_ = cube;
    return true;
}

void Skybox::reload() {
    if (vertexBuffer_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    // Zero makes the next makeBuffer create and fill a new buffer; nothing is uploaded here.
    vertexBuffer_ = 0;
}

bool Skybox::makeBuffer() {
    // Checked first, because a name left from an earlier context is non-zero and would pass the
    // test below.
    if (generation_ != GL::contextGeneration()) {
        vertexBuffer_ = 0;
        generation_ = GL::contextGeneration();
    }
    if (vertexBuffer_) return true;
    glGenBuffers(1, &vertexBuffer_);
    GL::bindVertexBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(skyboxCorners), skyboxCorners, GL_STATIC_DRAW);
    return vertexBuffer_ != 0;
}

void Skybox::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const Camera* camera = Camera::getVisitingCamera();
    if (!texture_ || !camera || !renderer) return;
    // The camera's view without its translation: the box stays around it.
    Mat4 view = camera->getViewMatrix();
    // Elements 12 to 14 hold the translation: an unturned camera at x = 10 has -10 in m[12]. With
    // them zeroed only the turning is left, so moving the camera never brings it nearer to a wall.
    view.m[12] = view.m[13] = view.m[14] = 0.0f;
    const Mat4 viewProjection = camera->getProjectionMatrix() * view;
    command_.init(getGlobalZOrder(), false, 0.0f);
    // Without culling, the winding of the triangles does not matter.
    command_.setCulling(false, GL_BACK);
    command_.setOpaqueDepthWrite(false);
    // The matrix is captured by value since it is a local; the texture is read when the command
    // runs.
    command_.func = [this, viewProjection] { drawNow(viewProjection); };
    renderer->addCommand(&command_);
}

void Skybox::drawNow(const Mat4& viewProjection) {
    GLProgram* program = skyboxProgram();
    const GLuint cube = texture_->getCubeName();
    // makeBuffer stands last, so no buffer is made while the program or the cube is missing.
    if (!program || !program->getProgram() || !cube || !makeBuffer()) return;
    program->use();
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation("u_viewProjection"), viewProjection.m, 1);
    program->setUniformLocationWith1i(program->getUniformLocation("u_cube"), 0);
    GL::bindTexture2D(0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // One and zero replace what is in the frame, whatever alpha the pictures have.
    GL::blendFunc(GL_ONE, GL_ZERO);
    GL::bindVertexBuffer(vertexBuffer_);
    GL::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // 108 floats at three per corner give 36 vertices, the twelve triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sizeof(skyboxCorners) / (3 * sizeof(float))));
    // The cube was bound by a direct GL call, so it is unbound the same way.
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

} // namespace cocos2d
