#pragma once

#include "studio/builder/NodeLoader.h"

namespace cocosbuilder {

// Sub-files (CCBFile): the reader reads the file its "ccbFile" names.
class CCBFileLoader : public NodeLoader {
public:
    CCB_LOADER_FACTORY(CCBFileLoader)

protected:
    cocos2d::Node* createNode(cocos2d::Node* parent, CCBReader* reader) override;
    void onHandleProperty(cocos2d::Node* node, cocos2d::Node* parent, const CCBProperty& property,
                          CCBReader* reader) override;
};

} // namespace cocosbuilder
