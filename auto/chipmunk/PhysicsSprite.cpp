// "PhysicsSprite" in "cc": a sprite that follows a physics body, given to it
// by handle and given back as a Body object.
#include "auto/jsb_cocos2dx_auto.h"
#include "chipmunk/PhysicsHandleArguments.h"
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsNodeShapes.h"
#include "chipmunk/PhysicsShapes.h"

#include "2d/SpriteFrame.h"
#include "physics/PhysicsSprite.h"

namespace {

// Binds the physics sprite for scripts, with a different body type for each direction. A body
// going in arrives as a numeric handle and is checked by Argument<SpriteBody> before setBodyOf
// runs; a body coming out is wrapped in BodyObject and turned into a script object by jsval_from.
// The remaining calls go to the sprite's own members or to small creation adapters.
constexpr char unitSourcePath[] = "..\\manual\\chipmunk\\js_bindings_chipmunk_manual.cpp";
constexpr char js_cocos2dx_PhysicsSprite_rootName[] = "cocos2d::extension::PhysicsSprite";

using cocos2d::Rect;
using cocos2d::SpriteFrame;
using cocos2d::extension::PhysicsSprite;
using namespace jsb;
using namespace jsb::physics;

// The sprite's body as its Body object; null without a body.
struct BodyObject {
    cpBody* body;
};

// Overload for BodyObject, so that the result of bodyOf becomes a Body object and not a bare
// handle. The null test comes first because a sprite without a body has nothing to wrap.
JS::Value jsval_from(JSContext* cx, const BodyObject& result) {
    return result.body ? physicsObjectValue(cx, result.body, resultClass<cpBody>()) : JS::NullValue();
}

// The body "_setCPBody" takes: a live body's handle, or 0 (or null) for none.
struct SpriteBody {
    cpBody* body = nullptr;
};

// A named array, since a string literal can't be a template argument and ByCount takes this text
// as one.
constexpr char createUsage[] =
    "cc.PhysicsSprite.create takes a file name, or a file name and a rectangle: 1 or 2 arguments";

BodyObject bodyOf(PhysicsSprite* sprite) { return {sprite->getCPBody()}; }
void setBodyOf(PhysicsSprite* sprite, SpriteBody body) { sprite->setCPBody(body.body); }
PhysicsSprite* createWithFrame(TiedNative<SpriteFrame> frame) {
    return PhysicsSprite::createWithSpriteFrame(frame.native.get());
}
PhysicsSprite* createWithFrameName(StringForm name) { return PhysicsSprite::createWithSpriteFrameName(name.text); }

} // namespace

namespace jsb {

// Each refusal says what the call takes: scripts most often pass the Body
// object itself.
template <>
struct Argument<SpriteBody> {
    using Stored = SpriteBody;
    // Tests run from the most specific mistake to the most general, so that each gets its own
    // message. A Body object stops at the first test, a value that gives no handle at the second,
    // and a number such as a live shape's handle at the third. Zero passes the third test and
    // leaves the sprite without a body.
    static Converted convert(const CallContext& call, JS::HandleValue value, Stored& out) {
        if (value.isObject() && jsb_c_proxy_from_object(&value.toObject()))
            return refuse(call, "cc.PhysicsSprite._setCPBody takes the body's handle: pass body.getHandle(), not the "
                                "cp object");
        void* handle = nullptr;
        if (!jsval_to_c_handle(call.cx, value, &handle))
            return refuse(call, "cc.PhysicsSprite._setCPBody takes the body's handle (body.getHandle(), or 0 for "
                                "none): the argument is no number");
        if (handle && !chipmunk62::isLiveKind(handle, chipmunk62::Kind::Body))
            return refuse(call, "cc.PhysicsSprite._setCPBody takes the body's handle (body.getHandle(), or 0 for "
                                "none): the number is no live body's handle");
        // The cast from void* checks nothing itself, so it must stay below the isLiveKind test.
        out.body = static_cast<cpBody*>(handle);
        return Converted::Ok;
    }
    static const Stored& pass(const Stored& stored) { return stored; }

private:
    // Reports the message for this call and returns Stopped; out.body keeps the value it had.
    static Converted refuse(const CallContext& call, const char* message) {
        fail(call.cx, call.site, message);
        return Converted::Stopped;
    }
};

} // namespace jsb

#define JSB_PHYSICS_SPRITE_METHOD(member) (NodeMethod<member, AnyCount, Silently>)

// "create" with a file name, or a file name and a rectangle.
#define JSB_PHYSICS_SPRITE_CREATE(count, ...) \
    NodeStatic<static_cast<PhysicsSprite* (*)(__VA_ARGS__)>(&PhysicsSprite::create), ExactCount<count>, Reported>

// The body rows use the adapters bodyOf and setBodyOf, while the others name the sprite's members
// directly.
#define JSB_PHYSICS_SPRITE_FUNCTIONS(F)                                                                  \
    F("isDirty", JSB_CCPhysicsSprite_isDirty, JSB_PHYSICS_SPRITE_METHOD(&PhysicsSprite::isDirty))        \
    F("getCPBody", JSB_CCPhysicsSprite_getCPBody, JSB_PHYSICS_SPRITE_METHOD(&bodyOf))                    \
    F("getIgnoreBodyRotation", JSB_CCPhysicsSprite_getIgnoreBodyRotation,                                \
      JSB_PHYSICS_SPRITE_METHOD(&PhysicsSprite::isIgnoreBodyRotation))                                   \
    F("_setCPBody", JSB_CCPhysicsSprite_setCPBody, JSB_PHYSICS_SPRITE_METHOD(&setBodyOf))                \
    F("setIgnoreBodyRotation", JSB_CCPhysicsSprite_setIgnoreBodyRotation,                                \
      JSB_PHYSICS_SPRITE_METHOD(&PhysicsSprite::setIgnoreBodyRotation))                                  \
    F("ctor", JSB_CCPhysicsSprite_ctor, (CtorMethod<PhysicsSprite, js_cocos2dx_PhysicsSprite_rootName>))

// For "create", one argument leads to the file name overload and two to the one with a rectangle;
// createUsage covers other counts.
#define JSB_PHYSICS_SPRITE_STATICS(F)                                                         \
    F("create", JSPROXY_CCPhysicsSprite_spriteWithFile_rect__static,                          \
      (ByCount<JSB_PHYSICS_SPRITE_CREATE(1, const std::string&),                              \
               JSB_PHYSICS_SPRITE_CREATE(2, const std::string&, const Rect&), createUsage>))  \
    F("createWithSpriteFrame", JSPROXY_CCPhysicsSprite_spriteWithSpriteFrame__static,         \
      (NodeStatic<&createWithFrame, AnyCount, Silently>))                                     \
    F("createWithSpriteFrameName", JSPROXY_CCPhysicsSprite_spriteWithSpriteFrameName__static, \
      (NodeStatic<&createWithFrameName, StrictCount<1>, Silently>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, PhysicsSprite, PhysicsSprite)
JSB_DEFINE_CLASS(js_cocos2dx, PhysicsSprite, "PhysicsSprite", PhysicsSprite, "cocos2d::extension::PhysicsSprite",
                 js_cocos2dx_Sprite_prototype, js_cocos2dx_PhysicsSprite_constructor, JSB_PHYSICS_SPRITE_FUNCTIONS,
                 JSB_PHYSICS_SPRITE_STATICS)
