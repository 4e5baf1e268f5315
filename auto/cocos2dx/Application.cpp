// "Application": the running application (its delegate takes this class):
// platform, language and opening a web address.
#include "auto/cocos2dx/CoreUnit.h"

#include "app/Application.h"

namespace {

using cocos2d::Application;
using namespace jsb;

} // namespace

namespace jsb {

// The application is no reference-counted object: `this` must be an object
// of the class "Application" tied to a native.
template <>
Application* thisNative<Application>(JSContext* cx, const JS::CallArgs& args, const WrapperSite& site) {
    ProxyRecord* record = args.thisv().isObject() ? jsb_find_proxy_by_object(&args.thisv().toObject()) : nullptr;
    if (!record || !record->native) {
        reportInvalidThis(cx, site);
        return nullptr;
    }
    ClassRecord* cls = findClassRecord(typeNameOf<Application>());
    if (!cls || JS::GetClass(&args.thisv().toObject()) != cls->jsClass) {
        reportBadArguments(cx, site);
        return nullptr;
    }
    return static_cast<Application*>(record->native);
}

} // namespace jsb

#define JSB_APPLICATION_FUNCTIONS(F)                                                                                \
    F("getTargetPlatform", js_cocos2dx_Application_getTargetPlatform, (Method<&Application::getTargetPlatform>))   \
    F("getCurrentLanguage", js_cocos2dx_Application_getCurrentLanguage, (Method<&Application::getCurrentLanguage>)) \
    F("openURL", js_cocos2dx_Application_openURL, (Method<&Application::openURL>))

#define JSB_APPLICATION_STATICS(F)                                                                                  \
    F("getInstance", js_cocos2dx_Application_getInstance, (Static<&Application::getInstance>))

JSB_DEFINE_CLASS(js_cocos2dx, Application, "Application", Application, "cocos2d::Application", jsb::noParent,
                 refusingConstructor, JSB_APPLICATION_FUNCTIONS, JSB_APPLICATION_STATICS)
