// "EventListenerAssetsManager": hears one assets manager's events.
#include "auto/extension/ExtensionClasses.h"

#include "extension/AssetsManagerEx.h"

using cocos2d::extension::EventListenerAssetsManagerEx;
using namespace jsb;

// init is what ties the listener to its manager and callback, and an object made with new needs
// it, as the constructor takes no arguments.
#define JSB_EXTENSION_ASSETS_LISTENER_FUNCTIONS(F) JSB_EXTENSION_METHOD(EventListenerAssetsManagerEx, init, F)

// Does both steps, construction and init, in one call.
#define JSB_EXTENSION_ASSETS_LISTENER_STATICS(F)                               \
    F("create", js_cocos2dx_extension_EventListenerAssetsManagerEx_create,     \
      (Static<&EventListenerAssetsManagerEx::create>))

// The constructor comes before the class entry because that entry uses its name.
JSB_EXTENSION_ROOT_NAME(EventListenerAssetsManagerEx)
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx_extension, EventListenerAssetsManagerEx, EventListenerAssetsManagerEx)
JSB_EXTENSION_CLASS_WITH(EventListenerAssetsManagerEx, "EventListenerAssetsManager",
                         js_cocos2dx_EventListenerCustom_prototype,
                         js_cocos2dx_extension_EventListenerAssetsManagerEx_constructor,
                         JSB_EXTENSION_ASSETS_LISTENER_FUNCTIONS, JSB_EXTENSION_ASSETS_LISTENER_STATICS)
