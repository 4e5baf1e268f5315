// "ParticleSystem3D": the engine's 3D particle system.
#include "auto/3d_extension/ParticleClasses.h"

#include "3d/ParticleSystem3D.h"

// Binds what 3D particle systems have in common: starting, pausing, resuming and stopping, the
// particle quota, the blend function and the keep-local switch. More specific systems, such as
// PUParticleSystem3D, take this class's prototype as their parent.
#define JSB_PARTICLE3D_SYSTEM_METHOD(member, F) JSB_PARTICLE3D_METHOD(ParticleSystem3D, member, F)

// Removing a row here also takes the function away from scripts that use PUParticleSystem3D
// objects.
#define JSB_PARTICLE3D_SYSTEM_FUNCTIONS(F)                    \
    JSB_PARTICLE3D_SYSTEM_METHOD(resumeParticleSystem, F)     \
    JSB_PARTICLE3D_SYSTEM_METHOD(startParticleSystem, F)      \
    JSB_PARTICLE3D_SYSTEM_METHOD(isEnabled, F)                \
    JSB_PARTICLE3D_SYSTEM_METHOD(isKeepLocal, F)              \
    JSB_PARTICLE3D_SYSTEM_METHOD(setEnabled, F)               \
    JSB_PARTICLE3D_SYSTEM_METHOD(getParticleQuota, F)         \
    JSB_PARTICLE3D_SYSTEM_METHOD(getBlendFunc, F)             \
    JSB_PARTICLE3D_SYSTEM_METHOD(pauseParticleSystem, F)      \
    JSB_PARTICLE3D_SYSTEM_METHOD(getState, F)                 \
    JSB_PARTICLE3D_SYSTEM_METHOD(getAliveParticleCount, F)    \
    JSB_PARTICLE3D_SYSTEM_METHOD(setParticleQuota, F)         \
    JSB_PARTICLE3D_SYSTEM_METHOD(setBlendFunc, F)             \
    JSB_PARTICLE3D_SYSTEM_METHOD(stopParticleSystem, F)       \
    JSB_PARTICLE3D_SYSTEM_METHOD(setKeepLocal, F)

// Node's prototype is the parent, so a system can be placed and moved like other nodes.
JSB_PARTICLE3D_CLASS(ParticleSystem3D, js_cocos2dx_Node_prototype, JSB_PARTICLE3D_SYSTEM_FUNCTIONS, JSB_NO_FUNCTIONS)
