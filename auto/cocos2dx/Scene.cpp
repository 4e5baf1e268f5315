// "Scene": the root of a node tree that the director runs.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "events/Event.h"
#include "renderer/Renderer.h"

namespace {

// Has static storage so that the "ctor" row can take it as a template argument; the class
// definition repeats the text.
constexpr char js_cocos2dx_Scene_rootName[] = "cocos2d::Scene";

using cocos2d::Scene;
using namespace jsb;

} // namespace

// No row lists a default value, and a member pointer carries none, so a default declared in the
// engine's header doesn't reach these wrappers by itself. To add one, name it after the member.
#define JSB_SCENE_FUNCTIONS(F)                                                                                      \
    F("setCameraOrderDirty", js_cocos2dx_Scene_setCameraOrderDirty, (Method<&Scene::setCameraOrderDirty>))         \
    F("render", js_cocos2dx_Scene_render, (Method<&Scene::render>))                                                 \
    F("onProjectionChanged", js_cocos2dx_Scene_onProjectionChanged, (Method<&Scene::onProjectionChanged>))         \
    F("initWithSize", js_cocos2dx_Scene_initWithSize, (Method<&Scene::initWithSize>))                               \
    F("getDefaultCamera", js_cocos2dx_Scene_getDefaultCamera, (Method<&Scene::getDefaultCamera>))                           \
    F("ctor", js_cocos2dx_Scene_ctor, (CtorMethod<Scene, js_cocos2dx_Scene_rootName>))

// Both rows take an address without a cast, which works only while neither function is overloaded.
#define JSB_SCENE_STATICS(F)                                                                                        \
    F("createWithSize", js_cocos2dx_Scene_createWithSize, (Static<&Scene::createWithSize>))                         \
    F("create", js_cocos2dx_Scene_create, (Static<&Scene::create>))

// Adding children and the like come from js_cocos2dx_Node_prototype, not from the lists above.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Scene, Scene)
JSB_DEFINE_CLASS(js_cocos2dx, Scene, "Scene", Scene, "cocos2d::Scene", js_cocos2dx_Node_prototype,
                 js_cocos2dx_Scene_constructor, JSB_SCENE_FUNCTIONS, JSB_SCENE_STATICS)
