/*
 * Prepares GL for an unlit draw: it takes the shared program from the cache, building it on first
 * need, then sets its uniforms, texture and default vertex colour. The caller supplies the vertex
 * arrays and issues the draw after use returns true. A false return comes before any of this state
 * is set.
 */
#include "3d/Unlit3DProgram.h"

#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"

namespace cocos2d {

namespace {

constexpr char unlitProgramKey[] = "engine.unlit3d";

constexpr char unlitVertexSource[] = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr char unlitFragmentSource[] = R"(
uniform vec4 u_color;
uniform float u_textured;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 base = u_textured > 0.5 ? texture2D(u_texture, v_texCoord) : vec4(1.0);
    gl_FragColor = base * v_color * u_color;
}
)";

} // namespace

// A program that fails to build is not cached, so the next call tries to build it again.
GLProgram* Unlit3DProgram::program() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (GLProgram* cached = cache->getGLProgram(unlitProgramKey)) return cached;
    GLProgram* made = GLProgram::createWithByteArrays(unlitVertexSource, unlitFragmentSource);
    if (made) cache->addGLProgram(made, unlitProgramKey);
    return made;
}

bool Unlit3DProgram::use(const Mat4& modelViewProjection, const Color4F& colour, GLuint texture) {
    if (!GL::isContextAvailable()) return false;
    GLProgram* shader = program();
    if (!shader || !shader->getProgram()) return false;
    shader->use();
    shader->setUniformLocationWithMatrix4fv(shader->getUniformLocation("u_modelViewProjection"),
                                            modelViewProjection.m, 1);
    shader->setUniformLocationWith4f(shader->getUniformLocation("u_color"), colour.r, colour.g, colour.b, colour.a);
    // The shader compares this with 0.5 and takes white as the base when it is 0, so the bound
    // texture 0 does not affect the result.
    shader->setUniformLocationWith1f(shader->getUniformLocation("u_textured"), texture ? 1.0f : 0.0f);
    shader->setUniformLocationWith1i(shader->getUniformLocation("u_texture"), 0);
    GL::bindTexture2D(texture);
    // This constant feeds the colour attribute while its array is disabled. It is context state
    // that other draws may change, so it is set at each use.
    glVertexAttrib4f(GLProgram::VERTEX_ATTRIB_COLOR, 1.0f, 1.0f, 1.0f, 1.0f);
    return true;
}

} // namespace cocos2d
