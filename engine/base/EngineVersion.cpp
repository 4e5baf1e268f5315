/*
 * Supplies the fixed version text that Configuration::init stores.
 */
#include "base/EngineVersion.h"

namespace cocos2d {

const char* cocos2dVersion() { return "cocos2d-x-3.5"; }

} // namespace cocos2d
