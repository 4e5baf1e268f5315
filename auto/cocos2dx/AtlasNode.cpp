// "AtlasNode": tiles of one tile image drawn from a texture atlas.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextureAtlasRows.h"

#include "2d/AtlasNode.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace {

// Belongs to the constructor defined below and has to precede it.
constexpr char js_cocos2dx_AtlasNode_rootName[] = "cocos2d::AtlasNode";

using cocos2d::AtlasNode;
using namespace jsb;

} // namespace

// "setTextureAtlas" and "getTextureAtlas" are bound to helper templates from TextureAtlasRows.h,
// instantiated for AtlasNode, and not to the class's own members; Method accepts such free
// functions too. "updateAtlasValues" is meant for subclasses: in cocos2d-x the version in
// AtlasNode itself only asserts. "initWithTileFile" and "initWithTexture" differ just in the
// source of the image, a file name or a loaded texture.
#define JSB_ATLASNODE_FUNCTIONS(F)                                                                                  \
    F("updateAtlasValues", js_cocos2dx_AtlasNode_updateAtlasValues, (Method<&AtlasNode::updateAtlasValues>))        \
    F("initWithTileFile", js_cocos2dx_AtlasNode_initWithTileFile, (Method<&AtlasNode::initWithTileFile>))           \
    F("getTexture", js_cocos2dx_AtlasNode_getTexture, (Method<&AtlasNode::getTexture>))                             \
    F("setTextureAtlas", js_cocos2dx_AtlasNode_setTextureAtlas,                                                     \
      (Method<&refuseTextureAtlas<AtlasNode>>))                                                                     \
    F("setBlendFunc", js_cocos2dx_AtlasNode_setBlendFunc, (Method<&AtlasNode::setBlendFunc>))                       \
    F("getTextureAtlas", js_cocos2dx_AtlasNode_getTextureAtlas,                                                     \
      (Method<&noTextureAtlas<AtlasNode>>))                                                                         \
    F("getBlendFunc", js_cocos2dx_AtlasNode_getBlendFunc, (Method<&AtlasNode::getBlendFunc>))                       \
    F("getQuadsToDraw", js_cocos2dx_AtlasNode_getQuadsToDraw, (Method<&AtlasNode::getQuadsToDraw>))                 \
    F("setTexture", js_cocos2dx_AtlasNode_setTexture, (Method<&AtlasNode::setTexture>))                             \
    F("initWithTexture", js_cocos2dx_AtlasNode_initWithTexture, (Method<&AtlasNode::initWithTexture>))              \
    F("setQuadsToDraw", js_cocos2dx_AtlasNode_setQuadsToDraw, (Method<&AtlasNode::setQuadsToDraw>))

// No defaults are given, so a script must pass all four arguments: file, tile width, tile height
// and number of tiles to draw.
#define JSB_ATLASNODE_STATICS(F) F("create", js_cocos2dx_AtlasNode_create, (Static<&AtlasNode::create>))

// Node's prototype is the parent, so Node has to be registered before this class for the inherited
// functions to be found.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, AtlasNode, AtlasNode)
JSB_DEFINE_CLASS(js_cocos2dx, AtlasNode, "AtlasNode", AtlasNode, "cocos2d::AtlasNode", js_cocos2dx_Node_prototype,
                 js_cocos2dx_AtlasNode_constructor, JSB_ATLASNODE_FUNCTIONS, JSB_ATLASNODE_STATICS)
