// "GLProgramState": a program with its uniform values and attribute sources.
// The uniform setters take a location or a name; "setUniformTexture" tries
// the name first.
#include "auto/cocos2dx/CoreUnit.h"

#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"

namespace {

using cocos2d::GLProgramState;
using cocos2d::Mat4;
using cocos2d::Texture2D;
using cocos2d::UniformValue;
using cocos2d::Vec2;
using cocos2d::Vec3;
using namespace jsb;
using defaults::yes;

} // namespace

// A setter by location, then by name.
#define JSB_UNIFORM_SETTER(member, Value)                                                                          \
    (Overloaded<Candidate<JSB_MEMBER(GLProgramState, member, void(GLint, Value))>,                                \
                Candidate<JSB_MEMBER(GLProgramState, member, void(const std::string&, Value))>>)

// C++ default arguments are not part of a member pointer's type, so "applyAttributes" states its
// own: called with nothing, it runs with yes. JSB_UNIFORM_SETTER brings its own parentheses, which
// is why those entries have none. "setUniformTexture" is written out because both its parameters
// vary: name or location, texture object or GL texture number, four signatures in all. Candidate
// order is behaviour: with a name and a Texture2D, the name-and-number candidate comes first and
// must refuse the object before the second one fits. Keep the order when adding a signature.
#define JSB_GLPROGRAMSTATE_FUNCTIONS(F)                                                                           \
    F("apply", js_cocos2dx_GLProgramState_apply, (Method<&GLProgramState::apply>))                                \
    F("applyGLProgram", js_cocos2dx_GLProgramState_applyGLProgram, (Method<&GLProgramState::applyGLProgram>))     \
    F("applyAttributes", js_cocos2dx_GLProgramState_applyAttributes,                                              \
      (Method<&GLProgramState::applyAttributes, yes>))                                                            \
    F("applyUniforms", js_cocos2dx_GLProgramState_applyUniforms, (Method<&GLProgramState::applyUniforms>))        \
    F("getGLProgram", js_cocos2dx_GLProgramState_getGLProgram, (Method<&GLProgramState::getGLProgram>))           \
    F("setGLProgram", js_cocos2dx_GLProgramState_setGLProgram, (Method<&GLProgramState::setGLProgram>))           \
    F("getUniformCount", js_cocos2dx_GLProgramState_getUniformCount, (Method<&GLProgramState::getUniformCount>))  \
    F("getVertexAttribCount", js_cocos2dx_GLProgramState_getVertexAttribCount,                                    \
      (Method<&GLProgramState::getVertexAttribCount>))                                                            \
    F("getVertexAttribsFlags", js_cocos2dx_GLProgramState_getVertexAttribsFlags,                                  \
      (Method<&GLProgramState::getVertexAttribsFlags>))                                                           \
    F("setUniformFloat", js_cocos2dx_GLProgramState_setUniformFloat, JSB_UNIFORM_SETTER(setUniformFloat, float))  \
    F("setUniformInt", js_cocos2dx_GLProgramState_setUniformInt, JSB_UNIFORM_SETTER(setUniformInt, int))          \
    F("setUniformVec2", js_cocos2dx_GLProgramState_setUniformVec2, JSB_UNIFORM_SETTER(setUniformVec2, const Vec2&)) \
    F("setUniformVec3", js_cocos2dx_GLProgramState_setUniformVec3, JSB_UNIFORM_SETTER(setUniformVec3, const Vec3&)) \
    F("setUniformMat4", js_cocos2dx_GLProgramState_setUniformMat4, JSB_UNIFORM_SETTER(setUniformMat4, const Mat4&)) \
    F("setUniformTexture", js_cocos2dx_GLProgramState_setUniformTexture,                                          \
      (Overloaded<Candidate<JSB_MEMBER(GLProgramState, setUniformTexture, void(const std::string&, GLuint))>,     \
                  Candidate<JSB_MEMBER(GLProgramState, setUniformTexture, void(const std::string&, Texture2D*))>, \
                  Candidate<JSB_MEMBER(GLProgramState, setUniformTexture, void(GLint, Texture2D*))>,              \
                  Candidate<JSB_MEMBER(GLProgramState, setUniformTexture, void(GLint, GLuint))>>))                \
    F("setUniformCallback", js_cocos2dx_GLProgramState_setUniformCallback,                                        \
      JSB_UNIFORM_SETTER(setUniformCallback, const UniformValue::Callback&))                                      \
    F("setVertexAttribCallback", js_cocos2dx_GLProgramState_setVertexAttribCallback,                              \
      (Method<&GLProgramState::setVertexAttribCallback>))

// Two ways to get a state: "create" makes a new one for a program, while the "getOrCreate" pair
// may hand back one that already exists, found by program or by program name. A uniform set on
// such a shared state shows wherever else that state is used, so a script wanting values of its
// own should take "create".
#define JSB_GLPROGRAMSTATE_STATICS(F)                                                                             \
    F("create", js_cocos2dx_GLProgramState_create, (Static<&GLProgramState::create>))                             \
    F("getOrCreateWithGLProgram", js_cocos2dx_GLProgramState_getOrCreateWithGLProgram,                            \
      (Static<&GLProgramState::getOrCreateWithGLProgram>))                                                        \
    F("getOrCreateWithGLProgramName", js_cocos2dx_GLProgramState_getOrCreateWithGLProgramName,                    \
      (Static<&GLProgramState::getOrCreateWithGLProgramName>))

// The constructor here is an instance of a template, not a function made by
// JSB_DEFINE_CONSTRUCTOR, so this unit has neither that line nor a root name. With noParent no
// functions come from another bound class.
JSB_DEFINE_CLASS(js_cocos2dx, GLProgramState, "GLProgramState", GLProgramState, "cocos2d::GLProgramState",
                 jsb::noParent, guardedConstructor<GLProgramState>, JSB_GLPROGRAMSTATE_FUNCTIONS,
                 JSB_GLPROGRAMSTATE_STATICS)
