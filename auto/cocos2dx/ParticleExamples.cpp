// The eleven ready-made emitters, one family over the quad emitter.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/ParticleExamples.h"

namespace {

using namespace jsb;

} // namespace

// Generates the script bindings of a family of particle emitters from a few shared macros, since
// the classes differ only in name and in whether they have init rows. A class name is pasted into
// function names, native types and table names, so one argument yields a whole binding. Control
// runs from the preset lines at the bottom, through the per-class table wrappers, to the shared
// rows here. Each class hangs under the ParticleSystemQuad prototype and so also inherits what the
// quad emitter and the base emitter offer.
#define JSB_PARTICLE_PRESET_INITS(F, Name)                                                                          \
    F("init", js_cocos2dx_##Name##_init, (Method<&cocos2d::Name::init>))                                            \
    F("initWithTotalParticles", js_cocos2dx_##Name##_initWithTotalParticles,                                        \
      (Method<&cocos2d::Name::initWithTotalParticles>))

// Factory rows shared by the whole family. With Name as ParticleSun, the first row becomes
// "create", js_cocos2dx_ParticleSun_create and Static<&cocos2d::ParticleSun::create>, so the call
// goes to that class's own factory. The script names stay the same for each class; only the pasted
// parts vary.
#define JSB_PARTICLE_PRESET_STATICS(F, Name)                                                                        \
    F("create", js_cocos2dx_##Name##_create, (Static<&cocos2d::Name::create>))                                      \
    F("createWithTotalParticles", js_cocos2dx_##Name##_createWithTotalParticles,                                    \
      (Static<&cocos2d::Name::createWithTotalParticles>))

// One member of the family: its class, its tables, its constructor.
#define JSB_PARTICLE_PRESET(Name, FUNCTIONS)                                                                        \
    namespace {                                                                                                     \
    constexpr char js_cocos2dx_##Name##_rootName[] = "cocos2d::" #Name;                                             \
    }                                                                                                               \
    JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Name, cocos2d::Name)                                                        \
    JSB_DEFINE_CLASS(js_cocos2dx, Name, #Name, cocos2d::Name, "cocos2d::" #Name,                                    \
                     js_cocos2dx_ParticleSystemQuad_prototype, js_cocos2dx_##Name##_constructor, FUNCTIONS,        \
                     JSB_##Name##_STATICS)

// Pastes the function table's name from the class name, so JSB_<Name>_FUNCTIONS must exist for a
// class listed this way. JSB_PARTICLE_PRESET pastes the statics table itself but takes the
// function table as a parameter, which lets a class without init rows pass an empty one.
#define JSB_PRESET_WITH_INITS(Name)                                                                                 \
    JSB_PARTICLE_PRESET(Name, JSB_##Name##_FUNCTIONS)

// These wrappers fix the class name and leave F as the one parameter, which is the shape of table
// that JSB_DEFINE_CLASS is given elsewhere; the shared row macros take two. For example,
// JSB_ParticleExplosion_FUNCTIONS(F) expands to the "init" and "initWithTotalParticles" rows for
// ParticleExplosion.
#define JSB_ParticleExplosion_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleExplosion)
#define JSB_ParticleExplosion_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleExplosion)
// ParticleFire has a statics table but no functions table, so its binding below passes
// JSB_NO_FUNCTIONS. A script call to initWithTotalParticles on it is found further up the
// prototype chain, in the row of the base ParticleSystem.
#define JSB_ParticleFire_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleFire)
#define JSB_ParticleFireworks_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleFireworks)
#define JSB_ParticleFireworks_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleFireworks)
#define JSB_ParticleFlower_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleFlower)
#define JSB_ParticleFlower_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleFlower)
#define JSB_ParticleGalaxy_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleGalaxy)
#define JSB_ParticleGalaxy_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleGalaxy)
#define JSB_ParticleMeteor_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleMeteor)
#define JSB_ParticleMeteor_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleMeteor)
#define JSB_ParticleRain_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleRain)
#define JSB_ParticleRain_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleRain)
#define JSB_ParticleSmoke_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleSmoke)
#define JSB_ParticleSmoke_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleSmoke)
#define JSB_ParticleSnow_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleSnow)
#define JSB_ParticleSnow_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleSnow)
#define JSB_ParticleSpiral_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleSpiral)
#define JSB_ParticleSpiral_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleSpiral)
#define JSB_ParticleSun_FUNCTIONS(F) JSB_PARTICLE_PRESET_INITS(F, ParticleSun)
#define JSB_ParticleSun_STATICS(F) JSB_PARTICLE_PRESET_STATICS(F, ParticleSun)

// Each line here expands to one complete binding: the root name in an unnamed namespace, then the
// constructor, then the class that refers to it. To add an emitter, write its table wrappers above
// and one line here. Without a matching wrapper, the pasted table name is not a macro and the
// build fails. ParticleFire uses the inner macro directly because it supplies its own choice of
// function table.
JSB_PRESET_WITH_INITS(ParticleExplosion)
JSB_PARTICLE_PRESET(ParticleFire, JSB_NO_FUNCTIONS)
JSB_PRESET_WITH_INITS(ParticleFireworks)
JSB_PRESET_WITH_INITS(ParticleFlower)
JSB_PRESET_WITH_INITS(ParticleGalaxy)
JSB_PRESET_WITH_INITS(ParticleMeteor)
JSB_PRESET_WITH_INITS(ParticleRain)
JSB_PRESET_WITH_INITS(ParticleSmoke)
JSB_PRESET_WITH_INITS(ParticleSnow)
JSB_PRESET_WITH_INITS(ParticleSpiral)
JSB_PRESET_WITH_INITS(ParticleSun)
