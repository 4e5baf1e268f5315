#pragma once

#include "ui/UIEnumerations.h"

#include <string>

namespace cocos2d {

class Sprite;

namespace ui {

class Scale9Sprite;

// Gives a widget's renderer the picture an image name stands for: a file
// (LOCAL) or a frame of the sprite-frame cache (PLIST). An empty name, or a
// picture that does not load, leaves the renderer showing nothing. True
// when the picture loaded.
bool loadTextureInto(Sprite* renderer, const std::string& name, TextureResType type);
bool loadTextureInto(Scale9Sprite* renderer, const std::string& name, TextureResType type);

} // namespace ui
} // namespace cocos2d
