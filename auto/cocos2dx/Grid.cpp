// The grids ("GridBase", "Grid3D", "TiledGrid3D") and "NodeGrid", the node
// that draws through one. "NodeGrid" gets "setGrid" from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"
#include "auto/cocos2dx/GridClasses.h"

#include "2d/Grid.h"
#include "2d/NodeGrid.h"
#include "renderer/Texture2D.h"

namespace {

// Named arrays rather than literals, because the "ctor" rows pass them as template arguments and
// C++ does not accept a string literal there. The same text appears again in the class's
// JSB_DEFINE_CLASS line, so a rename has to touch both.
constexpr char js_cocos2dx_GridBase_rootName[] = "cocos2d::GridBase";
constexpr char js_cocos2dx_Grid3D_rootName[] = "cocos2d::Grid3D";
constexpr char js_cocos2dx_TiledGrid3D_rootName[] = "cocos2d::TiledGrid3D";
constexpr char js_cocos2dx_NodeGrid_rootName[] = "cocos2d::NodeGrid";

using cocos2d::Grid3D;
using cocos2d::GridBase;
using cocos2d::Node;
using cocos2d::NodeGrid;
using cocos2d::Size;
using cocos2d::Texture2D;
using cocos2d::TiledGrid3D;
using namespace jsb;

} // namespace

// The two forms of a grid's "create": a size, then a size, a texture and a flag.
#define JSB_GRID_CREATE(Class)                                                                                      \
    (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Class, create, Class*(const Size&))>,                             \
                      Candidate<JSB_STATIC_MEMBER(Class, create, Class*(const Size&, Texture2D*, bool))>>)

// The other two grids repeat none of these rows except "ctor": they reach them through the
// prototype chain. Virtual members such as blit, reuse and calculateVertexPoints then run the
// version of the object's real class. "initWithSize" is overloaded, so each candidate spells out
// its signature: a call with a size alone fits the first, one with a size, a texture and a flag
// fits the second, and a call with two arguments fits neither count.
#define JSB_GRID_BASE_FUNCTIONS(F)                                                                                  \
    F("setGridSize", js_cocos2dx_GridBase_setGridSize, (Method<&GridBase::setGridSize>))                           \
    F("afterBlit", js_cocos2dx_GridBase_afterBlit, (Method<&GridBase::afterBlit>))                                 \
    F("afterDraw", js_cocos2dx_GridBase_afterDraw, (Method<&GridBase::afterDraw>))                                 \
    F("beforeDraw", js_cocos2dx_GridBase_beforeDraw, (Method<&GridBase::beforeDraw>))                              \
    F("calculateVertexPoints", js_cocos2dx_GridBase_calculateVertexPoints, (Method<&GridBase::calculateVertexPoints>)) \
    F("isTextureFlipped", js_cocos2dx_GridBase_isTextureFlipped, (Method<&GridBase::isTextureFlipped>))            \
    F("getGridSize", js_cocos2dx_GridBase_getGridSize, (Method<&GridBase::getGridSize>))                           \
    F("getStep", js_cocos2dx_GridBase_getStep, (Method<&GridBase::getStep>))                                       \
    F("set2DProjection", js_cocos2dx_GridBase_set2DProjection, (Method<&GridBase::set2DProjection>))               \
    F("setStep", js_cocos2dx_GridBase_setStep, (Method<&GridBase::setStep>))                                       \
    F("setTextureFlipped", js_cocos2dx_GridBase_setTextureFlipped, (Method<&GridBase::setTextureFlipped>))         \
    F("blit", js_cocos2dx_GridBase_blit, (Method<&GridBase::blit>))                                                \
    F("setActive", js_cocos2dx_GridBase_setActive, (Method<&GridBase::setActive>))                                 \
    F("getReuseGrid", js_cocos2dx_GridBase_getReuseGrid, (Method<&GridBase::getReuseGrid>))                        \
    F("initWithSize", js_cocos2dx_GridBase_initWithSize,                                                            \
      (Overloaded<Candidate<JSB_MEMBER(GridBase, initWithSize, bool(const Size&))>,                                 \
                  Candidate<JSB_MEMBER(GridBase, initWithSize, bool(const Size&, Texture2D*, bool))>>))            \
    F("beforeBlit", js_cocos2dx_GridBase_beforeBlit, (Method<&GridBase::beforeBlit>))                              \
    F("setReuseGrid", js_cocos2dx_GridBase_setReuseGrid, (Method<&GridBase::setReuseGrid>))                        \
    F("isActive", js_cocos2dx_GridBase_isActive, (Method<&GridBase::isActive>))                                    \
    F("reuse", js_cocos2dx_GridBase_reuse, (Method<&GridBase::reuse>))                                             \
    F("ctor", js_cocos2dx_GridBase_ctor, (CtorMethod<GridBase, js_cocos2dx_GridBase_rootName>))
