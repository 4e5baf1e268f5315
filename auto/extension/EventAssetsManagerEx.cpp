// "EventAssetsManager": what an assets manager reports.
#include "auto/extension/ExtensionClasses.h"

#include "extension/AssetsManagerEx.h"

using cocos2d::extension::AssetsManagerEx;
using cocos2d::extension::EventAssetsManagerEx;
using namespace jsb;

// Takes the native class name, with its Ex; the script name "EventAssetsManager" is given apart,
// in the class entry.
#define JSB_EXTENSION_ASSETS_EVENT_METHOD(member, F) JSB_EXTENSION_METHOD(EventAssetsManagerEx, member, F)

// Getters only: an event is filled when it is constructed and scripts just read it. getCURLECode
// and getCURLMCode keep libcurl's two families of result codes apart, the easy and the multi
// interface; getEventCode returns the EventCode passed to the constructor and tells which kind of
// event the other values belong to.
#define JSB_EXTENSION_ASSETS_EVENT_FUNCTIONS(F)             \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getAssetsManagerEx, F) \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getAssetId, F)        \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getCURLECode, F)      \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getMessage, F)        \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getCURLMCode, F)      \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getPercentByFile, F)  \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getEventCode, F)      \
    JSB_EXTENSION_ASSETS_EVENT_METHOD(getPercent, F)

// Constructed from an event name, a manager and an event code; every
// argument is converted before any failure is reported.
JSB_EXTENSION_ROOT_NAME(EventAssetsManagerEx)
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx_extension, EventAssetsManagerEx, EventAssetsManagerEx, std::string,
                                AssetsManagerEx*, EventAssetsManagerEx::EventCode)
JSB_EXTENSION_CLASS_WITH(EventAssetsManagerEx, "EventAssetsManager", js_cocos2dx_EventCustom_prototype,
                         js_cocos2dx_extension_EventAssetsManagerEx_constructor,
                         JSB_EXTENSION_ASSETS_EVENT_FUNCTIONS, JSB_NO_FUNCTIONS)
