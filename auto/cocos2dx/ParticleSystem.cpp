// "ParticleSystem", twice: the base emitter, then the quad emitter, which
// takes over the name in "cc" and inherits the base's functions.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/RawBytes.h"

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/SpriteFrame.h"
#include "events/Event.h"
#include "renderer/Texture2D.h"

namespace {

// Binds two native emitters, cocos2d::ParticleSystem and cocos2d::ParticleSystemQuad, to script
// classes that share one script name. The base class carries nearly all of the functions and sits
// under the Node prototype. The quad class sits under the base's prototype and adds only its own
// three functions and its factories. Helpers at the top stand in for engine calls that take a
// particle record, and the QuadOnly wrapper guards the quad's functions against an object of the
// base type. The base definition must come first, because the quad's refers to its prototype.
constexpr char js_cocos2dx_ParticleSystem_rootName[] = "cocos2d::ParticleSystem";
// The native name keeps the "Quad" suffix although the class is registered as "ParticleSystem", so
// the two classes remain distinct on the native side while sharing their script name. The quad's
// function table has no "ctor" row, so a lookup of "ctor" on a quad climbs to the base's row,
// which is typed for ParticleSystem. This is the case QuadOnly exists for: a script object of the
// quad class may hold a plain base emitter, on which a quad member function must not run.
constexpr char js_cocos2dx_ParticleSystemQuad_rootName[] = "cocos2d::ParticleSystemQuad";

using cocos2d::ParticleSystem;
using cocos2d::ParticleSystemQuad;
using cocos2d::ValueMap;
using cocos2d::Vec2;
using namespace jsb;

// The quad's own functions refuse a base system that "ctor" tied to a quad's object.
template <class Shape>
using QuadOnly = jsb::OwnClassOnly<ParticleSystemQuad, Shape>;

// Never reached: a particle record has no script form, so the first
// argument never converts.
void initParticle(ParticleSystem*, RawBytes) {}
void updateQuadWithParticle(ParticleSystem*, RawBytes, const Vec2&) {}

} // namespace

