/*
 * Builds the controller through the helper that creates and initialises an object.
 */
#include "studio/ComController.h"

#include "2d/CreateInitialised.h"

namespace cocostudio {

ComController* ComController::create() {
    return cocos2d::createInitialised<ComController>(&ComController::init);
}

} // namespace cocostudio
