/*
 * Records uniform values and vertex attribute sources for one GLProgram and sends them to GL on
 * apply(). Setting the program fills two maps from its active uniforms and attributes. The setters
 * then change only the recorded entries and ignore a name or location with no entry. apply() sends
 * the built-in uniforms first, then the attributes, then the recorded uniforms. Each texture
 * uniform also gets a unit of its own, and textures given as Texture2D objects are retained while
 * recorded.
 */
#include "renderer/GLProgramState.h"

#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramStateCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <new>

namespace cocos2d {

// ---- UniformValue ----

void UniformValue::setFloats(Kind kind, const float* values, int count) {
    // The count has to fit the kind, from 1 for a float to 16 for a matrix, since apply() reads as
    // many values as the kind implies.
    kind_ = kind;
    std::copy(values, values + count, floats_);
}

void UniformValue::setInt(int value) {
    kind_ = Kind::INT;
    int_ = value;
}

void UniformValue::setTexture(GLuint unit, GLuint textureName) {
    kind_ = Kind::TEXTURE;
    unit_ = unit;
    textureName_ = textureName;
}

void UniformValue::setCallback(const Callback& callback) {
    kind_ = Kind::CALLBACK_FUNCTION;
    callback_ = callback;
}

void UniformValue::apply() {
    if (!program_) return;
    const GLint location = uniform_.location;
    switch (kind_) {
    case Kind::FLOAT: program_->setUniformLocationWith1f(location, floats_[0]); break;
    case Kind::INT: program_->setUniformLocationWith1i(location, int_); break;
    case Kind::VEC2: program_->setUniformLocationWith2f(location, floats_[0], floats_[1]); break;
    case Kind::VEC3: program_->setUniformLocationWith3f(location, floats_[0], floats_[1], floats_[2]); break;
    case Kind::VEC4:
        program_->setUniformLocationWith4f(location, floats_[0], floats_[1], floats_[2], floats_[3]);
        break;
    case Kind::MAT4: program_->setUniformLocationWithMatrix4fv(location, floats_, 1); break;
    case Kind::TEXTURE:
        // Both steps are needed: the sampler is told its unit, then the texture is bound to that
        // unit.
        program_->setUniformLocationWith1i(location, static_cast<GLint>(unit_));
        GL::bindTexture2DN(unit_, textureName_);
        break;
    case Kind::CALLBACK_FUNCTION:
        if (callback_) callback_(program_, &uniform_);
        break;
    // Nothing is sent, so the uniform keeps the value last stored in the GL program, which may
    // come from another state sharing it.
    case Kind::NONE: break;
    }
}

// ---- VertexAttribValue ----

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer) {
    enabled_ = true;
    // The latest setter wins: a pointer replaces a callback and the other way round.
    usesCallback_ = false;
    size_ = size;
    type_ = type;
    normalized_ = normalized;
    stride_ = stride;
    pointer_ = pointer;
}

void VertexAttribValue::setCallback(const Callback& callback) {
    enabled_ = true;
    usesCallback_ = true;
    callback_ = callback;
}

void VertexAttribValue::apply() {
    if (!enabled_) return;
    if (usesCallback_) {
        if (callback_) callback_(&attribute_);
    } else if (GL::isContextAvailable()) {
        // If an array buffer is bound at this moment, GL takes pointer_ as an offset into it;
        // otherwise it is a client address whose data must last until the draw.
        glVertexAttribPointer(attribute_.index, size_, type_, normalized_, stride_, pointer_);
    }
}

// ---- GLProgramState ----

