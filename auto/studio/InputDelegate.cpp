// "InputDelegate": the touch, keypad and accelerometer switches that engine
// components such as the controller carry besides their main class; scripts
// cannot make one, and its functions run on any object whose native has them.
#include "auto/studio/StudioClasses.h"

#include "studio/InputDelegate.h"

using cocostudio::InputDelegate;
using namespace jsb;

namespace jsb {

// A prototype function of the delegate interface: the native behind `this`
// is found as an engine object and reached as a delegate through its
// dynamic class (a controller holds the interface beside its component).
template <auto F>
struct DelegateMethod {
    using Sig = Signature<false, F>;
    static constexpr unsigned minArgs = Sig::minArgs;

    static bool call(JSContext* cx, unsigned argc, JS::Value* vp, const WrapperSite& site) {
        JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
        ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
        auto* delegate = record && record->ref ? dynamic_cast<InputDelegate*>(record->ref) : nullptr;
        if (!delegate) return reportInvalidThis(cx, site);
        const cocos2d::RefPtr<cocos2d::Ref> held(record->ref);
        if (!Sig::accepts(argc)) return reportCount(cx, site, argc, Sig::minArgs);
        return convertAndInvoke<Sig>(cx, args, delegate, site);
    }
};

} // namespace jsb

#define JSB_STUDIO_INPUTDELEGATE_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_InputDelegate_##member, (DelegateMethod<&InputDelegate::member>))

#define JSB_STUDIO_INPUTDELEGATE_FUNCTIONS(F)                                                                     \
    JSB_STUDIO_INPUTDELEGATE_METHOD(isAccelerometerEnabled, F)                                                    \
    JSB_STUDIO_INPUTDELEGATE_METHOD(setKeypadEnabled, F)                                                          \
    JSB_STUDIO_INPUTDELEGATE_METHOD(getTouchMode, F)                                                              \
    JSB_STUDIO_INPUTDELEGATE_METHOD(setAccelerometerEnabled, F)                                                   \
    JSB_STUDIO_INPUTDELEGATE_METHOD(isKeypadEnabled, F)                                                           \
    JSB_STUDIO_INPUTDELEGATE_METHOD(isTouchEnabled, F)                                                            \
    JSB_STUDIO_INPUTDELEGATE_METHOD(setTouchPriority, F)                                                          \
    JSB_STUDIO_INPUTDELEGATE_METHOD(getTouchPriority, F)                                                          \
    JSB_STUDIO_INPUTDELEGATE_METHOD(setTouchEnabled, F)                                                           \
    JSB_STUDIO_INPUTDELEGATE_METHOD(setTouchMode, F)

JSB_STUDIO_REFUSING_CLASS(InputDelegate, "InputDelegate", jsb::noParent, JSB_STUDIO_INPUTDELEGATE_FUNCTIONS,
                          JSB_NO_FUNCTIONS)
