#pragma once

// What scripts see of a node's texture atlas: no script class is made for
// one, so the getter gives null and the setter never receives an atlas (its
// argument never converts).

namespace cocos2d {
class TextureAtlas;
}

namespace jsb {

template <class Node>
cocos2d::TextureAtlas* noTextureAtlas(Node*) {
    return nullptr;
}

template <class Node>
void refuseTextureAtlas(Node*, cocos2d::TextureAtlas*) {}

} // namespace jsb
