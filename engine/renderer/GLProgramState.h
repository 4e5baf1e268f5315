#pragma once

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "renderer/GLProgram.h"

#include <functional>
#include <map>
#include <string>

namespace cocos2d {

class Texture2D;

// A value given to one uniform: numbers, a matrix, a texture on its unit or
// a callback that sets the uniform itself when the state is applied.
class UniformValue {
public:
    enum class Kind { NONE, FLOAT, INT, VEC2, VEC3, VEC4, MAT4, TEXTURE, CALLBACK_FUNCTION };
    using Callback = std::function<void(GLProgram*, Uniform*)>;

    UniformValue() = default;
    UniformValue(const Uniform& uniform, GLProgram* program) : uniform_(uniform), program_(program) {}

    void setFloats(Kind kind, const float* values, int count);
    void setInt(int value);
    void setTexture(GLuint unit, GLuint textureName);
    void setCallback(const Callback& callback);
    void apply();

    const Uniform& uniform() const { return uniform_; }
    Kind kind() const { return kind_; }
    bool isSet() const { return kind_ != Kind::NONE; }
    // Whether applying it binds the texture name.
    bool bindsTexture(GLuint name) const { return kind_ == Kind::TEXTURE && textureName_ == name; }

private:
    Uniform uniform_;
    GLProgram* program_ = nullptr;
    Kind kind_ = Kind::NONE;
    float floats_[16] = {};
    int int_ = 0;
    GLuint unit_ = 0;
    GLuint textureName_ = 0;
    Callback callback_;
};

// Where one vertex attribute takes its data from: a pointer (an offset into
// the bound buffer) with its layout, or a callback that sets it up.
class VertexAttribValue {
public:
    using Callback = std::function<void(VertexAttrib*)>;

    VertexAttribValue() = default;
    explicit VertexAttribValue(const VertexAttrib& attribute) : attribute_(attribute) {}

    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride, GLvoid* pointer);
    void setCallback(const Callback& callback);
    void apply();

    const VertexAttrib& attribute() const { return attribute_; }
    bool isEnabled() const { return enabled_; }

private:
    VertexAttrib attribute_;
    bool enabled_ = false;
    bool usesCallback_ = false;
    GLint size_ = 0;
    GLenum type_ = 0;
    GLboolean normalized_ = GL_FALSE;
    GLsizei stride_ = 0;
    GLvoid* pointer_ = nullptr;
    Callback callback_;
};

// A program with the values of its uniforms (by location or by name, texture
// units counted from 1) and the sources of its vertex attributes. Applying
// it uses the program, sets the built-in matrices, then the attributes, then
// the uniforms; callbacks run during apply.
class GLProgramState : public Ref {
public:
    GLProgramState() = default;
    ~GLProgramState() override;

    static GLProgramState* create(GLProgram* program);
    // One shared state per program (kept by the state cache).
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);

    bool init(GLProgram* program);
    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    void applyAttributes(bool applyAttribFlags = true);
    void applyUniforms();

    GLProgram* getGLProgram() const { return program_; }
    void setGLProgram(GLProgram* program);
    long getUniformCount() const { return static_cast<long>(uniforms_.size()); }
    long getVertexAttribCount() const { return static_cast<long>(attributes_.size()); }
    uint32_t getVertexAttribsFlags() const;
    // True when a uniform was given a value: such states are never batched.
    bool hasUniformValues() const;
    // Whether applying it binds the texture name (a texture uniform's).
    bool bindsTexture(GLuint name) const;

    void setUniformFloat(GLint location, float value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(GLint location, int value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(GLint location, const Vec2& value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(GLint location, const Vec3& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(GLint location, const Vec4& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(GLint location, const Mat4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformTexture(GLint location, GLuint textureName);
    void setUniformTexture(const std::string& name, GLuint textureName);
    void setUniformTexture(GLint location, Texture2D* texture);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformCallback(GLint location, const UniformValue::Callback& callback);
    void setUniformCallback(const std::string& name, const UniformValue::Callback& callback);
    void setVertexAttribCallback(const std::string& name, const VertexAttribValue::Callback& callback);
    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                GLsizei stride, GLvoid* pointer);

private:
    UniformValue* uniformAt(GLint location);
    UniformValue* uniformNamed(const std::string& name);
    void setTextureOn(UniformValue* value, GLuint textureName, Texture2D* texture);
    void releaseTextures();

    GLProgram* program_ = nullptr;
    std::map<std::string, UniformValue> uniforms_;
    std::map<std::string, VertexAttribValue> attributes_;
    std::map<std::string, GLuint> textureUnits_;
    std::map<std::string, Texture2D*> textures_;
};

} // namespace cocos2d
