// The plain "gl" functions: each calls one OpenGL ES 2.0 function with its
// arguments converted by their GL types. Rows whose script arguments differ
// from the GL function's (a view's length taken for a size, one matrix, an
// offset for a pointer) call a function over it, and every row that hands
// GL a view checks first that the view holds what GL will read or write.
#include "opengl/GLFunctionRows.h"

#include "opengl/GLShapes.h"
#include "opengl/PixelSizes.h"
#include "opengl/ShaderDialect.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "renderer/ClientVertexArrays.h"

#include <cstdint>

namespace jsb::gl {

namespace {

// Reads one integer of GL state. Besides the buffer bindings it serves holdsImage, which passes an
// alignment enum, so the result is not always an object name. The enum must be one that yields a
// single value, because GL writes straight into one GLint.
GLint boundName(GLenum binding) {
    // When GL rejects the query it writes nothing, so the result stays 0, which the binding checks
    // below read as nothing bound.
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return name;
}

// Framebuffer 0 is where frames go: headless, the view's framebuffer object.
void bindFramebufferOrFrame(GLenum target, GLuint framebuffer) {
    // Only name 0 is replaced; a framebuffer made by the script passes through unchanged. The view
    // is looked up on each call, so nothing here goes stale when the view is replaced.
    if (framebuffer == 0) {
        cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
        // Without a view the name stays 0 and GL binds its own default framebuffer.
        if (view) framebuffer = view->getFrameFramebuffer();
    }
    glBindFramebuffer(target, framebuffer);
}

// The size GL gets is the view's own byte length, so the two cannot disagree and no check is
// needed, unlike the image calls below, where the script gives the size apart from the data. GL
// copies the bytes during the call, so the view need not outlive it.
void bufferDataFromView(GLenum target, Bytes data, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(data.size), data.data, usage);
}

// The length again comes from the view. The offset is the script's, and GL itself tests it: a
// negative one, or one where offset plus size runs past the buffer's store, gives GL_INVALID_VALUE
// and changes nothing. Writing 16 bytes at offset 56 of a 64-byte buffer fails this way, since 72
// exceeds 64.
void bufferSubDataFromView(GLenum target, GLintptr offset, Bytes data) {
    glBufferSubData(target, offset, static_cast<GLsizeiptr>(data.size), data.data);
}

// The sign is tested before the cast, which would turn -1 into the largest size_t. A view may be
// longer than the size asked for: with 64 bytes, sizes 0 to 64 pass, while 65 and -1 do not.
bool holdsBytes(const Bytes& view, GLsizei size) { return size >= 0 && static_cast<size_t>(size) <= view.size; }

// Here the script states imageSize itself, and GL reads that many bytes from a bare pointer with
// no knowledge of where the view ends. The view is therefore measured first. Whether imageSize
// fits the format and dimensions is left to GL, which answers a mismatch with GL_INVALID_VALUE.
Checked compressedTexImage2DFromView(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                     GLsizei height, GLint border, GLsizei imageSize, Bytes data) {
    // Refusing comes before the GL call, so the texture keeps its contents and no GL error is
    // raised.
    if (!holdsBytes(data, imageSize)) return Checked::Refused;
    glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data.data);
    return Checked::Done;
}

// Same rule as for the whole compressed image: only imageSize is held against the view. The
// offsets place the block inside the texture and have no bearing on how much client memory is
// read.
Checked compressedTexSubImage2DFromView(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                        GLsizei height, GLenum format, GLsizei imageSize, Bytes data) {
    if (!holdsBytes(data, imageSize)) return Checked::Refused;
    glCompressedTexSubImage2D(target, level, xoffset, yoffset, width, height, format, imageSize, data.data);
    return Checked::Done;
}

// Whether the view holds the pixel rectangle as GL packs or unpacks it now.
bool holdsImage(const Bytes& view, GLsizei width, GLsizei height, GLenum format, GLenum type, GLenum alignment) {
    // The alignment is asked of GL on each call, because pixelStorei can change it between calls
    // and it changes the need. A row of 3 RGB pixels in unsigned bytes is 9 bytes, but at
    // alignment 4 the next row starts 12 bytes on, and at alignment 1 only 9.
    const std::optional<uint64_t> needed = imageByteCount(width, height, format, type, boundName(alignment));
    // No computed size counts as not fitting, and the && keeps the empty optional from being read.
    // The comparison is made on the 64-bit count, so a large image is not cut down to a small
    // number first.
    return needed && *needed <= view.size;
}

// The one image call where GL writes into the view, so too short a view would mean memory beyond
// it being overwritten rather than read.
Checked readPixelsIntoView(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                           Bytes pixels) {
    // Reading back follows the pack alignment, while the uploads below follow the unpack
    // alignment. The two are set separately, so swapping them would measure the rows wrongly
    // whenever they differ.
    if (!holdsImage(pixels, width, height, format, type, GL_PACK_ALIGNMENT)) return Checked::Refused;
    glReadPixels(x, y, width, height, format, type, pixels.data);
    return Checked::Done;
}

// The bytes needed follow from format and type, which describe the client's pixels; internalformat
// describes the texture's storage and takes no part in the check. An empty view passes only when
// the rectangle needs no bytes.
Checked texImage2DFromView(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                           GLint border, GLenum format, GLenum type, Bytes pixels) {
    if (!holdsImage(pixels, width, height, format, type, GL_UNPACK_ALIGNMENT)) return Checked::Refused;
    glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels.data);
    return Checked::Done;
}

// Only the width by height rectangle is read from the view, starting at its first byte. The
// offsets say where it lands in the texture, and GL tests them against the size of the level.
Checked texSubImage2DFromView(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                              GLsizei height, GLenum format, GLenum type, Bytes pixels) {
    if (!holdsImage(pixels, width, height, format, type, GL_UNPACK_ALIGNMENT)) return Checked::Refused;
    glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels.data);
    return Checked::Done;
}

// Scripts set no attribute array in client memory (vertexAttribPointer
// takes offsets into buffers only), so an enabled one was left by the
// engine's own drawing, pointing at memory that may be gone: such arrays
// are switched off before a script's draw.
void drawArraysFromBuffers(GLenum mode, GLint first, GLsizei count) {
    // Has to come before the draw, which fetches from the arrays enabled at that moment. An
    // attribute whose array is off takes its constant current value instead, the one the
    // vertexAttrib functions set.
    cocos2d::GL::disableClientVertexArrays();
    glDrawArrays(mode, first, count);
}

// The indices come from the view; with an element buffer bound GL would
// take the view's address for an offset into it.
Checked drawElementsFromView(GLenum mode, GLsizei count, GLenum type, Bytes indices) {
    // Asked at each draw, since the binding may have changed since the last one. Once this passes,
    // GL treats the pointer below as a client memory address, which is what the view's data is.
    if (boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING) != 0) return Checked::Refused;
    // Widening count to 64 bits before the multiplication keeps the product from wrapping:
    // 1073741825 indices of 4 bytes would come to just 4 in 32 bits and pass a tiny view. Six
    // 2-byte indices need 12 bytes. A zero or negative count skips the test, as GL reads no
    // indices then; it answers a negative one with GL_INVALID_VALUE.
    if (count > 0 && static_cast<uint64_t>(count) * indexByteSize(type) > indices.size) return Checked::Refused;
    // Comes after both checks, so a refused draw leaves the attribute arrays as they were.
    cocos2d::GL::disableClientVertexArrays();
    glDrawElements(mode, count, type, indices.data);
    return Checked::Done;
}

