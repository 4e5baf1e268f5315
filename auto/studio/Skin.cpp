// "Skin": the sprite that a bone shows.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::Skin;
using namespace jsb;

// Lets scripts create armature skins and link them to a bone, adding a few functions to those of
// the engine's sprite class.
#define JSB_SKIN_METHOD(member, F) F(#member, js_cocos2dx_studio_Skin_##member, (Method<&Skin::member>))

#define JSB_SKIN_FUNCTIONS(F)                                                                                     \
    JSB_SKIN_METHOD(getBone, F)                                                                                   \
    JSB_SKIN_METHOD(getDisplayName, F)                                                                            \
    JSB_SKIN_METHOD(getNodeToWorldTransformAR, F)                                                                 \
    JSB_SKIN_METHOD(setBone, F)                                                                                   \
    JSB_SKIN_METHOD(updateArmatureTransform, F)
// The "create" candidates differ in count, one string or nothing, and each is named by its
// signature because the address of an overloaded create is ambiguous. createWithSpriteFrameName
// has one form, so its plain address is enough.
#define JSB_SKIN_STATICS(F)                                                                                       \
    F("create", js_cocos2dx_studio_Skin_create,                                                                   \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Skin, create, Skin*(const std::string&))>,                    \
                        Candidate<JSB_STATIC_MEMBER(Skin, create, Skin*())>>))                                    \
    F("createWithSpriteFrameName", js_cocos2dx_studio_Skin_createWithSpriteFrameName,                             \
      (Static<&Skin::createWithSpriteFrameName>))

// The parent prototype belongs to the core cocos2dx binding, not to the studio one, so a skin also
// has the script functions of Sprite.
JSB_STUDIO_COCOSTUDIO_CLASS(Skin, js_cocos2dx_Sprite_prototype, JSB_SKIN_FUNCTIONS, JSB_SKIN_STATICS)
