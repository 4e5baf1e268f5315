/*
 * Builds GLSL programs from two source texts and feeds their uniforms. The path is init, which
 * compiles and attaches both shaders and binds the fixed attribute indices, then optional extra
 * bindings, then link, which reads the active attributes and uniforms into maps and points the
 * built-in samplers at their units. The context generation is remembered at init, and later calls
 * compare it with the present one, so an object that outlives its context does nothing instead of
 * touching a name that may now belong to something else. The uniform setters make the program
 * current themselves.
 */
#include "renderer/GLProgram.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/RandomSource.h"
#include "files/FileUtils.h"
#include "renderer/GLStateCache.h"

#include <cmath>
#include <new>
#include <vector>

namespace cocos2d {

const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
// The CC_ prefix keeps this uniform out of getUniforms(), so its location has to be asked for by
// name with getUniformLocation().
const char* const GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "CC_alpha_value";
// The order must match the UNIFORM_ enum, because updateUniforms() stores the location of entry i
// at index i: CC_Random01 is entry 8 and CC_Texture0 entry 9.
const char* const GLProgram::BUILTIN_UNIFORM_NAMES[UNIFORM_MAX] = {
    "CC_AmbientColor", "CC_PMatrix",   "CC_MVMatrix",  "CC_MVPMatrix", "CC_NormalMatrix",
    "CC_Time",         "CC_SinTime",   "CC_CosTime",   "CC_Random01",  "CC_Texture0",
    "CC_Texture1",     "CC_Texture2",  "CC_Texture3"};

namespace {

// Lets ES 2.0 sources compile as desktop GLSL: precision statements become
// empty declarations, qualifiers vanish, and the built-ins are declared.
constexpr char shaderHeader[] =
    "#version 120\n"
    "#define lowp\n#define mediump\n#define highp\n#define precision\n"
    "uniform vec4 CC_AmbientColor;\n"
    "uniform mat4 CC_PMatrix;\nuniform mat4 CC_MVMatrix;\nuniform mat4 CC_MVPMatrix;\n"
    "uniform mat3 CC_NormalMatrix;\n"
    "uniform vec4 CC_Time;\nuniform vec4 CC_SinTime;\nuniform vec4 CC_CosTime;\nuniform vec4 CC_Random01;\n"
    "uniform sampler2D CC_Texture0;\nuniform sampler2D CC_Texture1;\n"
    "uniform sampler2D CC_Texture2;\nuniform sampler2D CC_Texture3;\n"
    "#line 1\n";

// GL applies these bindings at the next link, so they are made during init. Fixed indices let one
// vertex layout serve different programs.
const struct {
    const char* name;
    GLuint index;
} builtinAttributes[] = {
    {GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION},
    {GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR},
    {GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD},
    {"a_texCoord1", GLProgram::VERTEX_ATTRIB_TEX_COORD1},
    {"a_texCoord2", GLProgram::VERTEX_ATTRIB_TEX_COORD2},
    {"a_texCoord3", GLProgram::VERTEX_ATTRIB_TEX_COORD3},
    {"a_normal", GLProgram::VERTEX_ATTRIB_NORMAL},
    {"a_blendWeight", GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT},
    {"a_blendIndex", GLProgram::VERTEX_ATTRIB_BLEND_INDEX},
};

std::string infoLog(GLuint object, bool isShader) {
    GLint length = 0;
    if (isShader) {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminator in the length and reports 0 when there is no log. The buffer below
    // has one spare zero byte, so the text ends inside it.
    if (length <= 0) return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (isShader) {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    } else {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Calls back each active attribute or uniform of a linked program with its
// name, size and type.
template <class Visit>
void forEachActive(GLuint program, GLenum countName, GLenum longestName, PFNGLGETACTIVEATTRIBPROC query,
                   Visit&& visit) {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, countName, &count);
    glGetProgramiv(program, longestName, &longest);
    // The reported length includes the terminator and is 0 when nothing is active; the extra byte
    // keeps the buffer from being empty.
    std::vector<char> name(static_cast<size_t>(longest) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        query(program, static_cast<GLuint>(i), longest + 1, nullptr, &size, &type, name.data());
        // The name is copied into its own string because the next query overwrites the buffer.
        visit(std::string(name.data()), size, type);
    }
}

// The text of a shader file; "" (which does not compile) when the file
// cannot be read, said in a log line naming it and why.
std::string shaderSource(const std::string& file) {
    std::string text;
    FileUtils::getInstance()->readTextOrLog(file, &text, "GLProgram");
    return text;
}

} // namespace

GLProgram::~GLProgram() { reset(); }

// Returns an autoreleased program, so a caller that keeps it must retain it, or null when a shader
// or the link fails. The logs go with the deleted object; to read them after a failure, call init
// and link on an object of your own.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new (std::nothrow) GLProgram();
    if (!program) return nullptr;
    if (!program->initWithByteArrays(vertexSource, fragmentSource) || !program->link()) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    const std::string vertex = shaderSource(vertexFile);
    const std::string fragment = shaderSource(fragmentFile);
    return createWithByteArrays(vertex.c_str(), fragment.c_str());
}

// True only while the program exists in the context that made it. A new context can hand out the
// same number again, so a non-zero program_ proves nothing by itself.
bool GLProgram::usable() const {
    return program_ != 0 && GL::isContextAvailable() && generation_ == GL::contextGeneration();
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    // Dropping the earlier program first lets the same object be built again, as the program cache
    // does on a reload. The logs are cleared separately because reset() keeps them.
    reset();
    vertexLog_.clear();
    fragmentLog_.clear();
    programLog_.clear();
    if (!GL::isContextAvailable()) {
        log("GLProgram: no GL context, the program is not built");
        return false;
    }
    program_ = glCreateProgram();
    // Recorded before compiling, since reset() on the failure path deletes the new objects only if
    // the generation matches.
    generation_ = GL::contextGeneration();
    // A failed vertex shader skips the fragment shader, whose log then stays empty.
    const bool compiled = compile(&vertexShader_, GL_VERTEX_SHADER, vertexSource, &vertexLog_) &&
                          compile(&fragmentShader_, GL_FRAGMENT_SHADER, fragmentSource, &fragmentLog_);
    if (!compiled) {
        reset();
        return false;
    }
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    // GL accepts names that the shaders do not use, so the whole table is bound without checking.
    for (const auto& attribute : builtinAttributes) glBindAttribLocation(program_, attribute.index, attribute.name);
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    const std::string vertex = shaderSource(vertexFile);
    const std::string fragment = shaderSource(fragmentFile);
    return initWithByteArrays(vertex.c_str(), fragment.c_str());
}

// The shader name is written through the pointer before the outcome is known, so after a failed
// compile reset() still finds the shader and deletes it. The log is stored on success as well. A
// null source fails before any shader is made and leaves the log empty.
bool GLProgram::compile(GLuint* shader, GLenum type, const char* source, std::string* logText) {
    if (!source) return false;
    *shader = glCreateShader(type);
    // The header goes first because #version must come before other code; a source must therefore
    // not bring its own. Without a length array, GL expects both strings to be zero-terminated.
    const GLchar* sources[] = {shaderHeader, source};
    glShaderSource(*shader, 2, sources, nullptr);
    glCompileShader(*shader);
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    *logText = infoLog(*shader, true);
    if (status == GL_TRUE) return true;
    log("GLProgram: %s shader failed to compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
        logText->c_str());
    return false;
}

// Has effect at the next link, so call it between init and link().
void GLProgram::bindAttribLocation(const std::string& name, GLuint index) {
    if (usable()) glBindAttribLocation(program_, index, name.c_str());
}

bool GLProgram::link() {
    if (!usable()) return false;
    glLinkProgram(program_);
    // The shaders are still attached, so GL frees them only with the program; just the members are
    // given up here, whether or not the link worked.
    deleteShaders();
    GLint status = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &status);
    programLog_ = infoLog(program_, false);
    if (status != GL_TRUE) {
        log("GLProgram: link failed: %s", programLog_.c_str());
        // With program_ at 0, usable() turns false, and another attempt has to begin with init.
        GL::deleteProgram(program_);
        program_ = 0;
        return false;
    }
    // The link assigns the locations, so these lookups must come after it and be repeated whenever
    // the program is linked again.
    readAttributes();
    readUniforms();
    updateUniforms();
    return true;
}

void GLProgram::readAttributes() {
    attributes_.clear();
    forEachActive(program_, GL_ACTIVE_ATTRIBUTES, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, glGetActiveAttrib,
                  [this](const std::string& name, GLint size, GLenum type) {
                      VertexAttrib attribute;
                      attribute.name = name;
                      attribute.size = size;
                      attribute.type = type;
                      // A language built-in such as gl_Vertex has no location; its -1 becomes the
                      // largest GLuint, which GLProgramState::getVertexAttribsFlags() leaves out.
                      attribute.index = static_cast<GLuint>(glGetAttribLocation(program_, name.c_str()));
                      attributes_[name] = attribute;
                  });
}

void GLProgram::readUniforms() {
    uniforms_.clear();
    forEachActive(program_, GL_ACTIVE_UNIFORMS, GL_ACTIVE_UNIFORM_MAX_LENGTH, glGetActiveUniform,
                  [this](std::string name, GLint size, GLenum type) {
                      // GL reports an array by its first element. "u_list[0]" has 9 characters and
                      // is cut to the 6 of "u_list", which still finds the location of element 0;
                      // size holds the number of elements.
                      if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
                      if (name.compare(0, 3, "CC_") == 0) return; // the built-ins are kept apart
                      Uniform uniform;
                      uniform.name = name;
                      uniform.size = size;
                      uniform.type = type;
                      uniform.location = glGetUniformLocation(program_, name.c_str());
                      uniforms_[name] = uniform;
                  });
}

void GLProgram::updateUniforms() {
    if (!usable()) return;
    // A uniform the shaders do not use gives -1, which the setters skip, so programs need not have
    // all the built-ins.
    for (int i = 0; i < UNIFORM_MAX; ++i) builtinUniforms_[i] = glGetUniformLocation(program_, BUILTIN_UNIFORM_NAMES[i]);
    use();
    // A sampler holds a unit number, not a texture name: CC_Texture0 to CC_Texture3 read units 0
    // to 3. The program keeps these values, so setting them once per link is enough.
    for (int i = 0; i < 4; ++i) setUniformLocationWith1i(builtinUniforms_[UNIFORM_SAMPLER0 + i], i);
}

void GLProgram::use() {
    if (usable()) GL::useProgram(program_);
}

void GLProgram::deleteShaders() {
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
}

// Deletes GL objects only in the context that made them and otherwise just forgets the names.
// Clearing the maps invalidates pointers obtained from getUniform() and getVertexAttrib(). The
// logs survive, so a failed init can still be examined.
void GLProgram::reset() {
    if (GL::isContextAvailable() && generation_ == GL::contextGeneration()) {
        deleteShaders();
        if (program_) GL::deleteProgram(program_);
    }
    vertexShader_ = fragmentShader_ = program_ = 0;
    for (GLint& location : builtinUniforms_) location = -1;
    uniforms_.clear();
    attributes_.clear();
}

GLint GLProgram::getAttribLocation(const std::string& name) const {
    return usable() ? glGetAttribLocation(program_, name.c_str()) : -1;
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    return usable() ? glGetUniformLocation(program_, name.c_str()) : -1;
}

GLint GLProgram::getUniformLocationForName(const char* name) const {
    return name ? getUniformLocation(std::string(name)) : -1;
}

// The pointer leads into the map and lasts until the next reset() or link(). Built-in CC_ names
// give null.
Uniform* GLProgram::getUniform(const std::string& name) {
    auto found = uniforms_.find(name);
    return found == uniforms_.end() ? nullptr : &found->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
    auto found = attributes_.find(name);
    return found == attributes_.end() ? nullptr : &found->second;
}

void GLProgram::setUniformsForBuiltins() {
    setUniformsForBuiltins(Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW));
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    if (!usable()) return;
    use();
    const Mat4 projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_P_MATRIX], projection.m, 1);
    setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_MV_MATRIX], modelView.m, 1);
    // The shaders multiply the matrix by the position, so this order applies the model-view first
    // and the projection second.
    const Mat4 modelViewProjection = projection * modelView;
    setUniformLocationWithMatrix4fv(builtinUniforms_[UNIFORM_MVP_MATRIX], modelViewProjection.m, 1);
    const float time = static_cast<float>(Director::getInstance()->getTotalTime());
    // With a total time of 8 this sends (0.8, 8, 16, 32), and the sines and cosines below are
    // taken of 1, 2, 4 and 8.
    setUniformLocationWith4f(builtinUniforms_[UNIFORM_TIME], time / 10.0f, time, time * 2.0f, time * 4.0f);
    setUniformLocationWith4f(builtinUniforms_[UNIFORM_SIN_TIME], std::sin(time / 8.0f), std::sin(time / 4.0f),
                             std::sin(time / 2.0f), std::sin(time));
    setUniformLocationWith4f(builtinUniforms_[UNIFORM_COS_TIME], std::cos(time / 8.0f), std::cos(time / 4.0f),
                             std::cos(time / 2.0f), std::cos(time));
    // The setter would skip a location of -1 anyway, but its arguments would still be evaluated;
    // the test avoids four needless rand_0_1() calls.
    if (builtinUniforms_[UNIFORM_RANDOM01] >= 0) {
        setUniformLocationWith4f(builtinUniforms_[UNIFORM_RANDOM01], rand_0_1(), rand_0_1(), rand_0_1(), rand_0_1());
    }
}

