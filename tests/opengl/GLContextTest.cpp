// What the "gl" natives hand GL, read back from GL itself on the headless
// context: sizes taken from views, the converted kinds, framebuffer 0 and
// the engine's state cache after a script's call.
#include "GLHostFixture.h"

#include "renderer/GLStateCache.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace {

class GLCalls : public GLHostFixture {
protected:
    // Turns the script's result text into a GL name; std::stoul throws if the text does not start
    // with a number.
    GLuint number(const std::string& source) { return static_cast<GLuint>(std::stoul(eval(source))); }

    // A program of a vertex shader and a fragment shader with these uniforms.
    GLuint program(const std::string& uniforms, const std::string& use) {
        // The script's last expression, p, is the value returned, and p also stays a global for
        // later scripts. The use expression should read each uniform, because a linker may drop
        // unused ones and they would then have no location. The program is left in use.
        return number("var p = gl._createProgram();"
                      "[[0x8B31, 'attribute vec4 a; void main() { gl_Position = a; }'],"
                      " [0x8B30, '" + uniforms + " void main() { gl_FragColor = " + use + "; }']]"
                      ".forEach(function (s) { var h = gl._createShader(s[0]); gl._shaderSource(h, s[1]);"
                      " gl._compileShader(h); gl._attachShader(p, h); });"
                      "gl._linkProgram(p); gl._useProgram(p); p");
    }
};

TEST_F(GLCalls, BufferDataTakesTheViewsLengthAndSubDataItsOffset) {
    // Four floats make a 16-byte store, and the three bytes are written from byte offset 8.
    const GLuint buffer = number("var b = gl._createBuffer(); gl._bindBuffer(0x8892, b);"
                                 "gl.bufferData(0x8892, new Float32Array(4), 0x88E4);"
                                 "gl.bufferSubData(0x8892, 8, new Uint8Array([1, 2, 3])); b");
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 16);
    unsigned char bytes[16] = {};
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 16, bytes);
    // Looks at bytes 7 to 11, so the zeros on both sides show that exactly bytes 8, 9 and 10 were
    // changed.
    EXPECT_EQ(std::vector<int>(bytes + 7, bytes + 12), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(GLCalls, NumbersBooleansAndStringsConvertByKind) {
    // Booleans are cut to their low byte, so 256 turns into 0 while true and 1 give 1. A string
    // that reads as a number is accepted for an integer.
    eval("gl.clearColor(0.5, 0.25, 0, 1); gl.colorMask(true, 256, 1, 0); gl.clearStencil('42');");
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0.5f, 0.25f, 0.0f, 1.0f}));
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(std::vector<int>(mask, mask + 4), (std::vector<int>{1, 0, 1, 0})) << "256 has a low byte of 0";
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    EXPECT_EQ(stencil, 42);
    // Text that is no number, and NaN for a float, raise a script error instead of reaching GL as
    // 0.
    EXPECT_EQ(eval("try { gl.clearStencil('forty'); 'taken' } catch (e) { e.message }"), "Error processing arguments");
    EXPECT_EQ(eval("try { gl.clearColor(0, NaN, 0, 1); 'taken' } catch (e) { e.message }"),
              "Error processing arguments");
}

TEST_F(GLCalls, AnAttributeOffsetIsAnOffsetIntoTheBoundBuffer) {
    // The buffer is bound first because GL takes the last argument as a byte offset only while an
    // array buffer is bound. It must come back as 12, not as the address of some converted copy.
    eval("var b = gl._createBuffer(); gl._bindBuffer(0x8892, b); gl.bufferData(0x8892, new Float32Array(8), 0x88E4);"
         "gl.vertexAttribPointer(3, 2, 0x1406, 0, 0, 12);");
    void* pointer = nullptr;
    glGetVertexAttribPointerv(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), 12u);
}

TEST_F(GLCalls, MatricesAndVectorUniformsReadWhatTheirCountsSay) {
    const GLuint p = program("uniform mat4 m; uniform vec2 v[2];", "m[0] + vec4(v[0], v[1])");
    // The array holds two matrices but m is a single mat4, and GL rejects a count above 1 for a
    // uniform that is no array. Reading 15 back therefore shows that one matrix was passed. For v,
    // a count of 2 takes four of the six floats, so v[1] is 3,4.
    eval("var m = new Float32Array(32); for (var i = 0; i < 32; i++) m[i] = i;"
         "gl.uniformMatrix4fv(gl._getUniformLocation(p, 'm'), false, m);"
         "gl.uniform2fv(gl._getUniformLocation(p, 'v'), 2, new Float32Array([1, 2, 3, 4, 5, 6]));");
    GLfloat matrix[16] = {};
    glGetUniformfv(p, glGetUniformLocation(p, "m"), matrix);
    EXPECT_EQ(matrix[0], 0.0f);
    EXPECT_EQ(matrix[15], 15.0f);
    GLfloat second[2] = {};
    glGetUniformfv(p, glGetUniformLocation(p, "v[1]"), second);
    EXPECT_EQ(second[0], 3.0f);
    EXPECT_EQ(second[1], 4.0f);
}

TEST_F(GLCalls, FramebufferZeroIsTheFramesFramebuffer) {
    // If the frame's framebuffer were 0, the test could not tell a translated 0 from one passed
    // straight to GL.
    ASSERT_NE(view->getFrameFramebuffer(), 0u);
    // Binding another framebuffer first gives the bind of 0 something to change.
    eval("var f = gl._createFramebuffer(); gl._bindFramebuffer(0x8D40, f); gl._bindFramebuffer(0x8D40, 0);");
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), view->getFrameFramebuffer());
}

TEST_F(GLCalls, TheEngineBindsItsStateAgainAfterAScriptCall) {
    const GLuint p = program("uniform vec4 c;", "c");
    // Puts p into the engine's state cache. If the script's call left that cache untouched, the
    // second useProgram(p) would be skipped as redundant and GL would stay at program 0.
    cocos2d::GL::useProgram(p);
    eval("gl._useProgram(0);");
    cocos2d::GL::useProgram(p);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), p);
}

TEST_F(GLCalls, ParameterQueriesOfSeveralValuesGiveTheFirst) {
    eval("var t = gl._createTexture(); gl._bindTexture(0x0DE1, t);");
    // The border colour is four floats.
    EXPECT_EQ(eval("gl.texParameterf(0x0DE1, 0x2801, 0x2600); gl.getTexParameter(0x0DE1, 0x1004)"), "0");
    // 9728 is 0x2600, the value set just above.
    EXPECT_EQ(eval("gl.getTexParameter(0x0DE1, 0x2801)"), "9728");
    EXPECT_EQ(eval("gl.getTexParameter(0x0DE1, 0x1234)"), "0") << "nothing written";
    // 12345 names no program here, so GL reports an error and writes no value; the script reads 0.
    EXPECT_EQ(eval("gl._getProgramParameter(12345, 0x8B82)"), "0");
}

} // namespace
