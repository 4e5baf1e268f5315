#pragma once

#include "base/Ref.h"
#include "math/Mat4.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace cocos2d {

// An active vertex attribute of a linked program.
struct VertexAttrib {
    GLuint index = 0;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

// An active uniform of a linked program.
struct Uniform {
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
    std::string name;
};

// A compiled and linked shader program. Sources are written in the ES 2.0
// shading language or desktop GLSL 1.20: a fixed header defines the precision
// qualifiers away and declares the built-in uniforms, and the built-in
// attributes are bound to fixed indices before linking. Compile and link
// logs are kept.
class GLProgram : public Ref {
public:
    enum {
        VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_TEX_COORD,
        VERTEX_ATTRIB_TEX_COORD1,
        VERTEX_ATTRIB_TEX_COORD2,
        VERTEX_ATTRIB_TEX_COORD3,
        VERTEX_ATTRIB_NORMAL,
        VERTEX_ATTRIB_BLEND_WEIGHT,
        VERTEX_ATTRIB_BLEND_INDEX,
        VERTEX_ATTRIB_MAX,
    };
    enum {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_MAX,
    };

    static const char* const ATTRIBUTE_NAME_POSITION;
    static const char* const ATTRIBUTE_NAME_COLOR;
    static const char* const ATTRIBUTE_NAME_TEX_COORD;
    static const char* const UNIFORM_NAME_ALPHA_TEST_VALUE;
    // The built-in uniform names, by the UNIFORM_ indices.
    static const char* const BUILTIN_UNIFORM_NAMES[UNIFORM_MAX];

    GLProgram() = default;
    ~GLProgram() override;

    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    // Compiles both shaders and binds the built-in attributes; link() follows.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    void bindAttribLocation(const std::string& name, GLuint index);
    // Links, then reads the active attributes and uniforms.
    bool link();
    void use();
    // Drops the GL program (a lost or new context); init again to rebuild.
    void reset();
    void updateUniforms();

    // The built-in matrices from the director's stacks (or this model-view),
    // the time uniforms and the samplers.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);

    GLint getAttribLocation(const std::string& name) const;
    GLint getUniformLocation(const std::string& name) const;
    GLint getUniformLocationForName(const char* name) const;
    GLint getBuiltinUniformLocation(int which) const { return builtinUniforms_[which]; }
    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    const std::unordered_map<std::string, Uniform>& getUniforms() const { return uniforms_; }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return attributes_; }

    std::string getVertexShaderLog() const { return vertexLog_; }
    std::string getFragmentShaderLog() const { return fragmentLog_; }
    std::string getProgramLog() const { return programLog_; }
    GLuint getProgram() const { return program_; }

    void setUniformLocationWith1f(GLint location, GLfloat v0);
    void setUniformLocationWith2f(GLint location, GLfloat v0, GLfloat v1);
    void setUniformLocationWith3f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2);
    void setUniformLocationWith4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3);
    void setUniformLocationWith1i(GLint location, GLint v0);
    void setUniformLocationWith2i(GLint location, GLint v0, GLint v1);
    void setUniformLocationWith3i(GLint location, GLint v0, GLint v1, GLint v2);
    void setUniformLocationWith4i(GLint location, GLint v0, GLint v1, GLint v2, GLint v3);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count);

private:
    bool compile(GLuint* shader, GLenum type, const char* source, std::string* log);
    void deleteShaders();
    void readAttributes();
    void readUniforms();
    bool usable() const;

    GLuint program_ = 0;
    unsigned int generation_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    std::string vertexLog_;
    std::string fragmentLog_;
    std::string programLog_;
    GLint builtinUniforms_[UNIFORM_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::unordered_map<std::string, Uniform> uniforms_;
    std::unordered_map<std::string, VertexAttrib> attributes_;
};

} // namespace cocos2d
