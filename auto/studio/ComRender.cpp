// "ComRender": the component that shows a node under its owner. Its script
// constructor, like "create", takes nothing or a node and a name.
#include "auto/studio/StudioClasses.h"

#include "2d/Node.h"
#include "studio/ComRender.h"

using cocostudio::ComRender;
using namespace jsb;

#define JSB_STUDIO_COMRENDER_FUNCTIONS(F)                                                                         \
    F("getNode", js_cocos2dx_studio_ComRender_getNode, (Method<&ComRender::getNode>))                             \
    F("setNode", js_cocos2dx_studio_ComRender_setNode, (Method<&ComRender::setNode>))
// Two arguments or none, the same choice that newComRender makes for the script constructor; a
// form added to one should be added to the other.
#define JSB_STUDIO_COMRENDER_STATICS(F)                                                                           \
    F("create", js_cocos2dx_studio_ComRender_create,                                                              \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(ComRender, create, ComRender*(cocos2d::Node*, const char*))>, \
                        Candidate<JSB_STATIC_MEMBER(ComRender, create, ComRender*())>>))

// Uses the general class macro because this class brings its own constructor, which the shorter
// studio macros have no argument for.
JSB_DEFINE_CLASS(js_cocos2dx_studio, ComRender, "ComRender", ComRender, "cocostudio::ComRender",
                 js_cocos2dx_Component_prototype, js_cocos2dx_studio_ComRender_constructor,
                 JSB_STUDIO_COMRENDER_FUNCTIONS, JSB_STUDIO_COMRENDER_STATICS)

namespace {

constexpr char comRenderRootName[] = "cocostudio::ComRender";

// The component of a constructor call: made with its default constructor
// for no arguments, with a node and a name for two; null after a report.
ComRender* newComRender(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
    if (args.length() == 0) return new (std::nothrow) ComRender();
    // A call with one argument, such as new ComRender(node), ends here with a report. The isObject
    // test also guards the toObject call below, which requires an object. The comma expression
    // reports first and then yields null.
    if (args.length() != 2 || !args[0].isObject()) return (reportNoSignature(cx, site), nullptr);
    ProxyRecord* record = jsb_find_proxy_by_object(&args[0].toObject());
    JS::RootedObject thisObject(cx);
    // Tells an object without a native behind it, such as a plain {}, from a native of the wrong
    // type, which gets the report for a wrong signature further down.
    if (!record || !record->native) return (reportMissingNative({cx, thisObjectOf(args, thisObject), site}), nullptr);
    cocos2d::Node* node = nativeOfValue<cocos2d::Node>(args[0]);
    std::string name;
    if (!node || !jsval_to_string(cx, args[1], &name)) return (reportNoSignature(cx, site), nullptr);
    // The pointer from c_str stays valid while the constructor runs, as name lives until this
    // function returns.
    return new (std::nothrow) ComRender(node, name.c_str());
}

} // namespace

bool js_cocos2dx_studio_ComRender_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
    static constexpr WrapperSite site{"js_cocos2dx_studio_ComRender_constructor", unitSourcePath, __LINE__};
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ComRender* native = newComRender(cx, args, site);
    if (!native) return false;
    // The new component starts with a reference count of 1, which passes to the pool here. If no
    // script object can be made below, the pool still releases the component.
    native->autorelease();
    // Rooted so that a garbage collection in the calls that follow can neither free nor miss the
    // object.
    JS::RootedObject object(cx, newScriptObjectFor(cx, typeNameOf<ComRender>()));
    args.rval().set(object ? JS::ObjectValue(*object) : JS::NullValue());
    // Tying comes last because it needs both the native and its script object; without an object
    // the script gets null and nothing is tied.
    if (object) tieNewNative(cx, native, native, object, comRenderRootName, args);
    return true;
}
