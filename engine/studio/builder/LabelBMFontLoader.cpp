/*
 * Builds bitmap-font labels for builder files: createNode makes an empty label, then each property
 * either sets its font file or text or is passed to the base loader.
 */
#include "studio/builder/LabelBMFontLoader.h"

#include "2d/LabelBMFont.h"
#include "studio/builder/CCBReader.h"

namespace cocosbuilder {

cocos2d::Node* LabelBMFontLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::LabelBMFont::create(); }

void LabelBMFontLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                              CCBReader* reader) {
    // Unchecked cast: node has to be a LabelBMFont, as createNode makes.
    auto* label = static_cast<cocos2d::LabelBMFont*>(node);
    if (property.name == "fntFile" && property.type == PropertyType::FNT_FILE) {
        label->setFntFile(reader->resourcePath(property.text(0)));
    } else if (property.name == "string") {
        label->setString(property.text(0));
    } else {
        NodeLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder
