#pragma once

#include "JSCallbackWrapper.h"
#include "studio/armature/ArmatureRecords.h"

#include <string>

namespace cocostudio {
class Armature;
class Bone;
} // namespace cocostudio

// A script function with its this value that an armature's animation or the
// asynchronous loader calls: frame events, movement events, loading
// progress. Each call enters the host's global on the main thread; a
// function that throws is reported through the host and cleared.
class JSArmatureWrapper : public JSCallbackWrapper {
public:
    // (bone's object or null, event name, the two frame numbers).
    void onFrameEvent(cocostudio::Bone* bone, const std::string& name, int originFrame, int currentFrame);
    // (armature's object or null, event type, movement id).
    void onMovementEvent(cocostudio::Armature* armature, cocostudio::MovementEventType type,
                         const std::string& movementId);
    // (share of the files loaded, 0 to 1).
    void onAsyncLoadProgress(float percent);

private:
    // In the host's global: the N arguments that `fill` makes, then the call.
    template <size_t N, class Fill>
    void enterAndCall(Fill fill);
};
