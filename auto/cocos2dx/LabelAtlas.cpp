// "LabelAtlas": text drawn from a character map, one quad per character.
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/LabelAtlas.h"
#include "renderer/Texture2D.h"

namespace {

// Binds the LabelAtlas class to script through two lists, one of object methods and one of static
// functions, which JSB_DEFINE_CLASS takes at the end together with the constructor and the
// AtlasNode prototype as parent. Each list row ties a script name to a native function name and a
// handler type that carries the C++ member to call.
constexpr char js_cocos2dx_LabelAtlas_rootName[] = "cocos2d::LabelAtlas";

using cocos2d::LabelAtlas;
using cocos2d::Texture2D;
using namespace jsb;

} // namespace

// The two five-argument forms of initWithString differ only in the second argument, a file name or
// a Texture2D, so a count alone cannot choose between them. The last integer is the code of the
// map's first character: with 48 the map starts at "0".
#define JSB_LABELATLAS_FUNCTIONS(F)                                                                                 \
    F("setString", js_cocos2dx_LabelAtlas_setString, (Method<&LabelAtlas::setString>))                              \
    F("initWithString", js_cocos2dx_LabelAtlas_initWithString,                                                      \
      (Overloaded<                                                                                                  \
          Candidate<JSB_MEMBER(LabelAtlas, initWithString, bool(const std::string&, const std::string&))>,          \
          Candidate<JSB_MEMBER(LabelAtlas, initWithString,                                                          \
                               bool(const std::string&, const std::string&, int, int, int))>,                       \
          Candidate<JSB_MEMBER(LabelAtlas, initWithString, bool(const std::string&, Texture2D*, int, int, int))>>)) \
    F("getString", js_cocos2dx_LabelAtlas_getString, (Method<&LabelAtlas::getString>))                              \
    F("ctor", js_cocos2dx_LabelAtlas_ctor, (CtorMethod<LabelAtlas, js_cocos2dx_LabelAtlas_rootName>))

// Script sees create as "_create" here. The texture form offered by initWithString has no
// counterpart in this list.
#define JSB_LABELATLAS_STATICS(F)                                                                                   \
    F("_create", js_cocos2dx_LabelAtlas_create,                                                                     \
      (StaticOverloaded<                                                                                            \
          Candidate<JSB_STATIC_MEMBER(LabelAtlas, create, LabelAtlas*())>,                                          \
          Candidate<JSB_STATIC_MEMBER(LabelAtlas, create, LabelAtlas*(const std::string&, const std::string&))>,    \
          Candidate<JSB_STATIC_MEMBER(LabelAtlas, create,                                                           \
                                      LabelAtlas*(const std::string&, const std::string&, int, int, int))>>))

// Comes before the class definition, which refers to js_cocos2dx_LabelAtlas_constructor by name.
JSB_DEFINE_CONSTRUCTOR(js_cocos2dx, LabelAtlas, LabelAtlas)
JSB_DEFINE_CLASS(js_cocos2dx, LabelAtlas, "LabelAtlas", LabelAtlas, "cocos2d::LabelAtlas",
                 js_cocos2dx_AtlasNode_prototype, js_cocos2dx_LabelAtlas_constructor, JSB_LABELATLAS_FUNCTIONS,
                 JSB_LABELATLAS_STATICS)
