// "Manifest": an assets manager's manifest, read only; scripts cannot
// construct one.
#include "auto/extension/ExtensionClasses.h"

#include "extension/Manifest.h"

using cocos2d::extension::Manifest;
using namespace jsb;

// Pins the class, so each row below needs just the member's name and the receiver F. The pasted
// member must not be overloaded, since its address is taken as a template argument.
#define JSB_EXTENSION_MANIFEST_METHOD(member, F) JSB_EXTENSION_METHOD(Manifest, member, F)

// No "ctor" row stands here: such a row names js_cocos2dx_extension_Manifest_rootName, which
// JSB_EXTENSION_CLASS_WITH, used below, does not define by itself.
#define JSB_EXTENSION_MANIFEST_FUNCTIONS(F)           \
    JSB_EXTENSION_MANIFEST_METHOD(getManifestFileUrl, F) \
    JSB_EXTENSION_MANIFEST_METHOD(isVersionLoaded, F) \
    JSB_EXTENSION_MANIFEST_METHOD(isLoaded, F)        \
    JSB_EXTENSION_MANIFEST_METHOD(getPackageUrl, F)   \
    JSB_EXTENSION_MANIFEST_METHOD(getVersion, F)      \
    JSB_EXTENSION_MANIFEST_METHOD(getVersionFileUrl, F) \
    JSB_EXTENSION_MANIFEST_METHOD(getSearchPaths, F)

// The longer macro is used because JSB_EXTENSION_CLASS would also define a default constructor for
// the class. Here `new` reaches the unit's refusing constructor instead.
JSB_EXTENSION_CLASS_WITH(Manifest, "Manifest", jsb::noParent, js_cocos2dx_extension_refusingConstructor,
                         JSB_EXTENSION_MANIFEST_FUNCTIONS, JSB_NO_FUNCTIONS)
