// Feeds arbitrary bytes to the particle-file reader as a file's content: any
// system it makes holds no more particles than the engine's cap and steps
// without harm.
#include "FuzzCheck.h"

#include "2d/ParticleSystemQuad.h"
#include "base/AutoreleasePool.h"
#include "files/PropertyList.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::ValueMap values = cocos2d::PropertyList::readMap(reinterpret_cast<const char*>(data), size);
    if (cocos2d::ParticleSystemQuad* system = cocos2d::ParticleSystemQuad::create(values)) {
        FUZZ_CHECK(system->getTotalParticles() >= 0 &&
                   system->getTotalParticles() <= cocos2d::ParticleSystem::maxTotalParticles);
        for (int step = 0; step < 3; ++step) system->update(0.1f);
        FUZZ_CHECK(system->getParticleCount() <= static_cast<unsigned int>(system->getTotalParticles()));
    }
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
