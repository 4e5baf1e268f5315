// "LoadingBar": a bar that shows a percent of its picture.
#include "auto/ui/UiClasses.h"

#include "ui/LoadingBar.h"

using cocos2d::ui::LoadingBar;
using cocos2d::ui::TextureResType;
using namespace jsb;

namespace {

// Binds cocos2d::ui::LoadingBar to script through two macro lists, one for instance functions and
// one for statics. Both lists take a macro F and hand it a script name, a native function name and
// the adapter that makes the C++ call; JSB_UI_CLASS at the end receives both. The function here
// gives "createInstance" a target with no arguments and the result type Ref*, and it passes on
// whatever create() returns, null included.
cocos2d::Ref* createLoadingBarInstance() { return LoadingBar::create(); }

} // namespace

// One member name yields all three parts: setPercent becomes F("setPercent",
// js_cocos2dx_ui_LoadingBar_setPercent, (Method<&LoadingBar::setPercent>)). The address must name
// a single function, so an overloaded member needs an entry that spells out its signature.
#define JSB_UI_LOADINGBAR_METHOD(member, F) F(#member, js_cocos2dx_ui_LoadingBar_##member, (Method<&LoadingBar::member>))

// "loadTexture" has its own entry because a member pointer carries no C++ default arguments;
// localTexture restates the default for the last one, the texture kind.
#define JSB_UI_LOADINGBAR_FUNCTIONS(F)                                                                             \
    F("loadTexture", js_cocos2dx_ui_LoadingBar_loadTexture, (Method<&LoadingBar::loadTexture, localTexture>))      \
    JSB_UI_LOADINGBAR_METHOD(setDirection, F)                                                                      \
    JSB_UI_LOADINGBAR_METHOD(getDirection, F)                                                                      \
    JSB_UI_LOADINGBAR_METHOD(setPercent, F)                                                                        \
    JSB_UI_LOADINGBAR_METHOD(getPercent, F)                                                                        \
    JSB_UI_LOADINGBAR_METHOD(setScale9Enabled, F)                                                                  \
    JSB_UI_LOADINGBAR_METHOD(isScale9Enabled, F)                                                                   \
    JSB_UI_LOADINGBAR_METHOD(setCapInsets, F)                                                                      \
    JSB_UI_LOADINGBAR_METHOD(getCapInsets, F)                                                                      \
    JSB_UI_CTOR(LoadingBar, F)

// "create": a name (percent 0), a name and a percent, nothing, a name and a
// texture kind (percent 0), a name, a kind and a percent, in that order.
#define JSB_UI_LOADINGBAR_STATICS(F)                                                                               \
    F("create", js_cocos2dx_ui_LoadingBar_create,                                                                  \
      (StaticOverloaded<                                                                                           \
          Candidate<JSB_STATIC_MEMBER(LoadingBar, create, LoadingBar*(const std::string&, float)),                 \
                    defaults::zeroFloat>,                                                                          \
          Candidate<JSB_STATIC_MEMBER(LoadingBar, create, LoadingBar*())>,                                         \
          Candidate<JSB_STATIC_MEMBER(LoadingBar, create, LoadingBar*(const std::string&, TextureResType, float)), \
                    defaults::zeroFloat>>))                                                                        \
    F("createInstance", js_cocos2dx_ui_LoadingBar_createInstance, (Static<&createLoadingBarInstance>))

// Widget is the parent, so functions bound on its prototype are not repeated in the lists above.
JSB_UI_CLASS(LoadingBar, js_cocos2dx_ui_Widget_prototype, JSB_UI_LOADINGBAR_FUNCTIONS, JSB_UI_LOADINGBAR_STATICS)
