#pragma once

#include "2d/MenuItemSprite.h"

#include <string>

namespace cocos2d {

class SpriteFrame;

// A sprite menu item whose images are sprites made from picture files (an
// empty name gives no image) or from sprite frames.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const Callback& callback);

    MenuItemImage() = default;

    bool init();
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const Callback& callback);
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

} // namespace cocos2d
