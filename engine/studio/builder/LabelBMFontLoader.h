#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// Bitmap-font labels (CCLabelBMFont); the font file is under the root path.
class LabelBMFontLoader : public NodeLoader {
public:
    CCB_LOADER_FACTORY(LabelBMFontLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder
