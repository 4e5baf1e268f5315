// "PhysicsSprite" in "cc": a sprite that follows a physics body, given to it
// by handle and given back as a Body object.
#include "auto/jsb_cocos2dx_auto.h"
#include "chipmunk/PhysicsHandleArguments.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

#include "2d/SpriteFrame.h"
#include "physics/PhysicsSprite.h"

namespace {

constexpr char unitSourcePath[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_manual.cpp";
constexpr char js_cocos2dx_PhysicsSprite_rootName[] = "cocos2d::extension::PhysicsSprite";

using cocos2d::Rect;
using cocos2d::SpriteFrame;
using cocos2d::extension::PhysicsSprite;
using namespace jsb;
using defaults::no;

// "getCPBody": the body's script object, null without a body.
struct BodyOfSprite {
    static constexpr unsigned minArgs = 0;
    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        PhysicsSprite* sprite = thisNative<PhysicsSprite>(cx, args, site);
        if (!sprite) return false;
        cpBody* body = sprite->getCPBody();
        args.rval().set(body ? physics::physicsObjectValue(cx, body, physics::resultClass<cpBody>()) : JS::NullValue());
        return true;
    }
};

void setBodyOf(PhysicsSprite* sprite, BodyHandle body) { sprite->setCPBody(body.object); }

} // namespace

#define JSB_PHYSICS_SPRITE_STATIC_MEMBER(member, ...) static_cast<__VA_ARGS__>(&PhysicsSprite::member)

#define JSB_PHYSICS_SPRITE_FUNCTIONS(F)                                                                          \
    F("isDirty", JSB_CCPhysicsSprite_isDirty, (Method<&PhysicsSprite::isDirty>))                                 \
    F("getCPBody", JSB_CCPhysicsSprite_getCPBody, (BodyOfSprite))                                                \
    F("getIgnoreBodyRotation", JSB_CCPhysicsSprite_getIgnoreBodyRotation,                                        \
      (Method<&PhysicsSprite::isIgnoreBodyRotation>))                                                            \
    F("_setCPBody", JSB_CCPhysicsSprite_setCPBody, (Method<&setBodyOf>))                                            \
    F("setIgnoreBodyRotation", JSB_CCPhysicsSprite_setIgnoreBodyRotation,                                        \
      (Method<&PhysicsSprite::setIgnoreBodyRotation, no>))                                                       \
    F("ctor", JSB_CCPhysicsSprite_ctor, (CtorMethod<PhysicsSprite, js_cocos2dx_PhysicsSprite_rootName>))

#define JSB_PHYSICS_SPRITE_STATICS(F)                                                                            \
    F("create", JSPROXY_CCPhysicsSprite_spriteWithFile_rect__static,                                             \
      (StaticOverloaded<                                                                                         \
          Candidate<JSB_PHYSICS_SPRITE_STATIC_MEMBER(create, PhysicsSprite* (*)(const std::string&))>,           \
          Candidate<JSB_PHYSICS_SPRITE_STATIC_MEMBER(create, PhysicsSprite* (*)(const std::string&, const Rect&))>>)) \
    F("createWithSpriteFrame", JSPROXY_CCPhysicsSprite_spriteWithSpriteFrame__static,                            \
      (Static<&PhysicsSprite::createWithSpriteFrame>))                                                           \
    F("createWithSpriteFrameName", JSPROXY_CCPhysicsSprite_spriteWithSpriteFrameName__static,                    \
      (Static<&PhysicsSprite::createWithSpriteFrameName>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, PhysicsSprite, PhysicsSprite)
JSB_DEFINE_CLASS(js_cocos2dx, PhysicsSprite, "PhysicsSprite", PhysicsSprite, "cocos2d::extension::PhysicsSprite",
                 js_cocos2dx_Sprite_prototype, js_cocos2dx_PhysicsSprite_constructor, JSB_PHYSICS_SPRITE_FUNCTIONS,
                 JSB_PHYSICS_SPRITE_STATICS)
