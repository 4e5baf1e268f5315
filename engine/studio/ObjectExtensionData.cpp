/*
 * Builds the extension data through the helper that creates and initialises an object.
 */
#include "studio/ObjectExtensionData.h"

#include "2d/CreateInitialised.h"

namespace cocostudio {

ObjectExtensionData* ObjectExtensionData::create() {
    return cocos2d::createInitialised<ObjectExtensionData>(&ObjectExtensionData::init);
}

} // namespace cocostudio
