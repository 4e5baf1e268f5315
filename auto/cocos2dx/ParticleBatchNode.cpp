// "ParticleBatchNode": draws its particle systems from one texture in one pass.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/TextureAtlasRows.h"

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleSystem.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace {

// Binds cocos2d::ParticleBatchNode to a script class under the Node prototype. Instance rows
// mostly wrap the engine's own members, while the two texture atlas rows go to shared helper
// templates, so a script does not reach the atlas object through those names. The factory rows
// carry a default capacity as an extra template argument. The constructor and class macros at the
// end consume both tables.
constexpr char js_cocos2dx_ParticleBatchNode_rootName[] = "cocos2d::ParticleBatchNode";
// Read from the engine's constant rather than written as a number, so the bindings follow it if it
// changes. It has to be a compile-time constant because the factory rows use it as a template
// argument.
constexpr int defaultCapacity = cocos2d::ParticleBatchNode::defaultCapacity;

using cocos2d::ParticleBatchNode;
using namespace jsb;

} // namespace

// A bare &ParticleBatchNode::name works only while that name has a single overload; if a second
// one appears, the row has to select a signature, as JSB_MEMBER does for other classes. The
// setTextureAtlas and getTextureAtlas rows instantiate refuseTextureAtlas and noTextureAtlas for
// this class instead of pointing at the node's own accessors, so keep those two rows as a pair
// when changing either.
#define JSB_PARTICLEBATCHNODE_FUNCTIONS(F)                                                                          \
    F("setTexture", js_cocos2dx_ParticleBatchNode_setTexture, (Method<&ParticleBatchNode::setTexture>))             \
    F("initWithTexture", js_cocos2dx_ParticleBatchNode_initWithTexture, (Method<&ParticleBatchNode::initWithTexture>)) \
    F("disableParticle", js_cocos2dx_ParticleBatchNode_disableParticle, (Method<&ParticleBatchNode::disableParticle>)) \
    F("getTexture", js_cocos2dx_ParticleBatchNode_getTexture, (Method<&ParticleBatchNode::getTexture>))             \
    F("setTextureAtlas", js_cocos2dx_ParticleBatchNode_setTextureAtlas,                                             \
      (Method<&refuseTextureAtlas<ParticleBatchNode>>))                                                             \
    F("initWithFile", js_cocos2dx_ParticleBatchNode_initWithFile, (Method<&ParticleBatchNode::initWithFile>))       \
    F("setBlendFunc", js_cocos2dx_ParticleBatchNode_setBlendFunc, (Method<&ParticleBatchNode::setBlendFunc>))       \
    F("removeAllChildrenWithCleanup", js_cocos2dx_ParticleBatchNode_removeAllChildrenWithCleanup,                   \
      (Method<&ParticleBatchNode::removeAllChildrenWithCleanup>))                                                   \
    F("getTextureAtlas", js_cocos2dx_ParticleBatchNode_getTextureAtlas,                                             \
      (Method<&noTextureAtlas<ParticleBatchNode>>))                                                                 \
    F("getBlendFunc", js_cocos2dx_ParticleBatchNode_getBlendFunc, (Method<&ParticleBatchNode::getBlendFunc>))       \
    F("insertChild", js_cocos2dx_ParticleBatchNode_insertChild, (Method<&ParticleBatchNode::insertChild>))          \
    F("removeChildAtIndex", js_cocos2dx_ParticleBatchNode_removeChildAtIndex,                                       \
      (Method<&ParticleBatchNode::removeChildAtIndex>))                                                             \
    F("ctor", js_cocos2dx_ParticleBatchNode_ctor,                                                                   \
      (CtorMethod<ParticleBatchNode, js_cocos2dx_ParticleBatchNode_rootName>))

// Default arguments belong to a function's declaration, not to its type, so they are lost once its
// address is taken. That is why the capacity is given again beside each pointer. Both factories
// use the same constant, so a node made from a file and one made from a texture start from the
// same default.
#define JSB_PARTICLEBATCHNODE_STATICS(F)                                                                            \
    F("create", js_cocos2dx_ParticleBatchNode_create, (Static<&ParticleBatchNode::create, defaultCapacity>))        \
    F("createWithTexture", js_cocos2dx_ParticleBatchNode_createWithTexture,                                         \
      (Static<&ParticleBatchNode::createWithTexture, defaultCapacity>))

// The class definition refers to js_cocos2dx_ParticleBatchNode_constructor, so this line has to
// stay ahead of it. Functions without a row here are left to the parent,
// js_cocos2dx_Node_prototype; removeAllChildrenWithCleanup has its own row and so calls this
// class's version.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, ParticleBatchNode, ParticleBatchNode)
JSB_DEFINE_CLASS(js_cocos2dx, ParticleBatchNode, "ParticleBatchNode", ParticleBatchNode,
                 "cocos2d::ParticleBatchNode", js_cocos2dx_Node_prototype, js_cocos2dx_ParticleBatchNode_constructor,
                 JSB_PARTICLEBATCHNODE_FUNCTIONS, JSB_PARTICLEBATCHNODE_STATICS)
