/*
 * Makes the placeholder node for a sub-file and stores in it the sub-file's root, which arrives as
 * the property's object.
 */
#include "studio/builder/CCBFileLoader.h"

#include "studio/builder/CCBFile.h"

namespace cocosbuilder {

cocos2d::Node* CCBFileLoader::createNode(cocos2d::Node*, CCBReader*) { return CCBFile::create(); }

void CCBFileLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                                     CCBReader* reader) {
    if (property.name == "ccbFile" && property.type == PropertyType::CCB_FILE) {
        // An object that is absent or not a node stores null, which CCBReader::embedSubFile
        // refuses.
        static_cast<CCBFile*>(node)->setCCBFileNode(dynamic_cast<cocos2d::Node*>(property.object.get()));
    } else {
        NodeLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder
