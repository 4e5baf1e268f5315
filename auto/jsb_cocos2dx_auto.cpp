/*
 * Builds the "cc" namespace of the core engine classes. The entry point obtains the namespace
 * object once and passes it to a long run of register functions, nearly all of them for a single
 * class and three for whole groups. The order of the calls is the contract here: a class takes its
 * parent's prototype when it is registered, so the parent's call has to come earlier. The property
 * table is shared with the class definitions through the header.
 */
#include "jsb_cocos2dx_auto.h"

#include "cocos2dx/ActionClasses.h"
#include "cocos2dx/GridClasses.h"
#include "cocos2dx/TransitionClasses.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool nativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    // The receiver is never looked at, so reading the property on a bare prototype gives true just
    // as on an instance.
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    // A native returns true to report success to the script engine; the property's value is the
    // one set through rval.
    return true;
}

} // namespace

// There is a getter but no setter, and JSPROP_PERMANENT forbids deleting or redefining the
// property, so scripts cannot replace it on the prototype. A plain assignment on an instance finds
// the inherited accessor and does not create a property of its own.
const JSPropertySpec js_cocos2dx_propertyTable[] = {
    JS_PSG("__nativeObj", nativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

void jsb_cocos2dx_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    // Rooted because the register calls below allocate script objects and may start a collection;
    // the root keeps the namespace alive and its pointer current.
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &ns);
    // Parents before children.
    js_cocos2dx_Node_register(cx, ns);
    js_cocos2dx_Component_register(cx, ns);
    js_cocos2dx_ComponentContainer_register(cx, ns);
    js_cocos2dx_SimpleAudioEngine_register(cx, ns);
    js_cocos2dx_FileUtils_register(cx, ns);
    js_cocos2dx_Director_register(cx, ns);
    js_cocos2dx_GLView_register(cx, ns);
    js_cocos2dx_GLProgram_register(cx, ns);
    js_cocos2dx_GLProgramCache_register(cx, ns);
    js_cocos2dx_GLProgramState_register(cx, ns);
    // Stands for a group of action classes and not for one class, as do the grids and transitions
    // calls further down. A new class of such a group belongs in the group's function.
    js_cocos2dx_actions_register(cx, ns);
    js_cocos2dx_Scheduler_register(cx, ns);
    js_cocos2dx_Event_register(cx, ns);
    // This and the next four events derive from Event in the engine, so they follow it.
    js_cocos2dx_EventAcceleration_register(cx, ns);
    js_cocos2dx_EventCustom_register(cx, ns);
    js_cocos2dx_EventFocus_register(cx, ns);
    js_cocos2dx_EventMouse_register(cx, ns);
    js_cocos2dx_EventTouch_register(cx, ns);
    js_cocos2dx_EventListener_register(cx, ns);
    // The listener kinds from here to EventListenerTouchOneByOne derive from EventListener.
    js_cocos2dx_EventListenerAcceleration_register(cx, ns);
    js_cocos2dx_EventListenerCustom_register(cx, ns);
    js_cocos2dx_EventListenerFocus_register(cx, ns);
    js_cocos2dx_EventListenerKeyboard_register(cx, ns);
    js_cocos2dx_EventListenerMouse_register(cx, ns);
    js_cocos2dx_EventListenerTouchAllAtOnce_register(cx, ns);
    js_cocos2dx_EventListenerTouchOneByOne_register(cx, ns);
    js_cocos2dx_EventDispatcher_register(cx, ns);
    js_cocos2dx_Application_register(cx, ns);
    js_cocos2dx_AsyncTaskPool_register(cx, ns);
    js_cocos2dx_Configuration_register(cx, ns);
    js_cocos2dx_Device_register(cx, ns);
    js_cocos2dx_ProtectedNode_register(cx, ns);
    js_cocos2dx___NodeRGBA_register(cx, ns);
    js_cocos2dx_Scene_register(cx, ns);
    js_cocos2dx_Layer_register(cx, ns);
    js_cocos2dx___LayerRGBA_register(cx, ns);
    js_cocos2dx_LayerMultiplex_register(cx, ns);
    // LayerColor derives from Layer, and LayerGradient in turn from LayerColor, so these calls
    // cannot be swapped.
    js_cocos2dx_LayerColor_register(cx, ns);
    js_cocos2dx_LayerGradient_register(cx, ns);
    js_cocos2dx_ClippingNode_register(cx, ns);
    js_cocos2dx_ParallaxNode_register(cx, ns);
    js_cocos2dx_MotionStreak_register(cx, ns);
    js_cocos2dx_Image_register(cx, ns);
    js_cocos2dx_Texture2D_register(cx, ns);
    js_cocos2dx_TextureCache_register(cx, ns);
    js_cocos2dx_Sprite_register(cx, ns);
    js_cocos2dx_SpriteFrame_register(cx, ns);
    js_cocos2dx_SpriteFrameCache_register(cx, ns);
    js_cocos2dx_SpriteBatchNode_register(cx, ns);
    js_cocos2dx_AtlasNode_register(cx, ns);
    js_cocos2dx_Label_register(cx, ns);
    js_cocos2dx_LabelTTF_register(cx, ns);
    js_cocos2dx_LabelBMFont_register(cx, ns);
    // Derives from AtlasNode in the engine, not from Label.
    js_cocos2dx_LabelAtlas_register(cx, ns);
    // Derives from Label, registered a few lines above.
    js_cocos2dx_TextFieldTTF_register(cx, ns);
    js_cocos2dx_SAXParser_register(cx, ns);
    js_cocos2dx_Touch_register(cx, ns);
    js_cocos2dx_Animation_register(cx, ns);
    js_cocos2dx_AnimationFrame_register(cx, ns);
    js_cocos2dx_AnimationCache_register(cx, ns);
    js_cocos2dx_DrawNode_register(cx, ns);
    js_cocos2dx_RenderTexture_register(cx, ns);
    js_cocos2dx_ProgressTimer_register(cx, ns);
    js_cocos2dx_Camera_register(cx, ns);
    js_cocos2dx_BaseLight_register(cx, ns);
    // The four concrete lights derive from BaseLight.
    js_cocos2dx_AmbientLight_register(cx, ns);
    js_cocos2dx_DirectionLight_register(cx, ns);
    js_cocos2dx_PointLight_register(cx, ns);
    js_cocos2dx_SpotLight_register(cx, ns);
    js_cocos2dx_ParticleSystem_register(cx, ns);
    js_cocos2dx_ParticleSystemQuad_register(cx, ns);
    js_cocos2dx_ParticleBatchNode_register(cx, ns);
    // The ready-made effects from here to ParticleSun derive from ParticleSystemQuad, itself a
    // ParticleSystem.
    js_cocos2dx_ParticleExplosion_register(cx, ns);
    js_cocos2dx_ParticleFire_register(cx, ns);
    js_cocos2dx_ParticleFireworks_register(cx, ns);
    js_cocos2dx_ParticleFlower_register(cx, ns);
    js_cocos2dx_ParticleGalaxy_register(cx, ns);
    js_cocos2dx_ParticleMeteor_register(cx, ns);
    js_cocos2dx_ParticleRain_register(cx, ns);
    js_cocos2dx_ParticleSmoke_register(cx, ns);
    js_cocos2dx_ParticleSnow_register(cx, ns);
    js_cocos2dx_ParticleSpiral_register(cx, ns);
    js_cocos2dx_ParticleSun_register(cx, ns);
    js_cocos2dx_grids_register(cx, ns);
    // Transitions are scenes in the engine, so this has to come after Scene.
    js_cocos2dx_transitions_register(cx, ns);
    js_cocos2dx_TMXMapInfo_register(cx, ns);
    js_cocos2dx_TMXLayerInfo_register(cx, ns);
    js_cocos2dx_TMXTilesetInfo_register(cx, ns);
    js_cocos2dx_TMXObjectGroup_register(cx, ns);
    js_cocos2dx_TMXTiledMap_register(cx, ns);
    // Derives from SpriteBatchNode, which is why the tile map classes come after the sprites.
    js_cocos2dx_TMXLayer_register(cx, ns);
    js_cocos2dx_TileMapAtlas_register(cx, ns);
    js_cocos2dx_Menu_register(cx, ns);
    js_cocos2dx_MenuItem_register(cx, ns);
    js_cocos2dx_MenuItemLabel_register(cx, ns);
    // The chain is three deep here: the font items derive from MenuItemLabel, and that from
    // MenuItem. MenuItemImage likewise needs MenuItemSprite before it.
    js_cocos2dx_MenuItemFont_register(cx, ns);
    js_cocos2dx_MenuItemAtlasFont_register(cx, ns);
    js_cocos2dx_MenuItemSprite_register(cx, ns);
    js_cocos2dx_MenuItemImage_register(cx, ns);
    js_cocos2dx_MenuItemToggle_register(cx, ns);
}
