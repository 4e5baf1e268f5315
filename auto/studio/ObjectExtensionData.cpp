// "ObjectExtensionData": the action tag and custom text the editor gives a node.
#include "auto/studio/StudioClasses.h"

#include "studio/ObjectExtensionData.h"

using cocostudio::ObjectExtensionData;
using namespace jsb;

// Lets scripts create extension data and read or write its action tag and custom property, each
// through a getter and setter pair.
#define JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ObjectExtensionData_##member, (Method<&ObjectExtensionData::member>))

#define JSB_STUDIO_OBJECTEXTENSIONDATA_FUNCTIONS(F)                                                               \
    JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(setActionTag, F)                                                        \
    JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(setCustomProperty, F)                                                   \
    JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(init, F)                                                                \
    JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(getCustomProperty, F)                                                   \
    JSB_STUDIO_OBJECTEXTENSIONDATA_METHOD(getActionTag, F)
#define JSB_STUDIO_OBJECTEXTENSIONDATA_STATICS(F) JSB_STUDIO_CREATE(ObjectExtensionData, ObjectExtensionData, F)

// The cocostudio form of the class macro is needed because the engine class sits directly in that
// namespace, not in cocostudio::timeline like the frames. With noParent, the rows above are the
// whole set of functions this binding gives the class.
JSB_STUDIO_COCOSTUDIO_CLASS(ObjectExtensionData, jsb::noParent, JSB_STUDIO_OBJECTEXTENSIONDATA_FUNCTIONS,
                            JSB_STUDIO_OBJECTEXTENSIONDATA_STATICS)
