#include "jsb_cocos2dx_auto.h"

namespace {

// Every prototype of the unit answers true for "__nativeObj".
bool nativeObjGetter(JSContext*, unsigned argc, JS::Value* vp) {
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
    return true;
}

} // namespace

const JSPropertySpec js_cocos2dx_propertyTable[] = {
    JS_PSG("__nativeObj", nativeObjGetter, JSPROP_ENUMERATE | JSPROP_PERMANENT),
    JS_PS_END,
};

void jsb_cocos2dx_auto_registerAll(JSContext* cx, JS::HandleObject global) {
    JS::RootedObject ns(cx);
    jsb::ensureNamespaceObject(cx, global, "cc", &ns);
    // Parents before children.
    js_cocos2dx_Node_register(cx, ns);
    js_cocos2dx_Component_register(cx, ns);
    js_cocos2dx_Director_register(cx, ns);
    js_cocos2dx_GLView_register(cx, ns);
    js_cocos2dx_GLProgram_register(cx, ns);
    js_cocos2dx_GLProgramCache_register(cx, ns);
    js_cocos2dx_GLProgramState_register(cx, ns);
    js_cocos2dx_SimpleAudioEngine_register(cx, ns);
    js_cocos2dx_FileUtils_register(cx, ns);
    js_cocos2dx_Image_register(cx, ns);
    js_cocos2dx_Texture2D_register(cx, ns);
    js_cocos2dx_TextureCache_register(cx, ns);
    js_cocos2dx_Sprite_register(cx, ns);
    js_cocos2dx_SpriteFrame_register(cx, ns);
    js_cocos2dx_SpriteFrameCache_register(cx, ns);
    js_cocos2dx_SpriteBatchNode_register(cx, ns);
    js_cocos2dx_AtlasNode_register(cx, ns);
    js_cocos2dx_Touch_register(cx, ns);
    js_cocos2dx_Animation_register(cx, ns);
    js_cocos2dx_AnimationFrame_register(cx, ns);
    js_cocos2dx_AnimationCache_register(cx, ns);
}
