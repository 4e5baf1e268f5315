// "Node": the root of the scene graph. The tree, identity, order and geometry
// functions of its prototype, its constructor, "ctor" and "create".
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Component.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "physics/PhysicsBody.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

namespace {

// The name is a template argument of CtorMethod in the "ctor" entry. The using-declaration for
// "yes" below serves four entries: "setCameraMask", "removeChild", "removeChildByName" and
// "removeChildByTag". Their last C++ parameter is a bool with a default of true, but a pointer to
// member carries no default arguments, so the default has to be given again in the binding. With
// it, removeChild(child) from script means the same as removeChild(child, true) and also cleans
// the child up. Without it, the short call would lack an argument.
constexpr char js_cocos2dx_Node_rootName[] = "cocos2d::Node";

using cocos2d::Node;
using namespace jsb;
using defaults::yes;

// A component's name given as a string or a number (converted to its text).
struct ComponentName {
    // The converted text is owned here, so it stays valid for the whole native call and does not
    // depend on the script string's lifetime. Wrapping it in a type of its own, in place of a
    // plain std::string, lets the Argument specialization below apply to component names alone;
    // other functions with string parameters, such as "setName", keep the general conversion.
    std::string text;
};

// This free function stands in for a member: the node comes first, where a member would have its
// implicit object, so Candidate can take its address beside a real member pointer. Because
// name.text is a std::string, the call picks the overload of removeComponent that looks a
// component up by name, not the one taking a Component pointer. The bool result is passed back
// unchanged, so both script forms of "removeComponent" report in the same way whether something
// was removed.
bool removeComponentNamed(Node* node, const ComponentName& name) { return node->removeComponent(name.text); }

} // namespace

// This tells the binding templates how to turn a script value into a ComponentName: Stored is the
// type of the temporary, convert fills it and pass hands it to the function. It stands outside the
// unnamed namespace because a specialization must be declared in a namespace that encloses jsb,
// and ComponentName is still visible here. It must also come before the class definition at the
// end of the file, where the table is expanded; specializing a template after it has been
// implicitly instantiated for the same type is ill-formed.
template <>
struct jsb::Argument<ComponentName> {
    using Stored = ComponentName;
    // The type test comes before the conversion because script values of nearly every kind can be
    // turned into text. An object, a boolean, null or undefined is refused here, so the outcome
    // for them does not depend on what jsval_to_string accepts. For example, "body" gives the text
    // "body" and the number 7 gives "7", while true returns Failed and out is left untouched. A
    // string or number can still fail if jsval_to_string reports false, which fromBool turns into
    // a Converted value. The context is needed because making a string from a number may allocate.
    static Converted convert(const CallContext& call, JS::HandleValue value, ComponentName& out) {
        if (!value.isString() && !value.isNumber()) return Converted::Failed;
        return fromBool(jsval_to_string(call.cx, value, &out.text));
    }
    // The stored value is returned by reference, which matches the parameter of
    // removeComponentNamed and avoids copying the string. The reference is good for as long as the
    // stored object, so the caller has to keep that object alive until the native call has
    // returned.
    static const ComponentName& pass(const ComponentName& stored) { return stored; }
};

