#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// Text labels in a system or TrueType font (CCLabelTTF).
class LabelTTFLoader : public NodeLoader {
public:
    CCB_LOADER_FACTORY(LabelTTFLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder
