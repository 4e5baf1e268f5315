// "GLProgram": a shader program built from source text or files, its
// attributes, uniforms and logs.
#include "auto/cocos2dx/CoreUnit.h"

#include "renderer/GLProgram.h"

namespace {

// Exposes shader programs to scripts, from building one to setting its uniforms. A script either
// makes a program through a static or goes step by step: construct, initialise from text or files,
// add attributes, link, then use it and look up locations. The order matters, as OpenGL applies a
// bound attribute location at the next link and gives uniform locations for a linked program.
// Nearly every function goes straight to an engine member of GLProgram.
constexpr char js_cocos2dx_GLProgram_rootName[] = "cocos2d::GLProgram";

using cocos2d::GLProgram;
using cocos2d::Mat4;
using namespace jsb;

} // namespace

// Some script names differ from the engine's: "initWithString" runs initWithByteArrays, "init"
// runs initWithFilenames, "addAttribute" runs bindAttribLocation and "setUniformLocationI32" runs
// setUniformLocationWith1i. The address of an overloaded member is ambiguous, so
// "setUniformsForBuiltins" spells out both signatures: one matrix picks the first, no argument the
// second. The parentheses round each last item keep the commas in its template arguments from
// splitting it into several macro arguments. "ctor" takes the root name as a named array because a
// string literal cannot be a template argument.
#define JSB_GLPROGRAM_FUNCTIONS(F)                                                                                 \
    F("initWithString", js_cocos2dx_GLProgram_initWithByteArrays, (Method<&GLProgram::initWithByteArrays>))        \
    F("init", js_cocos2dx_GLProgram_initWithFilenames, (Method<&GLProgram::initWithFilenames>))                    \
    F("addAttribute", js_cocos2dx_GLProgram_bindAttribLocation, (Method<&GLProgram::bindAttribLocation>))          \
    F("link", js_cocos2dx_GLProgram_link, (Method<&GLProgram::link>))                                              \
    F("use", js_cocos2dx_GLProgram_use, (Method<&GLProgram::use>))                                                 \
    F("reset", js_cocos2dx_GLProgram_reset, (Method<&GLProgram::reset>))                                           \
    F("updateUniforms", js_cocos2dx_GLProgram_updateUniforms, (Method<&GLProgram::updateUniforms>))                \
    F("setUniformsForBuiltins", js_cocos2dx_GLProgram_setUniformsForBuiltins,                                      \
      (Overloaded<Candidate<JSB_MEMBER(GLProgram, setUniformsForBuiltins, void(const Mat4&))>,                     \
                  Candidate<JSB_MEMBER(GLProgram, setUniformsForBuiltins, void())>>))                              \
    F("getAttribLocation", js_cocos2dx_GLProgram_getAttribLocation, (Method<&GLProgram::getAttribLocation>))       \
    F("getUniformLocation", js_cocos2dx_GLProgram_getUniformLocation, (Method<&GLProgram::getUniformLocation>))    \
    F("getUniformLocationForName", js_cocos2dx_GLProgram_getUniformLocationForName,                                \
      (Method<&GLProgram::getUniformLocationForName>))                                                             \
    F("getUniform", js_cocos2dx_GLProgram_getUniform, (Method<&GLProgram::getUniform>))                            \
    F("getVertexAttrib", js_cocos2dx_GLProgram_getVertexAttrib, (Method<&GLProgram::getVertexAttrib>))             \
    F("getVertexShaderLog", js_cocos2dx_GLProgram_getVertexShaderLog, (Method<&GLProgram::getVertexShaderLog>))    \
    F("getFragmentShaderLog", js_cocos2dx_GLProgram_getFragmentShaderLog,                                          \
      (Method<&GLProgram::getFragmentShaderLog>))                                                                  \
    F("setUniformLocationWith1f", js_cocos2dx_GLProgram_setUniformLocationWith1f,                                  \
      (Method<&GLProgram::setUniformLocationWith1f>))                                                              \
    F("setUniformLocationWith2f", js_cocos2dx_GLProgram_setUniformLocationWith2f,                                  \
      (Method<&GLProgram::setUniformLocationWith2f>))                                                              \
    F("setUniformLocationWith3f", js_cocos2dx_GLProgram_setUniformLocationWith3f,                                  \
      (Method<&GLProgram::setUniformLocationWith3f>))                                                              \
    F("setUniformLocationWith4f", js_cocos2dx_GLProgram_setUniformLocationWith4f,                                  \
      (Method<&GLProgram::setUniformLocationWith4f>))                                                              \
    F("setUniformLocationI32", js_cocos2dx_GLProgram_setUniformLocationWith1i,                                     \
      (Method<&GLProgram::setUniformLocationWith1i>))                                                              \
    F("setUniformLocationWith2i", js_cocos2dx_GLProgram_setUniformLocationWith2i,                                  \
      (Method<&GLProgram::setUniformLocationWith2i>))                                                              \
    F("setUniformLocationWith3i", js_cocos2dx_GLProgram_setUniformLocationWith3i,                                  \
      (Method<&GLProgram::setUniformLocationWith3i>))                                                              \
    F("setUniformLocationWith4i", js_cocos2dx_GLProgram_setUniformLocationWith4i,                                  \
      (Method<&GLProgram::setUniformLocationWith4i>))                                                              \
    F("ctor", js_cocos2dx_GLProgram_ctor, (CtorMethod<GLProgram, js_cocos2dx_GLProgram_rootName>))

// The statics keep the engine's names while the matching instance functions do not:
// "createWithByteArrays" pairs with the script's "initWithString", and "createWithFilenames" with
// "init". Renaming one side to match the other would break scripts that call it.
#define JSB_GLPROGRAM_STATICS(F)                                                                                   \
    F("createWithByteArrays", js_cocos2dx_GLProgram_createWithByteArrays, (Static<&GLProgram::createWithByteArrays>)) \
    F("createWithFilenames", js_cocos2dx_GLProgram_createWithFilenames, (Static<&GLProgram::createWithFilenames>))

// The constructor is defined before the class, which names it. With noParent nothing is inherited
// from another bound class, so what a script can call on a program must stand in the tables above.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, GLProgram, GLProgram)
JSB_DEFINE_CLASS(js_cocos2dx, GLProgram, "GLProgram", GLProgram, "cocos2d::GLProgram", jsb::noParent,
                 js_cocos2dx_GLProgram_constructor, JSB_GLPROGRAM_FUNCTIONS, JSB_GLPROGRAM_STATICS)
