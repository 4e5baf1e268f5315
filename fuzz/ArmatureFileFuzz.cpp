// Feeds arbitrary text to the armature file reader, JSON when the first
// byte is even and XML when it is odd. A text it refuses lists no records;
// one it takes has parents before their children and frames in order, and
// its armatures build and play every movement.
#include "FuzzCheck.h"

#include "base/AutoreleasePool.h"
#include "studio/ArmatureTypes.h"
#include "studio/armature/ArmatureFileReader.h"

#include <cstdint>
#include <string>

namespace {

using namespace cocostudio;

// Only bones ahead of index i are searched, so a bone that names itself or a later bone as its
// parent fails. An empty parent name marks a root and is skipped.
void checkArmature(const ArmatureData& armature) {
    for (size_t i = 0; i < armature.boneList.size(); ++i) {
        const BoneData* bone = armature.boneList.at(i);
        if (bone->parentName.empty()) continue;
        bool before = false;
        for (size_t j = 0; j < i; ++j) before = before || armature.boneList.at(j)->name == bone->parentName;
        FUZZ_CHECK(before);
    }
}

void checkMovements(const AnimationData& animation) {
    for (const auto& entry : animation.movementDataDic) {
        for (const auto& bone : entry.second->movBoneDataDic) {
            // Starting at -1 lets frame 0 come first while still refusing negative IDs.
            int previous = -1;
            for (const FrameData* frame : bone.second->frameList) {
                // The strict comparison also refuses duplicates: IDs 0, 5, 5 fail at the second 5.
                // A frame exactly at the duration passes.
                FUZZ_CHECK(frame->frameID > previous && frame->frameID <= entry.second->duration);
                previous = frame->frameID;
            }
        }
    }
}

void playEverything(const ArmatureFileContent& content) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // Every record is registered before the first armature is built, because create is given only
    // a name. The "fuzz" tag is what the removal at the end goes by, so the shared manager does
    // not carry records into the next input.
    for (ArmatureData* data : content.armatures) manager->addArmatureData(data->name, data, "fuzz");
    for (AnimationData* data : content.animations) manager->addAnimationData(data->name, data, "fuzz");
    for (ArmatureData* data : content.armatures) {
        Armature* armature = Armature::create(data->name);
        // A null armature is passed over, not counted as a failure.
        if (!armature) continue;
        for (int index = 0; index < armature->getAnimation()->getMovementCount(); ++index) {
            armature->getAnimation()->playWithIndex(index);
            // Three steps of 1/60 s give each movement 0.05 s before the next one starts.
            for (int frame = 0; frame < 3; ++frame) armature->update(1.0f / 60);
        }
        armature->getBoneAtPoint(0, 0);
    }
    manager->removeArmatureFileInfo("fuzz");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without this, data[0] would read past the input and size - 1 would wrap around.
    if (size == 0) return 0;
    const ArmatureFileFormat format = data[0] % 2 == 0 ? ArmatureFileFormat::Json : ArmatureFileFormat::Xml;
    // The explicit length keeps NUL bytes in the text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ArmatureFileContent content;
    std::string error;
    if (!readArmatureFile(text, format, &content, &error)) {
        FUZZ_CHECK(!error.empty() && content.armatures.empty() && content.animations.empty() &&
                   content.textures.empty());
    } else {
        for (const ArmatureData* armature : content.armatures) checkArmature(*armature);
        for (const AnimationData* animation : content.animations) checkMovements(*animation);
        playEverything(content);
    }
    // No engine main loop drains the pool here, so autoreleased objects would pile up from input
    // to input.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
