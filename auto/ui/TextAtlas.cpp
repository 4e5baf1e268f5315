// "TextAtlas": a widget that shows text in the letters of a character map.
#include "auto/ui/UiClasses.h"

#include "ui/TextAtlas.h"

using cocos2d::ui::TextAtlas;

namespace {

// Gives scripts the atlas text widget through two row tables, one of object methods and one of
// statics. The JSB_UI_CLASS line at the end passes both by name to the shared class definition,
// which supplies the row macro F. This function exists because create is overloaded, so a bare
// &TextAtlas::create would be ambiguous as a template argument; the call without arguments settles
// on one form.
cocos2d::Ref* createTextAtlasInstance() { return TextAtlas::create(); }

} // namespace

#define JSB_UI_TEXTATLAS_METHOD(member, F) F(#member, js_cocos2dx_ui_TextAtlas_##member, (jsb::Method<&TextAtlas::member>))
// Holds the five parameter types of the longer create. Their commas do not split the arguments of
// JSB_STATIC_MEMBER, since they land inside the parentheses of the function type.
#define JSB_UI_TEXTATLAS_PROPERTIES const std::string&, const std::string&, int, int, const std::string&

#define JSB_UI_TEXTATLAS_FUNCTIONS(F)                                                                              \
    JSB_UI_TEXTATLAS_METHOD(getStringLength, F)                                                                    \
    JSB_UI_TEXTATLAS_METHOD(getString, F)                                                                          \
    JSB_UI_TEXTATLAS_METHOD(setString, F)                                                                          \
    JSB_UI_TEXTATLAS_METHOD(setProperty, F)                                                                        \
    JSB_UI_TEXTATLAS_METHOD(adaptRenderers, F)                                                                     \
    JSB_UI_CTOR(TextAtlas, F)

// Both overloads share one script name, taking five arguments or none.
#define JSB_UI_TEXTATLAS_STATICS(F)                                                                                \
    F("create", js_cocos2dx_ui_TextAtlas_create,                                                                   \
      (jsb::StaticOverloaded<                                                                                      \
          jsb::Candidate<JSB_STATIC_MEMBER(TextAtlas, create, TextAtlas*(JSB_UI_TEXTATLAS_PROPERTIES))>,           \
          jsb::Candidate<JSB_STATIC_MEMBER(TextAtlas, create, TextAtlas*())>>))                                    \
    F("createInstance", js_cocos2dx_ui_TextAtlas_createInstance, (jsb::Static<&createTextAtlasInstance>))

JSB_UI_CLASS(TextAtlas, js_cocos2dx_ui_Widget_prototype, JSB_UI_TEXTATLAS_FUNCTIONS, JSB_UI_TEXTATLAS_STATICS)