// Setters reach the program in use: the program is made current first.
#define GLPROGRAM_SETTER(call)                    \
    if (location < 0 || !usable()) return;        \
    use();                                        \
    call;

// In this and the following setters, a negative location or an unusable program makes the call
// return without an error.
void GLProgram::setUniformLocationWith1f(GLint location, GLfloat v0) { GLPROGRAM_SETTER(glUniform1f(location, v0)) }
void GLProgram::setUniformLocationWith2f(GLint location, GLfloat v0, GLfloat v1) {
    GLPROGRAM_SETTER(glUniform2f(location, v0, v1))
}
void GLProgram::setUniformLocationWith3f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2) {
    GLPROGRAM_SETTER(glUniform3f(location, v0, v1, v2))
}
void GLProgram::setUniformLocationWith4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) {
    GLPROGRAM_SETTER(glUniform4f(location, v0, v1, v2, v3))
}
void GLProgram::setUniformLocationWith1i(GLint location, GLint v0) { GLPROGRAM_SETTER(glUniform1i(location, v0)) }
void GLProgram::setUniformLocationWith2i(GLint location, GLint v0, GLint v1) {
    GLPROGRAM_SETTER(glUniform2i(location, v0, v1))
}
void GLProgram::setUniformLocationWith3i(GLint location, GLint v0, GLint v1, GLint v2) {
    GLPROGRAM_SETTER(glUniform3i(location, v0, v1, v2))
}
void GLProgram::setUniformLocationWith4i(GLint location, GLint v0, GLint v1, GLint v2, GLint v3) {
    GLPROGRAM_SETTER(glUniform4i(location, v0, v1, v2, v3))
}
// The count is in matrices, so 16 * count floats must be readable. GL_FALSE tells GL that they are
// stored column by column.
void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count) {
    GLPROGRAM_SETTER(glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices))
}

#undef GLPROGRAM_SETTER

} // namespace cocos2d
