// "SpriteBatchNode": sprites of one texture drawn in one call.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextureAtlasRows.h"

#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace {

// CtorMethod takes this array as a template argument. A pointer or reference template parameter
// cannot be bound to a string literal, so the text needs a named object with static storage, which
// namespace scope gives it. JSB_DEFINE_CLASS spells the same text again, so a rename has to change
// both.
constexpr char js_cocos2dx_SpriteBatchNode_rootName[] = "cocos2d::SpriteBatchNode";
// A function pointer carries no default arguments, so the engine's default capacity is lost as
// soon as the address of initWithTexture, initWithFile, create or createWithTexture is taken.
// Those four rows pass this constant after the pointer to supply the trailing capacity. It must
// stay a constant expression to be usable there.
constexpr ssize_t defaultCapacity = cocos2d::SpriteBatchNode::defaultCapacity;

using cocos2d::SpriteBatchNode;
using namespace jsb;

} // namespace

// A row hands F the script name, the native function's name and the binding type. The type is
// parenthesized because the preprocessor splits arguments at bare commas:
// Method<&SpriteBatchNode::initWithFile, defaultCapacity> would otherwise count as two, giving F
// four arguments. A // comment inside the list would swallow the rows after it, as the backslashes
// join the lines first. setTextureAtlas and getTextureAtlas bind the refuseTextureAtlas and
// noTextureAtlas templates, so a script call to either goes there and not straight to the engine's
// accessors.
#define JSB_SPRITEBATCHNODE_FUNCTIONS(F)                                                                            \
    F("appendChild", js_cocos2dx_SpriteBatchNode_appendChild, (Method<&SpriteBatchNode::appendChild>))              \
    F("addSpriteWithoutQuad", js_cocos2dx_SpriteBatchNode_addSpriteWithoutQuad,                                     \
      (Method<&SpriteBatchNode::addSpriteWithoutQuad>))                                                             \
    F("reorderBatch", js_cocos2dx_SpriteBatchNode_reorderBatch, (Method<&SpriteBatchNode::reorderBatch>))           \
    F("initWithTexture", js_cocos2dx_SpriteBatchNode_initWithTexture,                                               \
      (Method<&SpriteBatchNode::initWithTexture, defaultCapacity>))                                                 \
    F("getBlendFunc", js_cocos2dx_SpriteBatchNode_getBlendFunc, (Method<&SpriteBatchNode::getBlendFunc>))           \
    F("lowestAtlasIndexInChild", js_cocos2dx_SpriteBatchNode_lowestAtlasIndexInChild,                               \
      (Method<&SpriteBatchNode::lowestAtlasIndexInChild>))                                                          \
    F("atlasIndexForChild", js_cocos2dx_SpriteBatchNode_atlasIndexForChild,                                         \
      (Method<&SpriteBatchNode::atlasIndexForChild>))                                                               \
    F("setTextureAtlas", js_cocos2dx_SpriteBatchNode_setTextureAtlas,                                               \
      (Method<&refuseTextureAtlas<SpriteBatchNode>>))                                                               \
    F("initWithFile", js_cocos2dx_SpriteBatchNode_initWithFile,                                                     \
      (Method<&SpriteBatchNode::initWithFile, defaultCapacity>))                                                    \
    F("getTexture", js_cocos2dx_SpriteBatchNode_getTexture, (Method<&SpriteBatchNode::getTexture>))                 \
    F("increaseAtlasCapacity", js_cocos2dx_SpriteBatchNode_increaseAtlasCapacity,                                   \
      (Method<&SpriteBatchNode::increaseAtlasCapacity>))                                                            \
    F("getTextureAtlas", js_cocos2dx_SpriteBatchNode_getTextureAtlas,                                               \
      (Method<&noTextureAtlas<SpriteBatchNode>>))                                                                   \
    F("insertQuadFromSprite", js_cocos2dx_SpriteBatchNode_insertQuadFromSprite,                                     \
      (Method<&SpriteBatchNode::insertQuadFromSprite>))                                                             \
    F("setTexture", js_cocos2dx_SpriteBatchNode_setTexture, (Method<&SpriteBatchNode::setTexture>))                 \
    F("rebuildIndexInOrder", js_cocos2dx_SpriteBatchNode_rebuildIndexInOrder,                                       \
      (Method<&SpriteBatchNode::rebuildIndexInOrder>))                                                              \
    F("highestAtlasIndexInChild", js_cocos2dx_SpriteBatchNode_highestAtlasIndexInChild,                             \
      (Method<&SpriteBatchNode::highestAtlasIndexInChild>))                                                         \
    F("removeChildAtIndex", js_cocos2dx_SpriteBatchNode_removeChildAtIndex,                                         \
      (Method<&SpriteBatchNode::removeChildAtIndex>))                                                               \
    F("removeSpriteFromAtlas", js_cocos2dx_SpriteBatchNode_removeSpriteFromAtlas,                                   \
      (Method<&SpriteBatchNode::removeSpriteFromAtlas>))                                                            \
    F("setBlendFunc", js_cocos2dx_SpriteBatchNode_setBlendFunc, (Method<&SpriteBatchNode::setBlendFunc>))           \
    F("ctor", js_cocos2dx_SpriteBatchNode_ctor, (CtorMethod<SpriteBatchNode, js_cocos2dx_SpriteBatchNode_rootName>))

// These rows use Static because the engine functions have no receiver. Both are factories, while
// initWithFile and initWithTexture in the list above work on an object that already exists.
#define JSB_SPRITEBATCHNODE_STATICS(F)                                                                              \
    F("create", js_cocos2dx_SpriteBatchNode_create, (Static<&SpriteBatchNode::create, defaultCapacity>))            \
    F("createWithTexture", js_cocos2dx_SpriteBatchNode_createWithTexture,                                           \
      (Static<&SpriteBatchNode::createWithTexture, defaultCapacity>))

// The class definition names js_cocos2dx_SpriteBatchNode_constructor, which repeats the prefix and
// class given here, so the two have to change together. The row lists are passed by bare name and
// expand only where the class macro applies them. TMXLayer uses this class's prototype as its
// parent, so a row added or removed above also changes what tile layers offer to scripts.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, SpriteBatchNode, SpriteBatchNode)
JSB_DEFINE_CLASS(js_cocos2dx, SpriteBatchNode, "SpriteBatchNode", SpriteBatchNode, "cocos2d::SpriteBatchNode",
                 js_cocos2dx_Node_prototype, js_cocos2dx_SpriteBatchNode_constructor, JSB_SPRITEBATCHNODE_FUNCTIONS,
                 JSB_SPRITEBATCHNODE_STATICS)
