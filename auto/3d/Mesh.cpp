// "Mesh": one drawable part of a model.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Mesh.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"

using cocos2d::Mesh;
using cocos2d::Texture2D;
using namespace jsb;

// Both forms of "setTexture" take one argument, so the kind of value decides and not the count: a
// texture object is tried first, then a text. Bindings with a comma in their template arguments
// stand in parentheses, because the preprocessor would otherwise split them into separate macro
// arguments. "getSkin" and "getMeshIndexData" go through unpublished instead of the plain method
// macro. Each line but the last must end in a backslash, and a line comment inside the list would
// swallow all entries after it.
#define JSB_3D_MESH_FUNCTIONS(F)                                                                         \
    F("setTexture", js_cocos2dx_3d_Mesh_setTexture,                                                      \
      (Overloaded<Candidate<JSB_MEMBER(Mesh, setTexture, void(Texture2D*))>,                             \
                  Candidate<JSB_MEMBER(Mesh, setTexture, void(const std::string&))>>))                   \
    JSB_3D_METHOD(Mesh, getTexture, F)                                                                   \
    F("getSkin", js_cocos2dx_3d_Mesh_getSkin, (Method<&unpublished<&Mesh::getSkin, Mesh>>))              \
    JSB_3D_METHOD(Mesh, getVertexSizeInBytes, F)                                                         \
    JSB_3D_METHOD(Mesh, getName, F)                                                                      \
    JSB_3D_METHOD(Mesh, getIndexFormat, F)                                                               \
    JSB_3D_METHOD(Mesh, getGLProgramState, F)                                                            \
    JSB_3D_METHOD(Mesh, getVertexBuffer, F)                                                              \
    JSB_3D_METHOD(Mesh, calculateAABB, F)                                                                \
    JSB_3D_METHOD(Mesh, hasVertexAttrib, F)                                                              \
    JSB_3D_METHOD(Mesh, getBlendFunc, F)                                                                 \
    F("getMeshIndexData", js_cocos2dx_3d_Mesh_getMeshIndexData,                                          \
      (Method<&unpublished<&Mesh::getMeshIndexData, Mesh>>))                                             \
    JSB_3D_METHOD(Mesh, setName, F)                                                                      \
    JSB_3D_METHOD(Mesh, isVisible, F)                                                                    \
    JSB_3D_METHOD(Mesh, getIndexCount, F)                                                                \
    JSB_3D_METHOD(Mesh, bindMeshCommand, F)                                                              \
    JSB_3D_METHOD(Mesh, setMeshIndexData, F)                                                             \
    JSB_3D_METHOD(Mesh, getMeshVertexAttribCount, F)                                                     \
    JSB_3D_METHOD(Mesh, setBlendFunc, F)                                                                 \
    JSB_3D_METHOD(Mesh, getPrimitiveType, F)                                                             \
    JSB_3D_METHOD(Mesh, setSkin, F)                                                                      \
    JSB_3D_METHOD(Mesh, getIndexBuffer, F)                                                               \
    JSB_3D_METHOD(Mesh, setGLProgramState, F)                                                            \
    JSB_3D_METHOD(Mesh, setVisible, F)

// The second list is empty, so the class has no static functions here, "create" included; scripts
// get a mesh from a model, for instance with Sprite3D's "getMeshByIndex" or "getMeshByName". With
// no parent prototype, the methods in the list above are what this binding offers, and a new
// engine method reaches scripts only once it is added there.
JSB_3D_CLASS(Mesh, noParent, JSB_3D_MESH_FUNCTIONS, JSB_NO_FUNCTIONS)