// The offset is one into the bound array buffer; without a buffer GL would
// read client memory at that address.
Checked vertexAttribPointerAtOffset(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                    GLint offset) {
    // A negative offset is refused because, as a pointer, it would no longer be a position inside
    // the buffer. GL records the buffer bound now along with the attribute, so binding another one
    // later does not redirect this pointer.
    if (offset < 0 || boundName(GL_ARRAY_BUFFER_BINDING) == 0) return Checked::Refused;
    // The offset is widened to pointer size before it becomes a pointer, since GL's parameter is
    // typed as one even when it carries a byte offset. Offset 12 arrives as the pointer value 12
    // and means the thirteenth byte of the buffer.
    glVertexAttribPointer(index, size, type, normalized, stride,
                          reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
    return Checked::Done;
}

// The other packing parameters would change how much memory the checks
// above must allow for; OpenGL ES 2.0 has only the two alignments.
void pixelStoreAlignment(GLenum pname, GLint param) {
    // Any other name is dropped without a GL call, so getError reports nothing for it. The value
    // is left to GL, which takes 1, 2, 4 or 8 and keeps the old alignment otherwise; holdsImage
    // reads the setting back from GL, so a rejected value does not mislead it.
    if (pname == GL_PACK_ALIGNMENT || pname == GL_UNPACK_ALIGNMENT) glPixelStorei(pname, param);
}

// GL gives -1 for a name that is not an active uniform of the program. Passing -1 on to a uniform
// call does no harm: GL ignores it without an error.
GLint uniformLocationPrinted(GLuint program, PrintedName name) { return glGetUniformLocation(program, name.text); }

// Shared by the uniform calls that take an array. F is the GL function, N the components in one
// element, and Values the kind of view, floats or ints. The script's count is in elements, not
// components, so it has to be multiplied by N before it is compared with the view.
template <auto& F, size_t N, class Values>
Checked uniformVector(GLint location, GLsizei count, Values values) {
    // With N of 3 and a count of 2, six values are needed: a view of 5 is refused, and one of 7
    // passes with its last value unread. A negative count is caught before the cast would make it
    // huge, and the 64-bit product cannot wrap. A count of 0 passes with any view.
    if (count < 0 || static_cast<uint64_t>(count) * N > values.count) return Checked::Refused;
    F(location, count, values.data);
    return Checked::Done;
}

// N is the side of the matrix, so the view must hold N times N floats: 4, 9 or 16 for the three
// rows that use this.
template <auto& F, size_t N>
Checked uniformMatrix(GLint location, GLboolean transpose, Floats values) {
    if (values.count < N * N) return Checked::Refused;
    // The count is fixed at 1, so a longer view sets only its first matrix: of 32 floats given to
    // uniformMatrix4fv, the first 16 are used. The transpose flag goes through as given; OpenGL ES
    // 2.0 accepts only false and reports GL_INVALID_VALUE for true.
    F(location, 1, transpose, values.data);
    return Checked::Done;
}

// Sets one attribute's constant value from the first N floats. There is no count to multiply: with
// N of 3, a view of 2 is refused and one of 4 has its last float ignored.
template <auto& F, size_t N>
Checked attributeVector(GLuint index, Floats values) {
    if (values.count < N) return Checked::Refused;
    F(index, values.data);
    return Checked::Done;
}

// Ties a GL function to its checking version while naming it once, so a row cannot check for one
// function and call another. N must still match the digit in the function's name: too small a
// number would let a short view through. Values stays open because the rows use both floats and
// ints.
template <auto& F, size_t N, class Values>
using UniformVector = Adapted<F, &uniformVector<F, N, Values>>;
// No choice of view is needed, as OpenGL ES 2.0 has matrix uniforms of floats only.
template <auto& F, size_t N>
using UniformMatrix = Adapted<F, &uniformMatrix<F, N>>;
// Fixed to floats as well, since the vertexAttrib calls of OpenGL ES 2.0 that take an array have
// no integer form.
template <auto& F, size_t N>
using AttributeVector = Adapted<F, &attributeVector<F, N>>;

} // namespace

