// Feeds arbitrary bytes to the particle-script reader: the text before a
// line "%%material" is the particle script, the rest a material file.
// Whatever it reads must stay within its bounds.
#include "3d/PUParticleSystem3D.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n%%material\n");
    cocos2d::PUSystemDefinition system;
    std::string error;
    if (cocos2d::PUScriptLoader::readSystem(input.substr(0, split), &system, &error)) {
        for (const cocos2d::PUTechniqueDefinition& technique : system.techniques) {
            if (technique.quota > cocos2d::ParticleSystem3D::maxQuota) std::abort();
            for (const auto& emitter : technique.emitters) {
                if (!(emitter.rate >= 0.0f) || !(emitter.timeToLive >= 0.0f)) std::abort();
            }
        }
    }
    if (split != std::string::npos) {
        std::vector<cocos2d::PUMaterialDefinition> materials;
        cocos2d::PUScriptLoader::readMaterials(input.substr(split + 12), "", &materials, &error);
    }
    return 0;
}
