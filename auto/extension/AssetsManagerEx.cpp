// "AssetsManager": keeps a game's files up to date with a remote server.
#include "auto/extension/ExtensionClasses.h"

#include "extension/AssetsManagerEx.h"

using cocos2d::extension::AssetsManagerEx;
using namespace jsb;

#define JSB_EXTENSION_ASSETS_METHOD(member, F) JSB_EXTENSION_METHOD(AssetsManagerEx, member, F)

#define JSB_EXTENSION_ASSETS_FUNCTIONS(F)            \
    JSB_EXTENSION_ASSETS_METHOD(getState, F)         \
    JSB_EXTENSION_ASSETS_METHOD(checkUpdate, F)      \
    JSB_EXTENSION_ASSETS_METHOD(getStoragePath, F)   \
    JSB_EXTENSION_ASSETS_METHOD(update, F)           \
    JSB_EXTENSION_ASSETS_METHOD(getLocalManifest, F) \
    JSB_EXTENSION_ASSETS_METHOD(getRemoteManifest, F) \
    JSB_EXTENSION_ASSETS_METHOD(downloadFailedAssets, F)

#define JSB_EXTENSION_ASSETS_STATICS(F) \
    F("create", js_cocos2dx_extension_AssetsManagerEx_create, (Static<&AssetsManagerEx::create>))

// Constructed from the manifest's location and the storage folder, with no
// test of the count: a missing argument is undefined and fails to convert.
JSB_EXTENSION_ROOT_NAME(AssetsManagerEx)
JSB_DEFINE_ARGUMENT_CONSTRUCTOR(js_cocos2dx_extension, AssetsManagerEx, AssetsManagerEx, std::string, std::string)
JSB_EXTENSION_CLASS_WITH(AssetsManagerEx, "AssetsManager", jsb::noParent,
                         js_cocos2dx_extension_AssetsManagerEx_constructor, JSB_EXTENSION_ASSETS_FUNCTIONS,
                         JSB_EXTENSION_ASSETS_STATICS)