// The rows in the order of registration, each: script name, native, shape.
#define JSB_GL_FUNCTIONS(F)                                                                                      \
    F("activeTexture", JSB_glActiveTexture, (Plain<glActiveTexture>))                                            \
    F("_attachShader", JSB_glAttachShader, (Plain<glAttachShader>))                                              \
    F("_bindAttribLocation", JSB_glBindAttribLocation, (Plain<glBindAttribLocation>))                            \
    F("_bindBuffer", JSB_glBindBuffer, (Plain<glBindBuffer>))                                                    \
    F("_bindFramebuffer", JSB_glBindFramebuffer, (Adapted<glBindFramebuffer, &bindFramebufferOrFrame>))          \
    F("_bindRenderbuffer", JSB_glBindRenderbuffer, (Plain<glBindRenderbuffer>))                                  \
    F("_bindTexture", JSB_glBindTexture, (Plain<glBindTexture>))                                                 \
    F("blendColor", JSB_glBlendColor, (Plain<glBlendColor>))                                                     \
    F("blendEquation", JSB_glBlendEquation, (Plain<glBlendEquation>))                                            \
    F("blendEquationSeparate", JSB_glBlendEquationSeparate, (Plain<glBlendEquationSeparate>))                    \
    F("blendFunc", JSB_glBlendFunc, (Plain<glBlendFunc>))                                                        \
    F("blendFuncSeparate", JSB_glBlendFuncSeparate, (Plain<glBlendFuncSeparate>))                                \
    F("bufferData", JSB_glBufferData, (Adapted<glBufferData, &bufferDataFromView>))                              \
    F("bufferSubData", JSB_glBufferSubData, (Adapted<glBufferSubData, &bufferSubDataFromView>))                  \
    F("checkFramebufferStatus", JSB_glCheckFramebufferStatus, (Plain<glCheckFramebufferStatus>))                 \
    F("clear", JSB_glClear, (Plain<glClear>))                                                                    \
    F("clearColor", JSB_glClearColor, (Plain<glClearColor>))                                                     \
    F("clearDepthf", JSB_glClearDepthf, (Plain<glClearDepthf>))                                                  \
    F("clearStencil", JSB_glClearStencil, (Plain<glClearStencil>))                                               \
    F("colorMask", JSB_glColorMask, (Plain<glColorMask>))                                                        \
    F("_compileShader", JSB_glCompileShader, (Adapted<glCompileShader, &compileScriptShader>))                   \
    F("compressedTexImage2D", JSB_glCompressedTexImage2D,                                                        \
      (Adapted<glCompressedTexImage2D, &compressedTexImage2DFromView>))                                          \
    F("compressedTexSubImage2D", JSB_glCompressedTexSubImage2D,                                                  \
      (Adapted<glCompressedTexSubImage2D, &compressedTexSubImage2DFromView>))                                    \
    F("copyTexImage2D", JSB_glCopyTexImage2D, (Plain<glCopyTexImage2D>))                                         \
    F("copyTexSubImage2D", JSB_glCopyTexSubImage2D, (Plain<glCopyTexSubImage2D>))                                \
    F("_createProgram", JSB_glCreateProgram, (Plain<glCreateProgram>))                                           \
    F("_createShader", JSB_glCreateShader, (Plain<glCreateShader>))                                              \
    F("cullFace", JSB_glCullFace, (Plain<glCullFace>))                                                           \
    F("_deleteProgram", JSB_glDeleteProgram, (Plain<glDeleteProgram>))                                           \
    F("_deleteShader", JSB_glDeleteShader, (Plain<glDeleteShader>))                                              \
    F("depthFunc", JSB_glDepthFunc, (Plain<glDepthFunc>))                                                        \
    F("depthMask", JSB_glDepthMask, (Plain<glDepthMask>))                                                        \
    F("depthRangef", JSB_glDepthRangef, (Plain<glDepthRangef>))                                                  \
    F("detachShader", JSB_glDetachShader, (Plain<glDetachShader>))                                               \
    F("disable", JSB_glDisable, (Plain<glDisable>))                                                              \
    F("disableVertexAttribArray", JSB_glDisableVertexAttribArray, (Plain<glDisableVertexAttribArray>))           \
    F("drawArrays", JSB_glDrawArrays, (Adapted<glDrawArrays, &drawArraysFromBuffers>))                           \
    F("drawElements", JSB_glDrawElements, (Adapted<glDrawElements, &drawElementsFromView>))                      \
    F("enable", JSB_glEnable, (Plain<glEnable>))                                                                 \
    F("enableVertexAttribArray", JSB_glEnableVertexAttribArray, (Plain<glEnableVertexAttribArray>))              \
    F("finish", JSB_glFinish, (Plain<glFinish>))                                                                 \
    F("flush", JSB_glFlush, (Plain<glFlush>))                                                                    \
    F("framebufferRenderbuffer", JSB_glFramebufferRenderbuffer, (Plain<glFramebufferRenderbuffer>))              \
    F("framebufferTexture2D", JSB_glFramebufferTexture2D, (Plain<glFramebufferTexture2D>))                       \
    F("frontFace", JSB_glFrontFace, (Plain<glFrontFace>))                                                        \
    F("generateMipmap", JSB_glGenerateMipmap, (Plain<glGenerateMipmap>))                                         \
    F("_getAttribLocation", JSB_glGetAttribLocation, (Plain<glGetAttribLocation>))                               \
    F("getError", JSB_glGetError, (Plain<glGetError>))                                                           \
    F("_getUniformLocation", JSB_glGetUniformLocation, (Adapted<glGetUniformLocation, &uniformLocationPrinted>)) \
    F("hint", JSB_glHint, (Plain<glHint>))                                                                       \
    F("isBuffer", JSB_glIsBuffer, (Plain<glIsBuffer>))                                                           \
    F("isEnabled", JSB_glIsEnabled, (Plain<glIsEnabled>))                                                        \
    F("isFramebuffer", JSB_glIsFramebuffer, (Plain<glIsFramebuffer>))                                            \
    F("isProgram", JSB_glIsProgram, (Plain<glIsProgram>))                                                        \
    F("isRenderbuffer", JSB_glIsRenderbuffer, (Plain<glIsRenderbuffer>))                                         \
    F("isShader", JSB_glIsShader, (Plain<glIsShader>))                                                           \
    F("isTexture", JSB_glIsTexture, (Plain<glIsTexture>))                                                        \
    F("lineWidth", JSB_glLineWidth, (Plain<glLineWidth>))                                                        \
    F("_linkProgram", JSB_glLinkProgram, (Adapted<glLinkProgram, &linkScriptProgram>))                           \
    F("pixelStorei", JSB_glPixelStorei, (Adapted<glPixelStorei, &pixelStoreAlignment>))                          \
    F("polygonOffset", JSB_glPolygonOffset, (Plain<glPolygonOffset>))                                            \
    F("readPixels", JSB_glReadPixels, (Adapted<glReadPixels, &readPixelsIntoView>))                              \
    F("releaseShaderCompiler", JSB_glReleaseShaderCompiler, (Plain<glReleaseShaderCompiler>))                    \
    F("renderbufferStorage", JSB_glRenderbufferStorage, (Plain<glRenderbufferStorage>))                          \
    F("sampleCoverage", JSB_glSampleCoverage, (Plain<glSampleCoverage>))                                         \
    F("scissor", JSB_glScissor, (Plain<glScissor>))                                                              \
    F("stencilFunc", JSB_glStencilFunc, (Plain<glStencilFunc>))                                                  \
    F("stencilFuncSeparate", JSB_glStencilFuncSeparate, (Plain<glStencilFuncSeparate>))                          \
    F("stencilMask", JSB_glStencilMask, (Plain<glStencilMask>))                                                  \
    F("stencilMaskSeparate", JSB_glStencilMaskSeparate, (Plain<glStencilMaskSeparate>))                          \
    F("stencilOp", JSB_glStencilOp, (Plain<glStencilOp>))                                                        \
    F("stencilOpSeparate", JSB_glStencilOpSeparate, (Plain<glStencilOpSeparate>))                                \
    F("_texImage2D", JSB_glTexImage2D, (Adapted<glTexImage2D, &texImage2DFromView>))                             \
    F("texParameterf", JSB_glTexParameterf, (Plain<glTexParameterf>))                                            \
    F("texParameteri", JSB_glTexParameteri, (Plain<glTexParameteri>))                                            \
    F("_texSubImage2D", JSB_glTexSubImage2D, (Adapted<glTexSubImage2D, &texSubImage2DFromView>))                 \
    F("uniform1f", JSB_glUniform1f, (Plain<glUniform1f>))                                                        \
    F("uniform1fv", JSB_glUniform1fv, (UniformVector<glUniform1fv, 1, Floats>))                                  \
    F("uniform1i", JSB_glUniform1i, (Plain<glUniform1i>))                                                        \
    F("uniform1iv", JSB_glUniform1iv, (UniformVector<glUniform1iv, 1, Ints>))                                    \
    F("uniform2f", JSB_glUniform2f, (Plain<glUniform2f>))                                                        \
    F("uniform2fv", JSB_glUniform2fv, (UniformVector<glUniform2fv, 2, Floats>))                                  \
    F("uniform2i", JSB_glUniform2i, (Plain<glUniform2i>))                                                        \
    F("uniform2iv", JSB_glUniform2iv, (UniformVector<glUniform2iv, 2, Ints>))                                    \
    F("uniform3f", JSB_glUniform3f, (Plain<glUniform3f>))                                                        \
    F("uniform3fv", JSB_glUniform3fv, (UniformVector<glUniform3fv, 3, Floats>))                                  \
    F("uniform3i", JSB_glUniform3i, (Plain<glUniform3i>))                                                        \
    F("uniform3iv", JSB_glUniform3iv, (UniformVector<glUniform3iv, 3, Ints>))                                    \
    F("uniform4f", JSB_glUniform4f, (Plain<glUniform4f>))                                                        \
    F("uniform4fv", JSB_glUniform4fv, (UniformVector<glUniform4fv, 4, Floats>))                                  \
    F("uniform4i", JSB_glUniform4i, (Plain<glUniform4i>))                                                        \
    F("uniform4iv", JSB_glUniform4iv, (UniformVector<glUniform4iv, 4, Ints>))                                    \
    F("uniformMatrix2fv", JSB_glUniformMatrix2fv, (UniformMatrix<glUniformMatrix2fv, 2>))                        \
    F("uniformMatrix3fv", JSB_glUniformMatrix3fv, (UniformMatrix<glUniformMatrix3fv, 3>))                        \
    F("uniformMatrix4fv", JSB_glUniformMatrix4fv, (UniformMatrix<glUniformMatrix4fv, 4>))                        \
    F("_useProgram", JSB_glUseProgram, (Plain<glUseProgram>))                                                    \
    F("_validateProgram", JSB_glValidateProgram, (Plain<glValidateProgram>))                                     \
    F("vertexAttrib1f", JSB_glVertexAttrib1f, (Plain<glVertexAttrib1f>))                                         \
    F("vertexAttrib1fv", JSB_glVertexAttrib1fv, (AttributeVector<glVertexAttrib1fv, 1>))                         \
    F("vertexAttrib2f", JSB_glVertexAttrib2f, (Plain<glVertexAttrib2f>))                                         \
    F("vertexAttrib2fv", JSB_glVertexAttrib2fv, (AttributeVector<glVertexAttrib2fv, 2>))                         \
    F("vertexAttrib3f", JSB_glVertexAttrib3f, (Plain<glVertexAttrib3f>))                                         \
    F("vertexAttrib3fv", JSB_glVertexAttrib3fv, (AttributeVector<glVertexAttrib3fv, 3>))                         \
    F("vertexAttrib4f", JSB_glVertexAttrib4f, (Plain<glVertexAttrib4f>))                                         \
    F("vertexAttrib4fv", JSB_glVertexAttrib4fv, (AttributeVector<glVertexAttrib4fv, 4>))                         \
    F("vertexAttribPointer", JSB_glVertexAttribPointer, (Adapted<glVertexAttribPointer, &vertexAttribPointerAtOffset>)) \
    F("viewport", JSB_glViewport, (Plain<glViewport>))

// The list passes three things for each row while JSB_GL_NATIVE takes a fourth, the unit, so this
// macro adds it. Each shape is written in parentheses in the list because the commas among its
// template arguments would otherwise split it into several macro arguments.
#define JSB_GL_FUNCTION_NATIVE(scriptName, native, shape) JSB_GL_NATIVE(scriptName, native, shape, functionsUnit)
// First of two expansions of the same list; the second fills the table below. A function added to
// the list therefore appears in both, in the same position, with nothing else to edit here.
JSB_GL_FUNCTIONS(JSB_GL_FUNCTION_NATIVE)

const FunctionRow generatedFunctionRows[] = {JSB_GL_FUNCTIONS(JSB_GL_ROW)};
// Worked out from the array itself, so it follows the list as rows are added or removed. It has to
// stay below the array in this file, where the number of elements is known.
const size_t generatedFunctionCount = sizeof generatedFunctionRows / sizeof generatedFunctionRows[0];

} // namespace jsb::gl
