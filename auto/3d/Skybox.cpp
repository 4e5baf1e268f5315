// "Skybox": a cube texture drawn around the camera.
#include "auto/3d/ThreeDClasses.h"

#include "3d/Skybox.h"

using cocos2d::Skybox;
using namespace jsb;

// A macro, because C++ has no alias for a list of parameters. It keeps the six-file forms of
// "init" and "create" alike, and its commas do no harm as it is used inside a signature's own
// parentheses.
#define JSB_3D_SKYBOX_SIX_FILES const std::string&, const std::string&, const std::string&, \
                                const std::string&, const std::string&, const std::string&

// "init" takes no argument or all six file names; one to five fit neither form.
#define JSB_3D_SKYBOX_FUNCTIONS(F)                                                                        \
    JSB_3D_METHOD(Skybox, reload, F)                                                                      \
    F("init", js_cocos2dx_3d_Skybox_init,                                                                 \
      (Overloaded<Candidate<JSB_MEMBER(Skybox, init, bool())>,                                            \
                  Candidate<JSB_MEMBER(Skybox, init, bool(JSB_3D_SKYBOX_SIX_FILES))>>))                   \
    JSB_3D_METHOD(Skybox, setTexture, F)

// The same two forms as "init", as static functions that return a new sky box, so the argument
// count alone decides between them.
#define JSB_3D_SKYBOX_STATICS(F)                                                                          \
    F("create", js_cocos2dx_3d_Skybox_create,                                                             \
      (StaticOverloaded<Candidate<JSB_STATIC_MEMBER(Skybox, create, Skybox*())>,                          \
                        Candidate<JSB_STATIC_MEMBER(Skybox, create, Skybox*(JSB_3D_SKYBOX_SIX_FILES))>>))

JSB_3D_CLASS(Skybox, js_cocos2dx_Node_prototype, JSB_3D_SKYBOX_FUNCTIONS, JSB_3D_SKYBOX_STATICS)
