/*
 * Builds text labels for builder files. The label starts empty and takes its text, font, box and
 * alignments one property at a time, in the order the file gives them. A name or type with no
 * branch here goes to the base loader.
 */
#include "studio/builder/LabelTTFLoader.h"

#include "2d/LabelTTF.h"
#include "studio/builder/CCBPlacement.h"

namespace cocosbuilder {

cocos2d::Node* LabelTTFLoader::createNode(cocos2d::Node*, CCBReader*) { return cocos2d::LabelTTF::create(); }

void LabelTTFLoader::onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                              CCBReader* reader) {
    auto* label = static_cast<cocos2d::LabelTTF*>(node);
    const std::string& name = property.name;
    if (name == "string") {
        label->setString(property.text(0));
    } else if (name == "fontName") {
        label->setFontName(property.text(0));
    } else if (name == "fontSize") {
        // Only a FLOAT_SCALE size carries a second value, the scale type it is resolved with.
        label->setFontSize(property.type == PropertyType::FLOAT_SCALE
                               ? absoluteScale(property.number(0), static_cast<ScaleType>(property.integer(1)))
                               : property.number(0));
    } else if (name == "dimensions" && property.type == PropertyType::SIZE) {
        label->setDimensions({property.number(0), property.number(1)});
    } else if (name == "horizontalAlignment") {
        // The file's integer is cast unchecked, so it has to match the enum's numbering.
        label->setHorizontalAlignment(static_cast<cocos2d::TextHAlignment>(property.integer(0)));
    } else if (name == "verticalAlignment") {
        label->setVerticalAlignment(static_cast<cocos2d::TextVAlignment>(property.integer(0)));
    } else {
        NodeLoader::onHandleProperty(node, parent, property, reader);
    }
}

} // namespace cocosbuilder
