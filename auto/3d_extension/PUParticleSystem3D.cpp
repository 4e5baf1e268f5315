// "PUParticleSystem3D": a particle system read from a particle script.
#include "auto/3d_extension/ParticleClasses.h"

#include "3d/PUParticleSystem3D.h"

using cocos2d::PUParticleSystem3D;
using namespace jsb;

// Binds the particle-script system of the engine to script. Each row of the function list pairs a
// script name with a wrapper symbol and an engine member, the static list adds the overloaded
// "create", and the class line at the end passes both lists by name to the shared class macro.
// That macro supplies F, so a row has no effect until the class line uses it. Functions common to
// particle systems come from the parent prototype and are not repeated here.
#define JSB_PARTICLE3D_PU_METHOD(member, F) JSB_PARTICLE3D_METHOD(PUParticleSystem3D, member, F)

// One name gives all three columns: clone becomes "clone",
// js_cocos2dx_3d_extension_PUParticleSystem3D_clone and
// Method<&cocos2d::PUParticleSystem3D::clone>, so renaming a row renames what scripts call. A
// member with overloads cannot stand here, since its bare address names no single function. Keep
// line comments out of the list, because the trailing backslash would pull the following rows into
// the comment.
#define JSB_PARTICLE3D_PU_FUNCTIONS(F)                              \
    JSB_PARTICLE3D_PU_METHOD(initWithFilePath, F)                   \
    JSB_PARTICLE3D_PU_METHOD(getParticleSystemScaleVelocity, F)     \
    JSB_PARTICLE3D_PU_METHOD(setEmittedSystemQuota, F)              \
    JSB_PARTICLE3D_PU_METHOD(getDefaultDepth, F)                    \
    JSB_PARTICLE3D_PU_METHOD(getEmittedSystemQuota, F)              \
    JSB_PARTICLE3D_PU_METHOD(initWithFilePathAndMaterialPath, F)    \
    JSB_PARTICLE3D_PU_METHOD(clearAllParticles, F)                  \
    JSB_PARTICLE3D_PU_METHOD(getMaterialName, F)                    \
    JSB_PARTICLE3D_PU_METHOD(calulateRotationOffset, F)             \
    JSB_PARTICLE3D_PU_METHOD(getMaxVelocity, F)                     \
    JSB_PARTICLE3D_PU_METHOD(forceUpdate, F)                        \
    JSB_PARTICLE3D_PU_METHOD(getTimeElapsedSinceStart, F)           \
    JSB_PARTICLE3D_PU_METHOD(getEmittedEmitterQuota, F)             \
    JSB_PARTICLE3D_PU_METHOD(isMarkedForEmission, F)                \
    JSB_PARTICLE3D_PU_METHOD(getDefaultWidth, F)                    \
    JSB_PARTICLE3D_PU_METHOD(setEmittedEmitterQuota, F)             \
    JSB_PARTICLE3D_PU_METHOD(setMarkedForEmission, F)               \
    JSB_PARTICLE3D_PU_METHOD(clone, F)                              \
    JSB_PARTICLE3D_PU_METHOD(setDefaultWidth, F)                    \
    JSB_PARTICLE3D_PU_METHOD(copyAttributesTo, F)                   \
    JSB_PARTICLE3D_PU_METHOD(setMaterialName, F)                    \
    JSB_PARTICLE3D_PU_METHOD(getParentParticleSystem, F)            \
    JSB_PARTICLE3D_PU_METHOD(setMaxVelocity, F)                     \
    JSB_PARTICLE3D_PU_METHOD(getDefaultHeight, F)                   \
    JSB_PARTICLE3D_PU_METHOD(getDerivedPosition, F)                 \
    JSB_PARTICLE3D_PU_METHOD(rotationOffset, F)                     \
    JSB_PARTICLE3D_PU_METHOD(getDerivedOrientation, F)              \
    JSB_PARTICLE3D_PU_METHOD(removeAllEmitter, F)                   \
    JSB_PARTICLE3D_PU_METHOD(setParticleSystemScaleVelocity, F)     \
    JSB_PARTICLE3D_PU_METHOD(getDerivedScale, F)                    \
    JSB_PARTICLE3D_PU_METHOD(setDefaultHeight, F)                   \
    JSB_PARTICLE3D_PU_METHOD(removeAllListener, F)                  \
    JSB_PARTICLE3D_PU_METHOD(initSystem, F)                         \
    JSB_PARTICLE3D_PU_METHOD(setDefaultDepth, F)

// The address of "create" alone is ambiguous, so each Candidate spells out the full function type
// of one overload. The types take zero, one and two strings, so the number of arguments is enough
// to tell them apart. The parentheses around StaticOverloaded keep the commas between candidates
// from splitting F's third argument.
#define JSB_PARTICLE3D_PU_STATICS(F)                                                                                 \
    F("create", js_cocos2dx_3d_extension_PUParticleSystem3D_create,                                                  \
      (StaticOverloaded<                                                                                             \
          Candidate<JSB_STATIC_MEMBER(PUParticleSystem3D, create, PUParticleSystem3D*())>,                            \
          Candidate<JSB_STATIC_MEMBER(PUParticleSystem3D, create, PUParticleSystem3D*(const std::string&))>,          \
          Candidate<JSB_STATIC_MEMBER(PUParticleSystem3D, create,                                                    \
                                      PUParticleSystem3D*(const std::string&, const std::string&))>>))

// The parent is the prototype of ParticleSystem3D, so a script reaches startParticleSystem or
// setKeepLocal on these objects through the prototype chain.
JSB_PARTICLE3D_CLASS(PUParticleSystem3D, js_cocos2dx_3d_extension_ParticleSystem3D_prototype,
                     JSB_PARTICLE3D_PU_FUNCTIONS, JSB_PARTICLE3D_PU_STATICS)
