// "Sprite3D": a 3D model node.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Sprite3D.h"
#include "renderer/Texture2D.h"

using cocos2d::Mesh;
using cocos2d::Sprite3D;
using cocos2d::Texture2D;
using namespace jsb;

// A texture object is tried first and a text second; both forms take one argument, so the value's
// kind decides. Each candidate spells out its signature because the bare member name would stand
// for both engine overloads. The outer parentheses belong to the binding: the method list hands
// this macro to F, and without them the comma between the candidates would split it in two as soon
// as F passed it on to another macro.
#define JSB_3D_SPRITE3D_SET_TEXTURE                                                                      \
    (Overloaded<Candidate<JSB_MEMBER(Sprite3D, setTexture, void(Texture2D*))>,                           \
                Candidate<JSB_MEMBER(Sprite3D, setTexture, void(const std::string&))>>)

// Members whose engine parameters have no script form always fail.
#define JSB_3D_SPRITE3D_FUNCTIONS(F)                                                                     \
    JSB_3D_METHOD(Sprite3D, setCullFaceEnabled, F)                                                       \
    F("setTexture", js_cocos2dx_3d_Sprite3D_setTexture, JSB_3D_SPRITE3D_SET_TEXTURE)                      \
    JSB_3D_METHOD(Sprite3D, getLightMask, F)                                                             \
    F("createAttachSprite3DNode", js_cocos2dx_3d_Sprite3D_createAttachSprite3DNode,                       \
      (AlwaysFails<Sprite3D, AnyValue, AnyValue>))                                                        \
    F("loadFromFile", js_cocos2dx_3d_Sprite3D_loadFromFile,                                               \
      (AlwaysFails<Sprite3D, ConvertedAs<std::string>, AnyValue, AnyValue, AnyValue>))                    \
    JSB_3D_METHOD(Sprite3D, setCullFace, F)                                                              \
    JSB_3D_METHOD(Sprite3D, addMesh, F)                                                                  \
    JSB_3D_METHOD(Sprite3D, removeAllAttachNode, F)                                                      \
    F("genGLProgramState", js_cocos2dx_3d_Sprite3D_genGLProgramState,                                     \
      (Method<&Sprite3D::genGLProgramState, defaults::no>))                                               \
    JSB_3D_METHOD(Sprite3D, getMesh, F)                                                                  \
    F("createSprite3DNode", js_cocos2dx_3d_Sprite3D_createSprite3DNode,                                   \
      (AlwaysFails<Sprite3D, AnyValue, AnyValue, AnyValue>))                                              \
    JSB_3D_METHOD(Sprite3D, getMeshCount, F)                                                             \
    JSB_3D_METHOD(Sprite3D, onAABBDirty, F)                                                              \
    JSB_3D_METHOD(Sprite3D, getMeshByIndex, F)                                                           \
    F("createNode", js_cocos2dx_3d_Sprite3D_createNode,                                                   \
      (AlwaysFails<Sprite3D, AnyValue, ObjectLookedUpAs<cocos2d::Node>, AnyValue, ConvertedAs<bool>>))    \
    JSB_3D_METHOD(Sprite3D, isForceDepthWrite, F)                                                        \
    JSB_3D_METHOD(Sprite3D, getBlendFunc, F)                                                             \
    F("getMeshIndexData", js_cocos2dx_3d_Sprite3D_getMeshIndexData,                                       \
      (Method<&unpublished<&Sprite3D::getMeshIndexData, Sprite3D, const std::string&>>))                  \
    JSB_3D_METHOD(Sprite3D, removeAttachNode, F)                                                         \
    JSB_3D_METHOD(Sprite3D, setLightMask, F)                                                             \
    F("afterAsyncLoad", js_cocos2dx_3d_Sprite3D_afterAsyncLoad, (AlwaysFails<Sprite3D, AnyValue>))        \
    JSB_3D_METHOD(Sprite3D, loadFromCache, F)                                                            \
    F("initFrom", js_cocos2dx_3d_Sprite3D_initFrom, (AlwaysFails<Sprite3D, AnyValue, AnyValue, AnyValue>)) \
    JSB_3D_METHOD(Sprite3D, getAttachNode, F)                                                            \
    JSB_3D_METHOD(Sprite3D, initWithFile, F)                                                             \
    JSB_3D_METHOD(Sprite3D, setBlendFunc, F)                                                             \
    JSB_3D_METHOD(Sprite3D, getSkeleton, F)                                                              \
    JSB_3D_METHOD(Sprite3D, setForceDepthWrite, F)                                                       \
    JSB_3D_METHOD(Sprite3D, getMeshByName, F)                                                            \
    F("ctor", js_cocos2dx_3d_Sprite3D_ctor, (CtorMethod<Sprite3D, js_cocos2dx_3d_Sprite3D_rootName>))

// The argument count picks the form: none, one text or two texts, and three or more fit nothing.
// The engine has a separate function for each count, so no default values are needed and each
// candidate names its own signature. A new form with a count already used here would have to
// differ in the kind of its arguments, and its place in the list would then matter, since
// candidates are tried from the top.
#define JSB_3D_SPRITE3D_STATICS(F)                                                                       \
    F("create", js_cocos2dx_3d_Sprite3D_create,                                                          \
      (StaticOverloaded<                                                                                 \
          Candidate<JSB_STATIC_MEMBER(Sprite3D, create, Sprite3D*())>,                                    \
          Candidate<JSB_STATIC_MEMBER(Sprite3D, create, Sprite3D*(const std::string&))>,                  \
          Candidate<JSB_STATIC_MEMBER(Sprite3D, create, Sprite3D*(const std::string&, const std::string&))>>))

// Joins both lists to the node prototype, so a model also answers the inherited node calls.
// Entries that always fail still list one type per argument, which has to be kept in step with the
// engine's parameters: "createNode" and "loadFromFile" have four, "initFrom" and
// "createSprite3DNode" three, "createAttachSprite3DNode" two and "afterAsyncLoad" one.
// "genGLProgramState" may be called without its last argument, which is then defaults::no. "ctor"
// is bound to no engine member; CtorMethod builds it from the class and its root name.
JSB_3D_CLASS(Sprite3D, js_cocos2dx_Node_prototype, JSB_3D_SPRITE3D_FUNCTIONS, JSB_3D_SPRITE3D_STATICS)
