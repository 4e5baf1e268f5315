#pragma once

namespace cocos2d {

class Texture2D;
class TMXTilesetInfo;

// The texture a tileset's tiles are cut from, through the texture cache:
// its picture's own, or, when the tileset has a colour key, a texture of
// its own (cached apart from the picture's, which other users keep) in
// which the opaque pixels of that colour are transparent. Null (logged)
// when the picture does not load.
Texture2D* tilesetTexture(const TMXTilesetInfo& tileset);

} // namespace cocos2d