// The shared macro brings its own parentheses, so the row passes it bare. With GridBase put in,
// its candidates return GridBase* from one argument or from three. The return type is part of the
// signature and has to match the native declaration.
#define JSB_GRID_BASE_STATICS(F) F("create", js_cocos2dx_GridBase_create, JSB_GRID_CREATE(GridBase))

// Holds what Grid3D adds to its parent. "ctor" is repeated because its template argument fixes the
// native class to be made: the inherited row would make a GridBase for a script subclass of
// Grid3D. The row here shadows it, being found first on the chain.
#define JSB_GRID3D_FUNCTIONS(F)                                                                                     \
    F("getNeedDepthTestForBlit", js_cocos2dx_Grid3D_getNeedDepthTestForBlit,                                        \
      (Method<&Grid3D::getNeedDepthTestForBlit>))                                                                   \
    F("setNeedDepthTestForBlit", js_cocos2dx_Grid3D_setNeedDepthTestForBlit,                                        \
      (Method<&Grid3D::setNeedDepthTestForBlit>))                                                                   \
    F("ctor", js_cocos2dx_Grid3D_ctor, (CtorMethod<Grid3D, js_cocos2dx_Grid3D_rootName>))
// A separate row for each grid, since "create" has to return the class it is called on: this one
// makes a Grid3D where the parent's would make a GridBase.
#define JSB_GRID3D_STATICS(F) F("create", js_cocos2dx_Grid3D_create, JSB_GRID_CREATE(Grid3D))

// Nothing but "ctor" is added, so other calls on a tiled grid go to the GridBase rows. The depth
// test pair is out of its reach, because TiledGrid3D hangs below GridBase and not below Grid3D.
#define JSB_TILED_GRID3D_FUNCTIONS(F)                                                                               \
    F("ctor", js_cocos2dx_TiledGrid3D_ctor, (CtorMethod<TiledGrid3D, js_cocos2dx_TiledGrid3D_rootName>))
// Takes the same two argument lists as the other grids, so a script can change the kind of grid by
// changing the class name alone.
#define JSB_TILED_GRID3D_STATICS(F) F("create", js_cocos2dx_TiledGrid3D_create, JSB_GRID_CREATE(TiledGrid3D))

// A script subclass whose inherited "ctor" tied a plain node reaches none of these.
#define JSB_NODE_GRID_FUNCTIONS(F)                                                                                  \
    F("setTarget", js_cocos2dx_NodeGrid_setTarget, (OwnClassOnly<NodeGrid, Method<&NodeGrid::setTarget>>))         \
    F("getGrid", js_cocos2dx_NodeGrid_getGrid,                                                                      \
      (OwnClassOnly<NodeGrid, Overloaded<Candidate<&NodeGrid::getGrid>>>))
// Writing out the signature NodeGrid*() picks the form without arguments, whatever other overloads
// the name has; a bare address would stop compiling as soon as there were two.
#define JSB_NODE_GRID_STATICS(F)                                                                                    \
    F("create", js_cocos2dx_NodeGrid_create, (Static<JSB_STATIC_MEMBER(NodeGrid, create, NodeGrid*())>))

// Each JSB_DEFINE_CONSTRUCTOR stands before the class that names its constructor. GridBase uses
// the guarded constructor instead, the one PageTurn3D also takes. Grid3D and TiledGrid3D name
// GridBase's prototype as parent, so GridBase has to be registered first; the class list sees to
// that. NodeGrid hangs below Node, since it is a node that holds a grid and not a grid itself, and
// it finds "ctor" on that chain because its own table has none.
JSB_DEFINE_CLASS(js_cocos2dx, GridBase, "GridBase", GridBase, "cocos2d::GridBase", jsb::noParent,
                 guardedConstructor<GridBase>, JSB_GRID_BASE_FUNCTIONS, JSB_GRID_BASE_STATICS)
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Grid3D, Grid3D)
JSB_DEFINE_CLASS(js_cocos2dx, Grid3D, "Grid3D", Grid3D, "cocos2d::Grid3D", js_cocos2dx_GridBase_prototype,
                 js_cocos2dx_Grid3D_constructor, JSB_GRID3D_FUNCTIONS, JSB_GRID3D_STATICS)
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, TiledGrid3D, TiledGrid3D)
JSB_DEFINE_CLASS(js_cocos2dx, TiledGrid3D, "TiledGrid3D", TiledGrid3D, "cocos2d::TiledGrid3D",
                 js_cocos2dx_GridBase_prototype, js_cocos2dx_TiledGrid3D_constructor, JSB_TILED_GRID3D_FUNCTIONS,
                 JSB_TILED_GRID3D_STATICS)
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, NodeGrid, NodeGrid)
JSB_DEFINE_CLASS(js_cocos2dx, NodeGrid, "NodeGrid", NodeGrid, "cocos2d::NodeGrid", js_cocos2dx_Node_prototype,
                 js_cocos2dx_NodeGrid_constructor, JSB_NODE_GRID_FUNCTIONS, JSB_NODE_GRID_STATICS)
