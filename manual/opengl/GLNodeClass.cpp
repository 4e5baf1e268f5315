// "GLNode" in "cc": a node that its script object draws with "gl" calls in
// its method "draw", run at the node's place in the frame with the
// director's model-view matrix set to the node's transform.
#include "opengl/GLNodeClass.h"

#include "BindingReport.h"
#include "RootRegistry.h"
#include "ScriptProxies.h"
#include "ScriptingCore.h"
#include "auto/jsb_cocos2dx_auto.h"

#include "2d/GLNode.h"
#include "app/Director.h"
#include "FailedCalls.h"

#include <utility>
#include <vector>

using cocos2d::GLNode;

namespace {

constexpr unsigned glNodeFunctionAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Calls "draw" of the node's script object, when it has one, with the
// model-view matrix set to the transform; the stack is as it was after.
// An exception is reported and cleared: the next frame calls "draw" again.
void drawWithScript(GLNode* node, const cocos2d::Mat4& transform, uint32_t) {
    ScriptingCore* host = ScriptingCore::getInstance();
    JSContext* cx = host->getContext();
    if (!cx || !host->getGlobal()) return;
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    ProxyRecord* record = ensureScriptProxy<cocos2d::Node>(cx, node);
    if (!record || !record->object) return;
    JS::RootedObject object(cx, record->object);
    bool hasDraw = false;
    if (!JS_HasProperty(cx, object, "draw", &hasDraw) || !hasDraw) {
        reportOrClearPendingException(cx);
        return;
    }
    cocos2d::Director* director = cocos2d::Director::getInstance();
    constexpr auto modelView = cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
    std::vector<cocos2d::Mat4> saved = director->saveMatrixStack(modelView);
    director->pushMatrix(modelView);
    director->loadMatrix(modelView, transform);
    JS::RootedValue draw(cx);
    JS::RootedValue result(cx);
    if (!JS_GetProperty(cx, object, "draw", &draw) ||
        !JS_CallFunctionValue(cx, object, draw, JS::HandleValueArray::empty(), &result)) {
        reportOrClearPendingException(cx);
    }
    director->restoreMatrixStack(modelView, std::move(saved));
}

void finalizeGLNodeObject(JS::GCContext*, JSObject*) {}

const JSClassOps glNodeClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, finalizeGLNodeObject, nullptr, nullptr, nullptr};
const JSClass glNodeClass = {"GLNode", jsbProxiedClassFlags(2) | JSCLASS_FOREGROUND_FINALIZE, &glNodeClassOps};

// new cc.GLNode(): no arguments, no "_ctor".
bool js_cocos2dx_GLNode_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) {
        jsbRaiseError(cx, "wrong number of arguments: %u, was expecting %u", argc, 0u);
        return false;
    }
    ClassRecord* cls = findClassRecord(typeNameOf<GLNode>());
    JS::RootedObject object(cx, cls ? newObjectOfClass(cx, *cls) : nullptr);
    if (!object) return false;
    GLNode* node = GLNode::create();
    ProxyRecord* record = jsb_add_proxy_pair(node, object);
    addNamedObjectRoot(cx, &record->object, "cocos2d::GLNode");
    args.rval().setObject(*object);
    return true;
}

// "ctor": a new node for an object that a script made from the class.
bool js_cocos2dx_GLNode_ctor(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.thisv().isObject() || !jsb::acceptsNewNative(&args.thisv().toObject(), typeNameOf<GLNode>())) {
        jsbRaiseError(cx, "Invalid Native Object");
        return false;
    }
    JS::RootedObject object(cx, &args.thisv().toObject());
    // An object that stood for another node lets go of it first.
    jsb_drop_proxy_pair(nullptr, jsb_find_proxy_by_object(object));
    GLNode* node = GLNode::create();
    ProxyRecord* record = jsb_add_proxy_pair(node, object);
    addNamedObjectRoot(cx, &record->object, "GLNode");
    args.rval().setUndefined();
    return true;
}

bool js_cocos2dx_GLNode_create(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(nativeToScriptValue(cx, GLNode::create()));
    return true;
}

const JSFunctionSpec glNodeFunctions[] = {
    JS_FN("ctor", jsb::explained<js_cocos2dx_GLNode_ctor>, 0, glNodeFunctionAttributes),
    JS_FS_END,
};
const JSFunctionSpec glNodeStaticFunctions[] = {
    JS_FN("create", jsb::explained<js_cocos2dx_GLNode_create>, 0, glNodeFunctionAttributes),
    JS_FS_END,
};
const JSPropertySpec glNodeProperties[] = {JS_PS_END};

} // namespace

const JSClass* js_cocos2dx_GLNode_jsClass = &glNodeClass;
jsb::PrototypeSlot js_cocos2dx_GLNode_prototype;

void js_cocos2dx_GLNode_register(JSContext* cx, JS::HandleObject ns) {
    static const jsb::ClassDescriptor descriptor{&glNodeClass, js_cocos2dx_GLNode_constructor, glNodeProperties,
                                                 glNodeFunctions, glNodeStaticFunctions};
    jsb::registerClass(cx, ns, js_cocos2dx_Node_prototype, descriptor, typeNameOf<GLNode>(),
                       js_cocos2dx_GLNode_prototype);
    GLNode::setPainter(drawWithScript);
}
