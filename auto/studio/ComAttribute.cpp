// "ComAttribute": a typed key-value store on a node; the getters take a
// default when given one.
#include "auto/studio/StudioClasses.h"

#include "studio/ComAttribute.h"

using cocostudio::ComAttribute;
using namespace jsb;
using defaults::emptyText;
using defaults::no;
using defaults::zero;
using defaults::zeroFloat;

// For members whose arguments must all be given, such as the setters with key and value.
#define JSB_STUDIO_COMATTRIBUTE_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_ComAttribute_##member, (Method<&ComAttribute::member>))
// The fallback is repeated here because a member pointer does not carry the default arguments of
// its declaration. With zero for getInt, getInt("lives") is called as getInt("lives", 0), while
// getInt("lives", 3) passes the 3 on.
#define JSB_STUDIO_COMATTRIBUTE_GETTER(member, fallback, F) \
    F(#member, js_cocos2dx_studio_ComAttribute_##member, (Method<&ComAttribute::member, fallback>))

// Each fallback has to suit the value type of its getter, hence zeroFloat for getFloat but zero
// for getInt. A new getter with an optional default belongs under the getter macro; under the
// plain one its default would be lost.
#define JSB_STUDIO_COMATTRIBUTE_FUNCTIONS(F)                                                                      \
    JSB_STUDIO_COMATTRIBUTE_GETTER(getFloat, zeroFloat, F)                                                        \
    JSB_STUDIO_COMATTRIBUTE_GETTER(getBool, no, F)                                                                \
    JSB_STUDIO_COMATTRIBUTE_GETTER(getString, emptyText, F)                                                       \
    JSB_STUDIO_COMATTRIBUTE_METHOD(setFloat, F)                                                                   \
    JSB_STUDIO_COMATTRIBUTE_METHOD(setString, F)                                                                  \
    JSB_STUDIO_COMATTRIBUTE_METHOD(setInt, F)                                                                     \
    JSB_STUDIO_COMATTRIBUTE_METHOD(parse, F)                                                                      \
    JSB_STUDIO_COMATTRIBUTE_GETTER(getInt, zero, F)                                                               \
    JSB_STUDIO_COMATTRIBUTE_METHOD(setBool, F)
#define JSB_STUDIO_COMATTRIBUTE_STATICS(F) JSB_STUDIO_CREATE(ComAttribute, ComAttribute, F)

// The parent is Component's prototype, so what components share, such as their name and owner, is
// reached through it.
JSB_STUDIO_COCOSTUDIO_CLASS(ComAttribute, js_cocos2dx_Component_prototype, JSB_STUDIO_COMATTRIBUTE_FUNCTIONS,
                            JSB_STUDIO_COMATTRIBUTE_STATICS)