#define JSB_PARTICLESYSTEM_FUNCTIONS(F)                                                                             \
    F("getStartSizeVar", js_cocos2dx_ParticleSystem_getStartSizeVar, (Method<&ParticleSystem::getStartSizeVar>))    \
    F("getTexture", js_cocos2dx_ParticleSystem_getTexture, (Method<&ParticleSystem::getTexture>))                   \
    F("isFull", js_cocos2dx_ParticleSystem_isFull, (Method<&ParticleSystem::isFull>))                               \
    F("getBatchNode", js_cocos2dx_ParticleSystem_getBatchNode, (Method<&ParticleSystem::getBatchNode>))             \
    F("getStartColor", js_cocos2dx_ParticleSystem_getStartColor, (Method<&ParticleSystem::getStartColor>))          \
    F("getPositionType", js_cocos2dx_ParticleSystem_getPositionType, (Method<&ParticleSystem::getPositionType>))    \
    F("setPosVar", js_cocos2dx_ParticleSystem_setPosVar, (Method<&ParticleSystem::setPosVar>))                      \
    F("getEndSpin", js_cocos2dx_ParticleSystem_getEndSpin, (Method<&ParticleSystem::getEndSpin>))                   \
    F("setRotatePerSecondVar", js_cocos2dx_ParticleSystem_setRotatePerSecondVar,                                    \
      (Method<&ParticleSystem::setRotatePerSecondVar>))                                                             \
    F("getStartSpinVar", js_cocos2dx_ParticleSystem_getStartSpinVar, (Method<&ParticleSystem::getStartSpinVar>))    \
    F("getRadialAccelVar", js_cocos2dx_ParticleSystem_getRadialAccelVar,                                            \
      (Method<&ParticleSystem::getRadialAccelVar>))                                                                 \
    F("getEndSizeVar", js_cocos2dx_ParticleSystem_getEndSizeVar, (Method<&ParticleSystem::getEndSizeVar>))          \
    F("setTangentialAccel", js_cocos2dx_ParticleSystem_setTangentialAccel,                                          \
      (Method<&ParticleSystem::setTangentialAccel>))                                                                \
    F("getRadialAccel", js_cocos2dx_ParticleSystem_getRadialAccel, (Method<&ParticleSystem::getRadialAccel>))       \
    F("setStartRadius", js_cocos2dx_ParticleSystem_setStartRadius, (Method<&ParticleSystem::setStartRadius>))       \
    F("setRotatePerSecond", js_cocos2dx_ParticleSystem_setRotatePerSecond,                                          \
      (Method<&ParticleSystem::setRotatePerSecond>))                                                                \
    F("setEndSize", js_cocos2dx_ParticleSystem_setEndSize, (Method<&ParticleSystem::setEndSize>))                   \
    F("getGravity", js_cocos2dx_ParticleSystem_getGravity, (Method<&ParticleSystem::getGravity>))                   \
    F("getTangentialAccel", js_cocos2dx_ParticleSystem_getTangentialAccel,                                          \
      (Method<&ParticleSystem::getTangentialAccel>))                                                                \
    F("setEndRadius", js_cocos2dx_ParticleSystem_setEndRadius, (Method<&ParticleSystem::setEndRadius>))             \
    F("getSpeed", js_cocos2dx_ParticleSystem_getSpeed, (Method<&ParticleSystem::getSpeed>))                         \
    F("getAngle", js_cocos2dx_ParticleSystem_getAngle, (Method<&ParticleSystem::getAngle>))                         \
    F("setEndColor", js_cocos2dx_ParticleSystem_setEndColor, (Method<&ParticleSystem::setEndColor>))                \
    F("setStartSpin", js_cocos2dx_ParticleSystem_setStartSpin, (Method<&ParticleSystem::setStartSpin>))             \
    F("setDuration", js_cocos2dx_ParticleSystem_setDuration, (Method<&ParticleSystem::setDuration>))                \
    F("initWithTotalParticles", js_cocos2dx_ParticleSystem_initWithTotalParticles,                                  \
      (Method<&ParticleSystem::initWithTotalParticles>))                                                            \
    F("setTexture", js_cocos2dx_ParticleSystem_setTexture, (Method<&ParticleSystem::setTexture>))                   \
    F("getPosVar", js_cocos2dx_ParticleSystem_getPosVar, (Method<&ParticleSystem::getPosVar>))                      \
    F("updateWithNoTime", js_cocos2dx_ParticleSystem_updateWithNoTime, (Method<&ParticleSystem::updateWithNoTime>)) \
    F("isBlendAdditive", js_cocos2dx_ParticleSystem_isBlendAdditive, (Method<&ParticleSystem::isBlendAdditive>))    \
    F("getSpeedVar", js_cocos2dx_ParticleSystem_getSpeedVar, (Method<&ParticleSystem::getSpeedVar>))                \
    F("setPositionType", js_cocos2dx_ParticleSystem_setPositionType, (Method<&ParticleSystem::setPositionType>))    \
    F("stopSystem", js_cocos2dx_ParticleSystem_stopSystem, (Method<&ParticleSystem::stopSystem>))                   \
    F("getSourcePosition", js_cocos2dx_ParticleSystem_getSourcePosition,                                            \
      (Method<&ParticleSystem::getSourcePosition>))                                                                 \
    F("setLifeVar", js_cocos2dx_ParticleSystem_setLifeVar, (Method<&ParticleSystem::setLifeVar>))                   \
    F("setTotalParticles", js_cocos2dx_ParticleSystem_setTotalParticles,                                            \
      (Method<&ParticleSystem::setTotalParticles>))                                                                 \
    F("setEndColorVar", js_cocos2dx_ParticleSystem_setEndColorVar, (Method<&ParticleSystem::setEndColorVar>))       \
    F("updateQuadWithParticle", js_cocos2dx_ParticleSystem_updateQuadWithParticle,                                  \
      (Method<&updateQuadWithParticle>))                                                                            \
    F("getAtlasIndex", js_cocos2dx_ParticleSystem_getAtlasIndex, (Method<&ParticleSystem::getAtlasIndex>))          \
    F("getStartSize", js_cocos2dx_ParticleSystem_getStartSize, (Method<&ParticleSystem::getStartSize>))             \
    F("setStartSpinVar", js_cocos2dx_ParticleSystem_setStartSpinVar, (Method<&ParticleSystem::setStartSpinVar>))    \
    F("resetSystem", js_cocos2dx_ParticleSystem_resetSystem, (Method<&ParticleSystem::resetSystem>))                \
    F("setAtlasIndex", js_cocos2dx_ParticleSystem_setAtlasIndex, (Method<&ParticleSystem::setAtlasIndex>))          \
    F("setTangentialAccelVar", js_cocos2dx_ParticleSystem_setTangentialAccelVar,                                    \
      (Method<&ParticleSystem::setTangentialAccelVar>))                                                             \
    F("setEndRadiusVar", js_cocos2dx_ParticleSystem_setEndRadiusVar, (Method<&ParticleSystem::setEndRadiusVar>))    \
    F("getEndRadius", js_cocos2dx_ParticleSystem_getEndRadius, (Method<&ParticleSystem::getEndRadius>))             \
    F("isActive", js_cocos2dx_ParticleSystem_isActive, (Method<&ParticleSystem::isActive>))                         \
    F("setRadialAccelVar", js_cocos2dx_ParticleSystem_setRadialAccelVar,                                            \
      (Method<&ParticleSystem::setRadialAccelVar>))                                                                 \
    F("setStartSize", js_cocos2dx_ParticleSystem_setStartSize, (Method<&ParticleSystem::setStartSize>))             \
    F("setSpeed", js_cocos2dx_ParticleSystem_setSpeed, (Method<&ParticleSystem::setSpeed>))                         \
    F("getStartSpin", js_cocos2dx_ParticleSystem_getStartSpin, (Method<&ParticleSystem::getStartSpin>))             \
    F("getRotatePerSecond", js_cocos2dx_ParticleSystem_getRotatePerSecond,                                          \
      (Method<&ParticleSystem::getRotatePerSecond>))                                                                \
    F("initParticle", js_cocos2dx_ParticleSystem_initParticle, (Method<&initParticle>))                             \
    F("setEmitterMode", js_cocos2dx_ParticleSystem_setEmitterMode, (Method<&ParticleSystem::setEmitterMode>))       \
    F("getDuration", js_cocos2dx_ParticleSystem_getDuration, (Method<&ParticleSystem::getDuration>))                \
    F("setSourcePosition", js_cocos2dx_ParticleSystem_setSourcePosition,                                            \
      (Method<&ParticleSystem::setSourcePosition>))                                                                 \
    F("getEndSpinVar", js_cocos2dx_ParticleSystem_getEndSpinVar, (Method<&ParticleSystem::getEndSpinVar>))          \
    F("setBlendAdditive", js_cocos2dx_ParticleSystem_setBlendAdditive, (Method<&ParticleSystem::setBlendAdditive>)) \
    F("setLife", js_cocos2dx_ParticleSystem_setLife, (Method<&ParticleSystem::setLife>))                            \
    F("setAngleVar", js_cocos2dx_ParticleSystem_setAngleVar, (Method<&ParticleSystem::setAngleVar>))                \
    F("setRotationIsDir", js_cocos2dx_ParticleSystem_setRotationIsDir, (Method<&ParticleSystem::setRotationIsDir>)) \
    F("setEndSizeVar", js_cocos2dx_ParticleSystem_setEndSizeVar, (Method<&ParticleSystem::setEndSizeVar>))          \
    F("setAngle", js_cocos2dx_ParticleSystem_setAngle, (Method<&ParticleSystem::setAngle>))                         \
    F("setBatchNode", js_cocos2dx_ParticleSystem_setBatchNode, (Method<&ParticleSystem::setBatchNode>))             \
    F("getTangentialAccelVar", js_cocos2dx_ParticleSystem_getTangentialAccelVar,                                    \
      (Method<&ParticleSystem::getTangentialAccelVar>))                                                             \
    F("getEmitterMode", js_cocos2dx_ParticleSystem_getEmitterMode, (Method<&ParticleSystem::getEmitterMode>))       \
    F("setEndSpinVar", js_cocos2dx_ParticleSystem_setEndSpinVar, (Method<&ParticleSystem::setEndSpinVar>))          \
    F("initWithFile", js_cocos2dx_ParticleSystem_initWithFile, (Method<&ParticleSystem::initWithFile>))             \
    F("getAngleVar", js_cocos2dx_ParticleSystem_getAngleVar, (Method<&ParticleSystem::getAngleVar>))                \
    F("setStartColor", js_cocos2dx_ParticleSystem_setStartColor, (Method<&ParticleSystem::setStartColor>))          \
    F("getRotatePerSecondVar", js_cocos2dx_ParticleSystem_getRotatePerSecondVar,                                    \
      (Method<&ParticleSystem::getRotatePerSecondVar>))                                                             \
    F("getEndSize", js_cocos2dx_ParticleSystem_getEndSize, (Method<&ParticleSystem::getEndSize>))                   \
    F("getLife", js_cocos2dx_ParticleSystem_getLife, (Method<&ParticleSystem::getLife>))                            \
    F("setSpeedVar", js_cocos2dx_ParticleSystem_setSpeedVar, (Method<&ParticleSystem::setSpeedVar>))                \
    F("setAutoRemoveOnFinish", js_cocos2dx_ParticleSystem_setAutoRemoveOnFinish,                                    \
      (Method<&ParticleSystem::setAutoRemoveOnFinish>))                                                             \
    F("setGravity", js_cocos2dx_ParticleSystem_setGravity, (Method<&ParticleSystem::setGravity>))                   \
    F("postStep", js_cocos2dx_ParticleSystem_postStep, (Method<&ParticleSystem::postStep>))                         \
    F("setEmissionRate", js_cocos2dx_ParticleSystem_setEmissionRate, (Method<&ParticleSystem::setEmissionRate>))    \
    F("getEndColorVar", js_cocos2dx_ParticleSystem_getEndColorVar, (Method<&ParticleSystem::getEndColorVar>))       \
    F("getRotationIsDir", js_cocos2dx_ParticleSystem_getRotationIsDir, (Method<&ParticleSystem::getRotationIsDir>)) \
    F("getEmissionRate", js_cocos2dx_ParticleSystem_getEmissionRate, (Method<&ParticleSystem::getEmissionRate>))    \
    F("getEndColor", js_cocos2dx_ParticleSystem_getEndColor, (Method<&ParticleSystem::getEndColor>))                \
    F("getLifeVar", js_cocos2dx_ParticleSystem_getLifeVar, (Method<&ParticleSystem::getLifeVar>))                   \
    F("setStartSizeVar", js_cocos2dx_ParticleSystem_setStartSizeVar, (Method<&ParticleSystem::setStartSizeVar>))    \
    F("addParticle", js_cocos2dx_ParticleSystem_addParticle, (Method<&ParticleSystem::addParticle>))                \
    F("getStartRadius", js_cocos2dx_ParticleSystem_getStartRadius, (Method<&ParticleSystem::getStartRadius>))       \
    F("getParticleCount", js_cocos2dx_ParticleSystem_getParticleCount, (Method<&ParticleSystem::getParticleCount>)) \
    F("getStartRadiusVar", js_cocos2dx_ParticleSystem_getStartRadiusVar,                                            \
      (Method<&ParticleSystem::getStartRadiusVar>))                                                                 \
    F("getBlendFunc", js_cocos2dx_ParticleSystem_getBlendFunc, (Method<&ParticleSystem::getBlendFunc>))             \
    F("setStartColorVar", js_cocos2dx_ParticleSystem_setStartColorVar, (Method<&ParticleSystem::setStartColorVar>)) \
    F("setEndSpin", js_cocos2dx_ParticleSystem_setEndSpin, (Method<&ParticleSystem::setEndSpin>))                   \
    F("setRadialAccel", js_cocos2dx_ParticleSystem_setRadialAccel, (Method<&ParticleSystem::setRadialAccel>))       \
    F("initWithDictionary", js_cocos2dx_ParticleSystem_initWithDictionary,                                          \
      (Overloaded<Candidate<JSB_MEMBER(ParticleSystem, initWithDictionary, bool(ValueMap&, const std::string&))>,   \
                  Candidate<JSB_MEMBER(ParticleSystem, initWithDictionary, bool(ValueMap&))>>))                     \
    F("isAutoRemoveOnFinish", js_cocos2dx_ParticleSystem_isAutoRemoveOnFinish,                                      \
      (Method<&ParticleSystem::isAutoRemoveOnFinish>))                                                              \
    F("getTotalParticles", js_cocos2dx_ParticleSystem_getTotalParticles,                                            \
      (Method<&ParticleSystem::getTotalParticles>))                                                                 \
    F("setStartRadiusVar", js_cocos2dx_ParticleSystem_setStartRadiusVar,                                            \
      (Method<&ParticleSystem::setStartRadiusVar>))                                                                 \
    F("setBlendFunc", js_cocos2dx_ParticleSystem_setBlendFunc, (Method<&ParticleSystem::setBlendFunc>))             \
    F("getEndRadiusVar", js_cocos2dx_ParticleSystem_getEndRadiusVar, (Method<&ParticleSystem::getEndRadiusVar>))    \
    F("getStartColorVar", js_cocos2dx_ParticleSystem_getStartColorVar, (Method<&ParticleSystem::getStartColorVar>)) \
    F("ctor", js_cocos2dx_ParticleSystem_ctor, (CtorMethod<ParticleSystem, js_cocos2dx_ParticleSystem_rootName>))

