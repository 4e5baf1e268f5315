/*
 * Makes empty menus; their properties take the layer loaders' path.
 */
#include "studio/builder/MenuLoader.h"

#include "2d/Menu.h"

namespace cocosbuilder {

cocos2d::Node* MenuLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::Menu::create(); }

} // namespace cocosbuilder