// Script names can differ from C++ ones: "getNodeToWorldTransform" calls
// getNodeToWorldAffineTransform, and the name ending in "3D" calls the Mat4 version. Method needs
// a name with one meaning, so overloaded members spell out their signature, even with one
// candidate, as in "getParent". For "addChild", count separates the first forms; with three
// arguments the int tag is listed before the string name, so addChild(n, 2, 7) means tag 7. The
// callback getters use noScriptForm instead of the C++ getter. A backslash must end each line but
// the last, so a line comment inside the list would swallow the entries after it.
#define JSB_NODE_FUNCTIONS(F)                                                                                       \
    F("addChild", js_cocos2dx_Node_addChild,                                                                        \
      (Overloaded<Candidate<JSB_MEMBER(Node, addChild, void(Node*))>,                                               \
                  Candidate<JSB_MEMBER(Node, addChild, void(Node*, int))>,                                          \
                  Candidate<JSB_MEMBER(Node, addChild, void(Node*, int, int))>,                                     \
                  Candidate<JSB_MEMBER(Node, addChild, void(Node*, int, const std::string&))>>))                    \
    F("removeComponent", js_cocos2dx_Node_removeComponent,                                                          \
      (Overloaded<Candidate<JSB_MEMBER(Node, removeComponent, bool(cocos2d::Component*))>,                          \
                  Candidate<&removeComponentNamed>>))                                                               \
    F("setPhysicsBody", js_cocos2dx_Node_setPhysicsBody, (Method<&Node::setPhysicsBody>))                           \
    F("getShaderProgram", js_cocos2dx_Node_getGLProgram, (Method<&Node::getGLProgram>))                             \
    F("updateTransformFromPhysics", js_cocos2dx_Node_updateTransformFromPhysics,                                    \
      (Method<&Node::updateTransformFromPhysics>))                                                                  \
    F("getDescription", js_cocos2dx_Node_getDescription, (Method<&Node::getDescription>))                           \
    F("setOpacityModifyRGB", js_cocos2dx_Node_setOpacityModifyRGB, (Method<&Node::setOpacityModifyRGB>))            \
    F("setCascadeOpacityEnabled", js_cocos2dx_Node_setCascadeOpacityEnabled,                                        \
      (Method<&Node::setCascadeOpacityEnabled>))                                                                    \
    F("getChildren", js_cocos2dx_Node_getChildren,                                                                  \
      (Overloaded<Candidate<JSB_MEMBER(Node, getChildren, cocos2d::Vector<Node*>&())>>))                            \
    F("setOnExitCallback", js_cocos2dx_Node_setOnExitCallback, (Method<&Node::setOnExitCallback>))                  \
    F("isIgnoreAnchorPointForPosition", js_cocos2dx_Node_isIgnoreAnchorPointForPosition,                            \
      (Method<&Node::isIgnoreAnchorPointForPosition>))                                                              \
    F("getChildByName", js_cocos2dx_Node_getChildByName, (Method<&Node::getChildByName>))                           \
    F("updateDisplayedOpacity", js_cocos2dx_Node_updateDisplayedOpacity, (Method<&Node::updateDisplayedOpacity>))   \
    F("init", js_cocos2dx_Node_init, (Method<&Node::init>))                                                         \
    F("getCameraMask", js_cocos2dx_Node_getCameraMask, (Method<&Node::getCameraMask>))                              \
    F("setRotation", js_cocos2dx_Node_setRotation, (Method<&Node::setRotation>))                                    \
    F("setScaleZ", js_cocos2dx_Node_setScaleZ, (Method<&Node::setScaleZ>))                                          \
    F("setScaleY", js_cocos2dx_Node_setScaleY, (Method<&Node::setScaleY>))                                          \
    F("setScaleX", js_cocos2dx_Node_setScaleX, (Method<&Node::setScaleX>))                                          \
    F("getColor", js_cocos2dx_Node_getColor, (Method<&Node::getColor>))                                             \
    F("setonEnterTransitionDidFinishCallback", js_cocos2dx_Node_setonEnterTransitionDidFinishCallback,              \
      (Method<&Node::setonEnterTransitionDidFinishCallback>))                                                       \
    F("removeFromPhysicsWorld", js_cocos2dx_Node_removeFromPhysicsWorld, (Method<&Node::removeFromPhysicsWorld>))   \
    F("removeAllComponents", js_cocos2dx_Node_removeAllComponents, (Method<&Node::removeAllComponents>))            \
    F("getOpacity", js_cocos2dx_Node_getOpacity, (Method<&Node::getOpacity>))                                       \
    F("setCameraMask", js_cocos2dx_Node_setCameraMask, (Method<&Node::setCameraMask, yes>))                         \
    F("getTag", js_cocos2dx_Node_getTag, (Method<&Node::getTag>))                                                   \
    F("getonEnterTransitionDidFinishCallback", js_cocos2dx_Node_getonEnterTransitionDidFinishCallback,              \
      (Method<&noScriptForm<Node>>))                                                                                \
    F("isOpacityModifyRGB", js_cocos2dx_Node_isOpacityModifyRGB, (Method<&Node::isOpacityModifyRGB>))               \
    F("getNodeToWorldTransform", js_cocos2dx_Node_getNodeToWorldAffineTransform,                                    \
      (Method<&Node::getNodeToWorldAffineTransform>))                                                               \
    F("getPosition3D", js_cocos2dx_Node_getPosition3D, (Method<&Node::getPosition3D>))                              \
    F("removeChild", js_cocos2dx_Node_removeChild, (Method<&Node::removeChild, yes>))                               \
    F("getScene", js_cocos2dx_Node_getScene, (Method<&Node::getScene>))                                             \
    F("getEventDispatcher", js_cocos2dx_Node_getEventDispatcher, (Method<&Node::getEventDispatcher>))               \
    F("setSkewX", js_cocos2dx_Node_setSkewX, (Method<&Node::setSkewX>))                                             \
    F("setGLProgramState", js_cocos2dx_Node_setGLProgramState, (Method<&Node::setGLProgramState>))                  \
    F("setOnEnterCallback", js_cocos2dx_Node_setOnEnterCallback, (Method<&Node::setOnEnterCallback>))               \
    F("setNormalizedPosition", js_cocos2dx_Node_setNormalizedPosition, (Method<&Node::setNormalizedPosition>))      \
    F("setonExitTransitionDidStartCallback", js_cocos2dx_Node_setonExitTransitionDidStartCallback,                  \
      (Method<&Node::setonExitTransitionDidStartCallback>))                                                         \
    F("convertTouchToNodeSpace", js_cocos2dx_Node_convertTouchToNodeSpace,                                          \
      (Method<&Node::convertTouchToNodeSpace>))                                                                     \
    F("removeAllChildren", js_cocos2dx_Node_removeAllChildrenWithCleanup,                                           \
      (Overloaded<Candidate<&Node::removeAllChildren>, Candidate<&Node::removeAllChildrenWithCleanup>>))            \
    F("getRotationX", js_cocos2dx_Node_getRotationSkewX, (Method<&Node::getRotationSkewX>))                         \
    F("getRotationY", js_cocos2dx_Node_getRotationSkewY, (Method<&Node::getRotationSkewY>))                         \
    F("getNodeToWorldTransform3D", js_cocos2dx_Node_getNodeToWorldTransform,                                        \
      (Method<&Node::getNodeToWorldTransform>))                                                                     \
    F("isCascadeOpacityEnabled", js_cocos2dx_Node_isCascadeOpacityEnabled, (Method<&Node::isCascadeOpacityEnabled>)) \
    F("setParent", js_cocos2dx_Node_setParent, (Method<&Node::setParent>))                                          \
    F("getName", js_cocos2dx_Node_getName, (Method<&Node::getName>))                                                \
    F("getRotation3D", js_cocos2dx_Node_getRotation3D, (Method<&Node::getRotation3D>))                              \
    F("getNodeToParentTransform", js_cocos2dx_Node_getNodeToParentAffineTransform,                                  \
      (Method<&Node::getNodeToParentAffineTransform>))                                                              \
    F("convertTouchToNodeSpaceAR", js_cocos2dx_Node_convertTouchToNodeSpaceAR,                                      \
      (Method<&Node::convertTouchToNodeSpaceAR>))                                                                   \
    F("getOnEnterCallback", js_cocos2dx_Node_getOnEnterCallback, (Method<&noScriptForm<Node>>))                     \
    F("getPhysicsBody", js_cocos2dx_Node_getPhysicsBody, (Method<&Node::getPhysicsBody>))                           \
    F("stopActionByTag", js_cocos2dx_Node_stopActionByTag, (Method<&Node::stopActionByTag>))                        \
    F("reorderChild", js_cocos2dx_Node_reorderChild, (Method<&Node::reorderChild>))                                 \
    F("ignoreAnchorPointForPosition", js_cocos2dx_Node_ignoreAnchorPointForPosition,                                \
      (Method<&Node::ignoreAnchorPointForPosition>))                                                                \
    F("setSkewY", js_cocos2dx_Node_setSkewY, (Method<&Node::setSkewY>))                                             \
    F("setRotation3D", js_cocos2dx_Node_setRotation3D, (Method<&Node::setRotation3D>))                              \
    F("setPositionX", js_cocos2dx_Node_setPositionX, (Method<&Node::setPositionX>))                                 \
    F("setNodeToParentTransform", js_cocos2dx_Node_setNodeToParentTransform,                                        \
      (Method<&Node::setNodeToParentTransform>))                                                                    \
    F("getAnchorPoint", js_cocos2dx_Node_getAnchorPoint, (Method<&Node::getAnchorPoint>))                           \
    F("getNumberOfRunningActions", js_cocos2dx_Node_getNumberOfRunningActions,                                      \
      (Method<&Node::getNumberOfRunningActions>))                                                                   \
    F("updateTransform", js_cocos2dx_Node_updateTransform, (Method<&Node::updateTransform>))                        \
    F("isVisible", js_cocos2dx_Node_isVisible, (Method<&Node::isVisible>))                                          \
    F("getChildrenCount", js_cocos2dx_Node_getChildrenCount, (Method<&Node::getChildrenCount>))                     \
    F("getNodeToParentTransform3D", js_cocos2dx_Node_getNodeToParentTransform,                                      \
      (Method<&Node::getNodeToParentTransform>))                                                                    \
    F("convertToNodeSpaceAR", js_cocos2dx_Node_convertToNodeSpaceAR, (Method<&Node::convertToNodeSpaceAR>))         \
    F("addComponent", js_cocos2dx_Node_addComponent, (Method<&Node::addComponent>))                                 \
    F("runAction", js_cocos2dx_Node_runAction, (Method<&Node::runAction>))                                          \
    F("visit", js_cocos2dx_Node_visit,                                                                              \
      (Overloaded<Candidate<JSB_MEMBER(Node, visit, void())>,                                                       \
                  Candidate<JSB_MEMBER(Node, visit, void(cocos2d::Renderer*, const cocos2d::Mat4&, uint32_t))>>))   \
    F("setShaderProgram", js_cocos2dx_Node_setGLProgram, (Method<&Node::setGLProgram>))                             \
    F("getRotation", js_cocos2dx_Node_getRotation, (Method<&Node::getRotation>))                                    \
    F("getAnchorPointInPoints", js_cocos2dx_Node_getAnchorPointInPoints, (Method<&Node::getAnchorPointInPoints>))   \
    F("getRotationQuat", js_cocos2dx_Node_getRotationQuat, (Method<&Node::getRotationQuat>))                        \
    F("removeChildByName", js_cocos2dx_Node_removeChildByName, (Method<&Node::removeChildByName, yes>))             \
    F("setVertexZ", js_cocos2dx_Node_setPositionZ, (Method<&Node::setPositionZ>))                                   \
    F("getGLProgramState", js_cocos2dx_Node_getGLProgramState, (Method<&Node::getGLProgramState>))                  \
    F("setScheduler", js_cocos2dx_Node_setScheduler, (Method<&Node::setScheduler>))                                 \
    F("stopAllActions", js_cocos2dx_Node_stopAllActions, (Method<&Node::stopAllActions>))                           \
    F("getSkewX", js_cocos2dx_Node_getSkewX, (Method<&Node::getSkewX>))                                             \
    F("getSkewY", js_cocos2dx_Node_getSkewY, (Method<&Node::getSkewY>))                                             \
    F("isScheduled", js_cocos2dx_Node_isScheduled, (Method<&Node::isScheduled>))                                    \
    F("getDisplayedColor", js_cocos2dx_Node_getDisplayedColor, (Method<&Node::getDisplayedColor>))                  \
    F("getActionByTag", js_cocos2dx_Node_getActionByTag, (Method<&Node::getActionByTag>))                           \
    F("setRotationX", js_cocos2dx_Node_setRotationSkewX, (Method<&Node::setRotationSkewX>))                         \
    F("setRotationY", js_cocos2dx_Node_setRotationSkewY, (Method<&Node::setRotationSkewY>))                         \
    F("setName", js_cocos2dx_Node_setName, (Method<&Node::setName>))                                                \
    F("updatePhysicsBodyTransform", js_cocos2dx_Node_updatePhysicsBodyTransform,                                    \
      (Method<&Node::updatePhysicsBodyTransform>))                                                                  \
    F("getDisplayedOpacity", js_cocos2dx_Node_getDisplayedOpacity, (Method<&Node::getDisplayedOpacity>))            \
    F("getLocalZOrder", js_cocos2dx_Node_getLocalZOrder, (Method<&Node::getLocalZOrder>))                           \
    F("getScheduler", js_cocos2dx_Node_getScheduler,                                                                \
      (Overloaded<Candidate<JSB_MEMBER(Node, getScheduler, cocos2d::Scheduler*())>>))                               \
    F("getOrderOfArrival", js_cocos2dx_Node_getOrderOfArrival, (Method<&Node::getOrderOfArrival>))                  \
    F("setActionManager", js_cocos2dx_Node_setActionManager, (Method<&Node::setActionManager>))                     \
    F("getPosition", js_cocos2dx_Node_getPosition,                                                                  \
      (Overloaded<Candidate<JSB_MEMBER(Node, getPosition, const cocos2d::Vec2&() const)>>))                         \
    F("isRunning", js_cocos2dx_Node_isRunning, (Method<&Node::isRunning>))                                          \
    F("getParent", js_cocos2dx_Node_getParent, (Overloaded<Candidate<JSB_MEMBER(Node, getParent, Node*())>>))       \
    F("getWorldToNodeTransform3D", js_cocos2dx_Node_getWorldToNodeTransform,                                        \
      (Method<&Node::getWorldToNodeTransform>))                                                                     \
    F("getPositionY", js_cocos2dx_Node_getPositionY, (Method<&Node::getPositionY>))                                 \
    F("getPositionX", js_cocos2dx_Node_getPositionX, (Method<&Node::getPositionX>))                                 \
    F("removeChildByTag", js_cocos2dx_Node_removeChildByTag, (Method<&Node::removeChildByTag, yes>))                \
    F("setPositionY", js_cocos2dx_Node_setPositionY, (Method<&Node::setPositionY>))                                 \
    F("updateDisplayedColor", js_cocos2dx_Node_updateDisplayedColor, (Method<&Node::updateDisplayedColor>))         \
    F("setVisible", js_cocos2dx_Node_setVisible, (Method<&Node::setVisible>))                                       \
    F("getParentToNodeTransform", js_cocos2dx_Node_getParentToNodeAffineTransform,                                  \
      (Method<&Node::getParentToNodeAffineTransform>))                                                              \
    F("getVertexZ", js_cocos2dx_Node_getPositionZ, (Method<&Node::getPositionZ>))                                   \
    F("setGlobalZOrder", js_cocos2dx_Node_setGlobalZOrder, (Method<&Node::setGlobalZOrder>))                        \
    F("setScale", js_cocos2dx_Node_setScale,                                                                        \
      (Overloaded<Candidate<JSB_MEMBER(Node, setScale, void(float, float))>,                                        \
                  Candidate<JSB_MEMBER(Node, setScale, void(float))>>))                                             \
    F("getOnExitCallback", js_cocos2dx_Node_getOnExitCallback, (Method<&noScriptForm<Node>>))                       \
    F("getChildByTag", js_cocos2dx_Node_getChildByTag, (Method<&Node::getChildByTag>))                              \
    F("setOrderOfArrival", js_cocos2dx_Node_setOrderOfArrival, (Method<&Node::setOrderOfArrival>))                  \
    F("getScaleZ", js_cocos2dx_Node_getScaleZ, (Method<&Node::getScaleZ>))                                          \
    F("getScaleY", js_cocos2dx_Node_getScaleY, (Method<&Node::getScaleY>))                                          \
    F("getScaleX", js_cocos2dx_Node_getScaleX, (Method<&Node::getScaleX>))                                          \
    F("setLocalZOrder", js_cocos2dx_Node_setLocalZOrder, (Method<&Node::setLocalZOrder>))                           \
    F("setCascadeColorEnabled", js_cocos2dx_Node_setCascadeColorEnabled, (Method<&Node::setCascadeColorEnabled>))   \
    F("setOpacity", js_cocos2dx_Node_setOpacity, (Method<&Node::setOpacity>))                                       \
    F("cleanup", js_cocos2dx_Node_cleanup, (Method<&Node::cleanup>))                                                \
    F("getComponent", js_cocos2dx_Node_getComponent, (Method<&Node::getComponent>))                                 \
    F("getContentSize", js_cocos2dx_Node_getContentSize, (Method<&Node::getContentSize>))                           \
    F("stopAllActionsByTag", js_cocos2dx_Node_stopAllActionsByTag, (Method<&Node::stopAllActionsByTag>))            \
    F("getBoundingBox", js_cocos2dx_Node_getBoundingBox, (Method<&Node::getBoundingBox>))                           \
    F("setEventDispatcher", js_cocos2dx_Node_setEventDispatcher, (Method<&Node::setEventDispatcher>))               \
    F("getGlobalZOrder", js_cocos2dx_Node_getGlobalZOrder, (Method<&Node::getGlobalZOrder>))                        \
    F("draw", js_cocos2dx_Node_draw,                                                                                \
      (Overloaded<Candidate<JSB_MEMBER(Node, draw, void())>,                                                        \
                  Candidate<JSB_MEMBER(Node, draw, void(cocos2d::Renderer*, const cocos2d::Mat4&, uint32_t))>>))    \
    F("setUserObject", js_cocos2dx_Node_setUserObject, (Method<&Node::setUserObject>))                              \
    F("enumerateChildren", js_cocos2dx_Node_enumerateChildren, (Method<&Node::enumerateChildren>))                  \
    F("getonExitTransitionDidStartCallback", js_cocos2dx_Node_getonExitTransitionDidStartCallback,                  \
      (Method<&noScriptForm<Node>>))                                                                                \
    F("removeFromParent", js_cocos2dx_Node_removeFromParentAndCleanup,                                              \
      (Overloaded<Candidate<&Node::removeFromParent>, Candidate<&Node::removeFromParentAndCleanup>>))               \
    F("setPosition3D", js_cocos2dx_Node_setPosition3D, (Method<&Node::setPosition3D>))                              \
    F("update", js_cocos2dx_Node_update, (Method<&Node::update>))                                                   \
    F("sortAllChildren", js_cocos2dx_Node_sortAllChildren, (Method<&Node::sortAllChildren>))                        \
    F("getWorldToNodeTransform", js_cocos2dx_Node_getWorldToNodeAffineTransform,                                    \
      (Method<&Node::getWorldToNodeAffineTransform>))                                                               \
    F("getScale", js_cocos2dx_Node_getScale, (Method<&Node::getScale>))                                             \
    F("getNormalizedPosition", js_cocos2dx_Node_getNormalizedPosition, (Method<&Node::getNormalizedPosition>))      \
    F("getParentToNodeTransform3D", js_cocos2dx_Node_getParentToNodeTransform,                                      \
      (Method<&Node::getParentToNodeTransform>))                                                                    \
    F("convertToNodeSpace", js_cocos2dx_Node_convertToNodeSpace, (Method<&Node::convertToNodeSpace>))               \
    F("setTag", js_cocos2dx_Node_setTag, (Method<&Node::setTag>))                                                   \
    F("isCascadeColorEnabled", js_cocos2dx_Node_isCascadeColorEnabled, (Method<&Node::isCascadeColorEnabled>))      \
    F("setRotationQuat", js_cocos2dx_Node_setRotationQuat, (Method<&Node::setRotationQuat>))                        \
    F("stopAction", js_cocos2dx_Node_stopAction, (Method<&Node::stopAction>))                                       \
    F("getActionManager", js_cocos2dx_Node_getActionManager,                                                        \
      (Overloaded<Candidate<JSB_MEMBER(Node, getActionManager, cocos2d::ActionManager*())>>))                       \
    F("ctor", js_cocos2dx_Node_ctor, (CtorMethod<Node, js_cocos2dx_Node_rootName>))

// Node::create is a static member without overloads, so its plain address is enough and no
// signature is needed. It allocates a node, runs init on it and returns it autoreleased, or null
// if init fails. This differs from "ctor" in the table above, which is given the class type and a
// root name and no member pointer. Being class-level, it is called as Node.create() and not on an
// existing node.
#define JSB_NODE_STATICS(F) F("create", js_cocos2dx_Node_create, (Static<&Node::create>))

// jsb::noParent marks the top of the prototype chain, where the other classes name a parent's
// prototype. The prototype made here is the one MotionStreak extends, so a change in the Node
// table also reaches derived classes that do not define the same name themselves. The constructor
// is defined first because the class definition takes it as an argument. The two tables are
// expanded at this point, not where they are written, so a wrong signature or an ambiguous member
// in an entry is reported against this definition, and the types they use must be declared by now.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, Node, Node)
JSB_DEFINE_CLASS(js_cocos2dx, Node, "Node", Node, "cocos2d::Node", jsb::noParent, js_cocos2dx_Node_constructor,
                 JSB_NODE_FUNCTIONS, JSB_NODE_STATICS)
