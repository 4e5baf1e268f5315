// "ComController": the component that scripts extend with their own
// "onEnter", "onExit" and "update" (the host calls them).
#include "auto/studio/StudioClasses.h"

#include "studio/ComController.h"

using cocostudio::ComController;
using namespace jsb;

#define JSB_STUDIO_COMCONTROLLER_FUNCTIONS(F)                                                                     \
    F("ctor", js_cocos2dx_studio_ComController_ctor,                                                              \
      (CtorMethod<ComController, js_cocos2dx_studio_ComController_rootName>))
#define JSB_STUDIO_COMCONTROLLER_STATICS(F) JSB_STUDIO_CREATE(ComController, ComController, F)

JSB_STUDIO_COCOSTUDIO_CLASS(ComController, js_cocos2dx_Component_prototype, JSB_STUDIO_COMCONTROLLER_FUNCTIONS,
                            JSB_STUDIO_COMCONTROLLER_STATICS)
