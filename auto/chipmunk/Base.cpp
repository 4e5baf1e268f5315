// "Base": any physics object by its handle; the root of the physics classes.
#include "chipmunk/PhysicsNatives.h"
#include "chipmunk/PhysicsShapes.h"

using namespace jsb::physics;

#define JSB_CP_BASE_FUNCTIONS(F, H) \
    H("getHandle", JSB_cpBase_getHandle, 0) H("setHandle", JSB_cpBase_setHandle, 1)
JSB_CP_DEFINE_CLASS(Base, "Base", nullptr, acceptsAny, nullptr, JSB_cpBase_constructor, JSB_CP_BASE_FUNCTIONS,
                    JSB_CP_NO_PROPERTIES)