GLProgramState::~GLProgramState() {
    releaseTextures();
    if (program_) program_->release();
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new (std::nothrow) GLProgramState();
    if (state && state->init(program)) {
        state->autorelease();
        return state;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a state whose
    // init refused a null program.
    delete state;
    return nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return program ? GLProgramStateCache::getInstance()->getGLProgramState(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    // An unknown name yields a null program and so a null state.
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    setGLProgram(program);
    return true;
}

void GLProgramState::setGLProgram(GLProgram* program) {
    // Setting the same program again keeps the recorded values; a different one discards them all,
    // texture units included.
    if (!program || program == program_) return;
    program->retain();
    if (program_) program_->release();
    program_ = program;
    releaseTextures();
    uniforms_.clear();
    attributes_.clear();
    textureUnits_.clear();
    // Only names entered here can be set later. The CC_ uniforms are not among them;
    // applyGLProgram() handles the built-in ones.
    for (const auto& entry : program->getUniforms()) uniforms_[entry.first] = UniformValue(entry.second, program);
    for (const auto& entry : program->getVertexAttribs()) attributes_[entry.first] = VertexAttribValue(entry.second);
}

void GLProgramState::releaseTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void GLProgramState::apply(const Mat4& modelView) {
    applyGLProgram(modelView);
    applyAttributes();
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
    if (program_) program_->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool applyAttribFlags) {
    // Passing false leaves the enabled vertex arrays as the caller arranged them.
    if (applyAttribFlags) GL::enableVertexAttribs(getVertexAttribsFlags());
    for (auto& entry : attributes_) entry.second.apply();
}

void GLProgramState::applyUniforms() {
    // A uniform callback may call glUniform functions directly, and those act on the program in
    // use, so it is made current before the loop.
    if (program_) program_->use();
    for (auto& entry : uniforms_) entry.second.apply();
}

uint32_t GLProgramState::getVertexAttribsFlags() const {
    uint32_t flags = 0;
    for (const auto& entry : attributes_) {
        // Enabled attributes at indices 0 and 2 give 1 | 4 = 5. Shifting by 32 or more is
        // undefined, so the test also keeps out an attribute without a location.
        if (entry.second.isEnabled() && entry.second.attribute().index < 32) flags |= 1u << entry.second.attribute().index;
    }
    return flags;
}

bool GLProgramState::hasUniformValues() const {
    return std::any_of(uniforms_.begin(), uniforms_.end(), [](const auto& entry) { return entry.second.isSet(); });
}

bool GLProgramState::bindsTexture(GLuint name) const {
    return std::any_of(uniforms_.begin(), uniforms_.end(),
                       [name](const auto& entry) { return entry.second.bindsTexture(name); });
}

// The map is keyed by name, so this is a linear search. The setters treat a null result as nothing
// to do.
UniformValue* GLProgramState::uniformAt(GLint location) {
    for (auto& entry : uniforms_) {
        if (entry.second.uniform().location == location) return &entry.second;
    }
    return nullptr;
}

UniformValue* GLProgramState::uniformNamed(const std::string& name) {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? nullptr : &found->second;
}

// Each setter has a location and a name form over one body.
#define GLPROGRAMSTATE_SETTERS(Suffix, Type, body)                                                          \
    void GLProgramState::setUniform##Suffix(GLint location, Type value) { body(uniformAt(location)); }       \
    void GLProgramState::setUniform##Suffix(const std::string& name, Type value) { body(uniformNamed(name)); }

// In these macros the declaration inside the if evaluates the lookup once and skips a null result.
#define SET_FLOAT(target) \
    if (UniformValue* v = target) v->setFloats(UniformValue::Kind::FLOAT, &value, 1)
#define SET_INT(target) \
    if (UniformValue* v = target) v->setInt(value)
#define SET_VEC2(target)                                 \
    if (UniformValue* v = target) {                      \
        const float xy[] = {value.x, value.y};           \
        v->setFloats(UniformValue::Kind::VEC2, xy, 2);   \
    }
#define SET_VEC3(target)                                     \
    if (UniformValue* v = target) {                          \
        const float xyz[] = {value.x, value.y, value.z};     \
        v->setFloats(UniformValue::Kind::VEC3, xyz, 3);      \
    }
#define SET_VEC4(target)                                             \
    if (UniformValue* v = target) {                                  \
        const float xyzw[] = {value.x, value.y, value.z, value.w};   \
        v->setFloats(UniformValue::Kind::VEC4, xyzw, 4);             \
    }
#define SET_MAT4(target) \
    if (UniformValue* v = target) v->setFloats(UniformValue::Kind::MAT4, value.m, 16)
#define SET_CALLBACK(target) \
    if (UniformValue* v = target) v->setCallback(value)
// With a bare GL name nothing is retained, so the caller must keep the texture alive while it is
// recorded.
#define SET_TEXTURE_NAME(target) setTextureOn(target, value, nullptr)
// A null texture records name 0 and releases the one held before.
#define SET_TEXTURE(target) setTextureOn(target, value ? value->getName() : 0, value)

// Each line defines two members; this one gives setUniformFloat for a GLint location and for a
// string name.
GLPROGRAMSTATE_SETTERS(Float, float, SET_FLOAT)
GLPROGRAMSTATE_SETTERS(Int, int, SET_INT)
GLPROGRAMSTATE_SETTERS(Vec2, const Vec2&, SET_VEC2)
GLPROGRAMSTATE_SETTERS(Vec3, const Vec3&, SET_VEC3)
GLPROGRAMSTATE_SETTERS(Vec4, const Vec4&, SET_VEC4)
GLPROGRAMSTATE_SETTERS(Mat4, const Mat4&, SET_MAT4)
GLPROGRAMSTATE_SETTERS(Callback, const UniformValue::Callback&, SET_CALLBACK)
GLPROGRAMSTATE_SETTERS(Texture, GLuint, SET_TEXTURE_NAME)
GLPROGRAMSTATE_SETTERS(Texture, Texture2D*, SET_TEXTURE)

#undef GLPROGRAMSTATE_SETTERS
#undef SET_FLOAT
#undef SET_INT
#undef SET_VEC2
#undef SET_VEC3
#undef SET_VEC4
#undef SET_MAT4
#undef SET_CALLBACK
#undef SET_TEXTURE_NAME
#undef SET_TEXTURE

void GLProgramState::setTextureOn(UniformValue* value, GLuint textureName, Texture2D* texture) {
    if (!value) return;
    const std::string& name = value->uniform().name;
    auto unit = textureUnits_.find(name);
    if (unit == textureUnits_.end()) {
        // Numbering starts at 1, which leaves unit 0 to CC_Texture0. If MAX_TEXTURE_UNITS were 4,
        // three uniforms would get units 1 to 3 and a fourth would be ignored. A name keeps its
        // unit when its texture changes.
        const GLuint next = static_cast<GLuint>(textureUnits_.size()) + 1;
        if (next >= GL::MAX_TEXTURE_UNITS) return;
        unit = textureUnits_.emplace(name, next).first;
    }
    auto held = textures_.find(name);
    // Retained before the held texture is released, so setting the same texture again cannot
    // destroy it in between.
    if (texture) texture->retain();
    if (held != textures_.end()) {
        held->second->release();
        textures_.erase(held);
    }
    if (texture) textures_.emplace(name, texture);
    value->setTexture(unit->second, textureName);
}

// A name that is not an active attribute is ignored, so callers can set attributes that a given
// shader does not use.
void GLProgramState::setVertexAttribCallback(const std::string& name, const VertexAttribValue::Callback& callback) {
    auto found = attributes_.find(name);
    if (found != attributes_.end()) found->second.setCallback(callback);
}

void GLProgramState::setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                            GLsizei stride, GLvoid* pointer) {
    auto found = attributes_.find(name);
    // Only the description is stored; GL receives it in applyAttributes().
    if (found != attributes_.end()) found->second.setPointer(size, type, normalized, stride, pointer);
}

} // namespace cocos2d
