/*
 * Compiles and links script shaders with a second attempt in GLSL ES, and keeps no record of its
 * own between calls. What became of a shader is read back from the source GL holds:
 * compileScriptShader leaves esDirective at the front of a source it moved, and a later
 * linkScriptProgram knows the shader by that prefix. Shaders therefore have to be compiled through
 * the first before the second can tell the dialects apart.
 */
#include "opengl/ShaderDialect.h"

#include <string>
#include <vector>

namespace jsb::gl {

namespace {

constexpr char esDirective[] = "#version 100\n";

std::string shaderSourceOf(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    if (length <= 0) return std::string();
    // Zero-filled with one character to spare, so the text ends in a NUL even if GL writes
    // nothing.
    std::vector<GLchar> text(static_cast<size_t>(length) + 1, '\0');
    glGetShaderSource(shader, length, nullptr, text.data());
    return std::string(text.data());
}

void compileShaderText(GLuint shader, const std::string& source) {
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
}

bool shaderCompiled(GLuint shader) {
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

bool programLinked(GLuint program) {
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

// Looks through the whole text, so the word counts even inside a comment, and such a source is
// never moved.
bool isUnversioned(const std::string& source) { return source.find("#version") == std::string::npos; }

// sizeof counts the closing NUL, hence the minus one: 13 characters are compared.
bool wentToEs(const std::string& source) { return source.compare(0, sizeof esDirective - 1, esDirective) == 0; }

std::vector<GLuint> shadersOfProgram(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
    std::vector<GLuint> shaders(count > 0 ? static_cast<size_t>(count) : 0);
    GLsizei written = 0;
    if (!shaders.empty()) glGetAttachedShaders(program, count, &written, shaders.data());
    shaders.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return shaders;
}

struct MovedShader {
    GLuint shader;
    std::string source;
};

// Compiles the unversioned desktop shaders of the program as GLSL ES, when
// some other shader of it went there; the ones moved, with their sources.
std::vector<MovedShader> moveDesktopShadersToEs(GLuint program) {
    std::vector<MovedShader> desktop;
    bool anyEs = false;
    for (GLuint shader : shadersOfProgram(program)) {
        std::string source = shaderSourceOf(shader);
        if (wentToEs(source)) anyEs = true;
        if (isUnversioned(source)) desktop.push_back({shader, std::move(source)});
    }
    // With no ES shader present, mixed dialects did not cause the failure; nothing is recompiled
    // and the first link's log stays.
    if (!anyEs) return {};
    // Compile results are not checked here: a shader that fails makes the next link fail, and the
    // caller then restores the saved sources.
    for (const MovedShader& moved : desktop) compileShaderText(moved.shader, esDirective + moved.source);
    return desktop;
}

} // namespace

void compileScriptShader(GLuint shader) {
    glCompileShader(shader);
    if (shaderCompiled(shader)) return;
    const std::string source = shaderSourceOf(shader);
    if (!isUnversioned(source)) return;
    compileShaderText(shader, esDirective + source);
    if (!shaderCompiled(shader)) compileShaderText(shader, source);
}

void linkScriptProgram(GLuint program) {
    glLinkProgram(program);
    if (programLinked(program)) return;
    const std::vector<MovedShader> moved = moveDesktopShadersToEs(program);
    if (moved.empty()) return;
    glLinkProgram(program);
    if (programLinked(program)) return;
    for (const MovedShader& shader : moved) compileShaderText(shader.shader, shader.source);
    glLinkProgram(program);
}

} // namespace jsb::gl
