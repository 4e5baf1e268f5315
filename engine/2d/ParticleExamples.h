#pragma once

#include "2d/ParticleSystemQuad.h"

namespace cocos2d {

// The ready-made emitters: quad systems whose settings look like their
// names (the table in ParticleExamples.cpp), drawn with a generated soft
// round texture. init() makes the preset's usual particle count.
#define CC_PARTICLE_PRESET(Name)                                                                                    \
    class Name : public ParticleSystemQuad {                                                                       \
    public:                                                                                                        \
        static Name* create();                                                                                     \
        static Name* createWithTotalParticles(int numberOfParticles);                                              \
        bool init() override;                                                                                      \
        bool initWithTotalParticles(int numberOfParticles) override;                                               \
    };

CC_PARTICLE_PRESET(ParticleExplosion)
CC_PARTICLE_PRESET(ParticleFire)
CC_PARTICLE_PRESET(ParticleFireworks)
CC_PARTICLE_PRESET(ParticleFlower)
CC_PARTICLE_PRESET(ParticleGalaxy)
CC_PARTICLE_PRESET(ParticleMeteor)
CC_PARTICLE_PRESET(ParticleRain)
CC_PARTICLE_PRESET(ParticleSmoke)
CC_PARTICLE_PRESET(ParticleSnow)
CC_PARTICLE_PRESET(ParticleSpiral)
CC_PARTICLE_PRESET(ParticleSun)

#undef CC_PARTICLE_PRESET

// The soft round texture of the ready-made emitters: white, its alpha
// falling from the centre to the edge; null without a GL context.
Texture2D* getDefaultParticleTexture();

} // namespace cocos2d
