/*
 * Makes plain layers, whose properties NodeLoader handles without additions.
 */
#include "studio/builder/LayerLoader.h"

#include "2d/Layer.h"

namespace cocosbuilder {

cocos2d::Node* LayerLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::Layer::create(); }

} // namespace cocosbuilder