// Factories of the base emitter, which return a plain ParticleSystem. The quad class below has
// rows with the same two names, so once it holds the script name in "cc", a call to create there
// reaches the quad's factory instead. That one accepts three forms: no argument, a string, or a
// value map. Keep the two tables separate when editing, since a change here does not affect what
// the quad's factories build.
#define JSB_PARTICLESYSTEM_STATICS(F)                                                                               \
    F("create", js_cocos2dx_ParticleSystem_create, (Static<&ParticleSystem::create>))                               \
    F("createWithTotalParticles", js_cocos2dx_ParticleSystem_createWithTotalParticles,                              \
      (Static<&ParticleSystem::createWithTotalParticles>))

// The base is defined in full although the quad takes its script name, because
// js_cocos2dx_ParticleSystem_prototype is the parent that the quad's definition names. In the
// quad's part, create is overloaded, so its address alone is ambiguous; JSB_PARTICLE_QUAD_STATIC
// casts it to one exact signature per candidate. A new overload needs its own candidate there. New
// quad functions belong inside QuadOnly like the three present, because an inherited "ctor" can
// leave a base emitter behind a quad's script object. The quad's constructor precedes its class
// for the same reason as here: the class refers to it by name.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ParticleSystem, ParticleSystem)
JSB_DEFINE_CLASS(js_cocos2dx, ParticleSystem, "ParticleSystem", ParticleSystem, "cocos2d::ParticleSystem",
                 js_cocos2dx_Node_prototype, js_cocos2dx_ParticleSystem_constructor, JSB_PARTICLESYSTEM_FUNCTIONS,
                 JSB_PARTICLESYSTEM_STATICS)

#define JSB_PARTICLE_QUAD_STATIC(...) static_cast<jsb::FunctionOf<__VA_ARGS__>>(&ParticleSystemQuad::create)

#define JSB_PARTICLESYSTEMQUAD_FUNCTIONS(F)                                                                         \
    F("setDisplayFrame", js_cocos2dx_ParticleSystemQuad_setDisplayFrame,                                            \
      (QuadOnly<Method<&ParticleSystemQuad::setDisplayFrame>>))                                                     \
    F("setTextureWithRect", js_cocos2dx_ParticleSystemQuad_setTextureWithRect,                                      \
      (QuadOnly<Method<&ParticleSystemQuad::setTextureWithRect>>))                                                  \
    F("listenRendererRecreated", js_cocos2dx_ParticleSystemQuad_listenRendererRecreated,                            \
      (QuadOnly<Method<&ParticleSystemQuad::listenRendererRecreated>>))

#define JSB_PARTICLESYSTEMQUAD_STATICS(F)                                                                           \
    F("create", js_cocos2dx_ParticleSystemQuad_create,                                                              \
      (StaticOverloaded<Candidate<JSB_PARTICLE_QUAD_STATIC(ParticleSystemQuad*())>,                                 \
                        Candidate<JSB_PARTICLE_QUAD_STATIC(ParticleSystemQuad*(const std::string&))>,               \
                        Candidate<JSB_PARTICLE_QUAD_STATIC(ParticleSystemQuad*(ValueMap&))>>))                      \
    F("createWithTotalParticles", js_cocos2dx_ParticleSystemQuad_createWithTotalParticles,                          \
      (Static<&ParticleSystemQuad::createWithTotalParticles>))

JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ParticleSystemQuad, ParticleSystemQuad)
JSB_DEFINE_CLASS(js_cocos2dx, ParticleSystemQuad, "ParticleSystem", ParticleSystemQuad,
                 "cocos2d::ParticleSystemQuad", js_cocos2dx_ParticleSystem_prototype,
                 js_cocos2dx_ParticleSystemQuad_constructor, JSB_PARTICLESYSTEMQUAD_FUNCTIONS,
                 JSB_PARTICLESYSTEMQUAD_STATICS)
