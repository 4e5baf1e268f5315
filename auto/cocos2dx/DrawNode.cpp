// "DrawNode": a node drawing dots, lines, shapes and curves in colours of
// their own. Its "drawPoly" comes from the hand-written unit.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/DrawNode.h"
#include "actions/ActionMotion.h"

namespace {

// Binds the drawing node, whose shape functions collect geometry that the engine renders later,
// until "clear" empties it. Several shapes have two engine forms under one name, and their rows
// list both signatures so that the wrapper can pick one from the script's arguments. The rest map
// one script name to one member. As a child of the "Node" prototype it can be placed and moved
// like other nodes, and the name declared here is what its "ctor" row passes on.
constexpr char js_cocos2dx_DrawNode_rootName[] = "cocos2d::DrawNode";

using cocos2d::Color4F;
using cocos2d::DrawNode;
using cocos2d::PointArray;
using cocos2d::Vec2;
using namespace jsb;

} // namespace

// Point storage (a Vec2 pointer) and spline points (a PointArray) take an
// object argument; no script class stands for either, so these rows never
// reach the engine.
#define JSB_DRAWNODE_FUNCTIONS(F)                                                                                  \
    F("drawLine", js_cocos2dx_DrawNode_drawLine, (Method<&DrawNode::drawLine>))                                    \
    F("drawPoints", js_cocos2dx_DrawNode_drawPoints,                                                               \
      (Overloaded<Candidate<JSB_MEMBER(DrawNode, drawPoints, void(const Vec2*, unsigned int, float, const Color4F&))>, \
                  Candidate<JSB_MEMBER(DrawNode, drawPoints, void(const Vec2*, unsigned int, const Color4F&))>>))   \
    F("drawRect", js_cocos2dx_DrawNode_drawRect,                                                                   \
      (Overloaded<Candidate<JSB_MEMBER(DrawNode, drawRect,                                                         \
                                       void(const Vec2&, const Vec2&, const Vec2&, const Vec2&, const Color4F&))>, \
                  Candidate<JSB_MEMBER(DrawNode, drawRect, void(const Vec2&, const Vec2&, const Color4F&))>>))     \
    F("drawSolidCircle", js_cocos2dx_DrawNode_drawSolidCircle,                                                     \
      (Overloaded<Candidate<JSB_MEMBER(DrawNode, drawSolidCircle,                                                  \
                                       void(const Vec2&, float, float, unsigned int, const Color4F&))>,            \
                  Candidate<JSB_MEMBER(DrawNode, drawSolidCircle,                                                  \
                                       void(const Vec2&, float, float, unsigned int, float, float,                 \
                                            const Color4F&))>>))                                                   \
    F("onDrawGLPoint", js_cocos2dx_DrawNode_onDrawGLPoint, (Method<&DrawNode::onDrawGLPoint>))                     \
    F("drawDot", js_cocos2dx_DrawNode_drawDot, (Method<&DrawNode::drawDot>))                                       \
    F("drawCatmullRom", js_cocos2dx_DrawNode_drawCatmullRom, (Method<&DrawNode::drawCatmullRom>))                  \
    F("drawSegment", js_cocos2dx_DrawNode_drawSegment, (Method<&DrawNode::drawSegment>))                           \
    F("getBlendFunc", js_cocos2dx_DrawNode_getBlendFunc, (Method<&DrawNode::getBlendFunc>))                        \
    F("onDraw", js_cocos2dx_DrawNode_onDraw, (Method<&DrawNode::onDraw>))                                          \
    F("drawCircle", js_cocos2dx_DrawNode_drawCircle,                                                               \
      (Overloaded<Candidate<JSB_MEMBER(DrawNode, drawCircle,                                                       \
                                       void(const Vec2&, float, float, unsigned int, bool, const Color4F&))>,      \
                  Candidate<JSB_MEMBER(DrawNode, drawCircle,                                                       \
                                       void(const Vec2&, float, float, unsigned int, bool, float, float,           \
                                            const Color4F&))>>))                                                   \
    F("drawQuadBezier", js_cocos2dx_DrawNode_drawQuadBezier, (Method<&DrawNode::drawQuadBezier>))                  \
    F("onDrawGLLine", js_cocos2dx_DrawNode_onDrawGLLine, (Method<&DrawNode::onDrawGLLine>))                        \
    F("drawSolidPoly", js_cocos2dx_DrawNode_drawSolidPoly, (Method<&DrawNode::drawSolidPoly>))                     \
    F("drawTriangle", js_cocos2dx_DrawNode_drawTriangle, (Method<&DrawNode::drawTriangle>))                        \
    F("setBlendFunc", js_cocos2dx_DrawNode_setBlendFunc, (Method<&DrawNode::setBlendFunc>))                        \
    F("clear", js_cocos2dx_DrawNode_clear, (Method<&DrawNode::clear>))                                             \
    F("drawCardinalSpline", js_cocos2dx_DrawNode_drawCardinalSpline, (Method<&DrawNode::drawCardinalSpline>))      \
    F("drawSolidRect", js_cocos2dx_DrawNode_drawSolidRect, (Method<&DrawNode::drawSolidRect>))                     \
    F("drawPoly", js_cocos2dx_DrawNode_drawPoly, (Method<&DrawNode::drawPoly>))                                    \
    F("drawPoint", js_cocos2dx_DrawNode_drawPoint, (Method<&DrawNode::drawPoint>))                                 \
    F("drawCubicBezier", js_cocos2dx_DrawNode_drawCubicBezier, (Method<&DrawNode::drawCubicBezier>))               \
    F("ctor", js_cocos2dx_DrawNode_ctor, (CtorMethod<DrawNode, js_cocos2dx_DrawNode_rootName>))

// "create" takes no part in overload choice, so the plain static wrapper is enough. Scripts can
// also build a drawing node through the constructor or through "ctor", which serves classes that
// extend this one in script.
#define JSB_DRAWNODE_STATICS(F)                                                                                    \
    F("create", js_cocos2dx_DrawNode_create, (Static<&DrawNode::create>))

// The overloaded rows expanded below can be told apart by argument count alone. "drawRect" takes
// five arguments for four corners and a colour, or three for two corners and a colour.
// "drawCircle" takes six, or eight when the two scale factors are given before the colour;
// "drawSolidCircle" takes five or seven in the same way, and "drawPoints" four with a point size
// or three without. A new form with a count already in use would have to differ in argument types.
// Commas inside a signature do no harm to the macros, as the parameter list's own parentheses
// enclose them.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, DrawNode, DrawNode)
JSB_DEFINE_CLASS(js_cocos2dx, DrawNode, "DrawNode", DrawNode, "cocos2d::DrawNode", js_cocos2dx_Node_prototype,
                 js_cocos2dx_DrawNode_constructor, JSB_DRAWNODE_FUNCTIONS, JSB_DRAWNODE_STATICS)
