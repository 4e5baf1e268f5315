/*
 * Lets other units build on the core classes without seeing their method tables. A class elsewhere
 * names a core prototype as its parent, as the extension unit's ScrollView does with
 * js_cocos2dx_Layer_prototype. The prototypes are slots that become usable through registration,
 * so jsb_cocos2dx_auto_registerAll has to run before a unit that inherits from them registers its
 * own classes. The class macro only declares; the definitions have to carry exactly the names it
 * pastes together, or the program fails to link.
 */
#pragma once

// The generated core unit: the engine's core classes in "cc".

#include "BindingClass.h"

#include <jsapi.h>

// Publishes the core engine classes in "cc".
void jsb_cocos2dx_auto_registerAll(JSContext* cx, JS::HandleObject global);

// The "__nativeObj" property that every prototype of the unit carries.
extern const JSPropertySpec js_cocos2dx_propertyTable[];

// What other units use of a core class: its descriptor, its prototype, its
// register function and its script constructor.
#define JSB_DECLARE_COCOS2DX_CLASS(Class)                                        \
    extern const JSClass* js_cocos2dx_##Class##_jsClass;                        \
    extern jsb::PrototypeSlot js_cocos2dx_##Class##_prototype;                  \
    void js_cocos2dx_##Class##_register(JSContext* cx, JS::HandleObject ns);   \
    bool js_cocos2dx_##Class##_constructor(JSContext* cx, unsigned argc, JS::Value* vp);

// Each line declares four names; this one gives js_cocos2dx_Node_jsClass,
// js_cocos2dx_Node_prototype, js_cocos2dx_Node_register and js_cocos2dx_Node_constructor. No
// semicolon follows because the expansion ends in one. The order of these lines does not matter,
// unlike that of the register calls. The list is shorter than the run of register calls: Label and
// Camera, for example, are registered but have no line here. A name that starts with underscores
// keeps them, so __NodeRGBA gives js_cocos2dx___NodeRGBA_register, with three in a row.
JSB_DECLARE_COCOS2DX_CLASS(Node)
JSB_DECLARE_COCOS2DX_CLASS(Component)
JSB_DECLARE_COCOS2DX_CLASS(SimpleAudioEngine)
JSB_DECLARE_COCOS2DX_CLASS(FileUtils)
JSB_DECLARE_COCOS2DX_CLASS(Director)
JSB_DECLARE_COCOS2DX_CLASS(GLView)
JSB_DECLARE_COCOS2DX_CLASS(GLProgram)
JSB_DECLARE_COCOS2DX_CLASS(GLProgramCache)
JSB_DECLARE_COCOS2DX_CLASS(GLProgramState)
JSB_DECLARE_COCOS2DX_CLASS(Scheduler)
JSB_DECLARE_COCOS2DX_CLASS(Event)
JSB_DECLARE_COCOS2DX_CLASS(EventAcceleration)
JSB_DECLARE_COCOS2DX_CLASS(EventCustom)
JSB_DECLARE_COCOS2DX_CLASS(EventFocus)
JSB_DECLARE_COCOS2DX_CLASS(EventMouse)
JSB_DECLARE_COCOS2DX_CLASS(EventTouch)
JSB_DECLARE_COCOS2DX_CLASS(EventListener)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerAcceleration)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerCustom)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerFocus)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerKeyboard)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerMouse)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerTouchAllAtOnce)
JSB_DECLARE_COCOS2DX_CLASS(EventListenerTouchOneByOne)
JSB_DECLARE_COCOS2DX_CLASS(EventDispatcher)
JSB_DECLARE_COCOS2DX_CLASS(Application)
JSB_DECLARE_COCOS2DX_CLASS(AsyncTaskPool)
JSB_DECLARE_COCOS2DX_CLASS(Configuration)
JSB_DECLARE_COCOS2DX_CLASS(Device)
JSB_DECLARE_COCOS2DX_CLASS(ProtectedNode)
JSB_DECLARE_COCOS2DX_CLASS(__NodeRGBA)
JSB_DECLARE_COCOS2DX_CLASS(Scene)
JSB_DECLARE_COCOS2DX_CLASS(Layer)
JSB_DECLARE_COCOS2DX_CLASS(__LayerRGBA)
JSB_DECLARE_COCOS2DX_CLASS(LayerMultiplex)
JSB_DECLARE_COCOS2DX_CLASS(LayerColor)
JSB_DECLARE_COCOS2DX_CLASS(LayerGradient)
JSB_DECLARE_COCOS2DX_CLASS(Image)
JSB_DECLARE_COCOS2DX_CLASS(Texture2D)
JSB_DECLARE_COCOS2DX_CLASS(TextureCache)
JSB_DECLARE_COCOS2DX_CLASS(Sprite)
JSB_DECLARE_COCOS2DX_CLASS(SpriteFrame)
JSB_DECLARE_COCOS2DX_CLASS(SpriteFrameCache)
JSB_DECLARE_COCOS2DX_CLASS(SpriteBatchNode)
JSB_DECLARE_COCOS2DX_CLASS(AtlasNode)
JSB_DECLARE_COCOS2DX_CLASS(SAXParser)
JSB_DECLARE_COCOS2DX_CLASS(Touch)
JSB_DECLARE_COCOS2DX_CLASS(Animation)
JSB_DECLARE_COCOS2DX_CLASS(AnimationFrame)
JSB_DECLARE_COCOS2DX_CLASS(AnimationCache)
JSB_DECLARE_COCOS2DX_CLASS(TMXMapInfo)
JSB_DECLARE_COCOS2DX_CLASS(TMXLayerInfo)
JSB_DECLARE_COCOS2DX_CLASS(TMXTilesetInfo)
JSB_DECLARE_COCOS2DX_CLASS(TMXObjectGroup)
JSB_DECLARE_COCOS2DX_CLASS(TMXTiledMap)
JSB_DECLARE_COCOS2DX_CLASS(TMXLayer)
JSB_DECLARE_COCOS2DX_CLASS(TileMapAtlas)
JSB_DECLARE_COCOS2DX_CLASS(Menu)
JSB_DECLARE_COCOS2DX_CLASS(MenuItem)
JSB_DECLARE_COCOS2DX_CLASS(MenuItemLabel)
JSB_DECLARE_COCOS2DX_CLASS(MenuItemSprite)
JSB_DECLARE_COCOS2DX_CLASS(MenuItemImage)
JSB_DECLARE_COCOS2DX_CLASS(MenuItemToggle)

// The host compares a component's "update" with it to tell a script's own.
bool js_cocos2dx_Component_update(JSContext* cx, unsigned argc, JS::Value* vp);
