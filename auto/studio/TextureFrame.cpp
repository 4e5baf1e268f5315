// "TextureFrame": a sprite's picture.
#include "auto/studio/StudioClasses.h"

#include "studio/AppearanceFrames.h"

using cocostudio::timeline::TextureFrame;
using namespace jsb;

// Lets scripts create texture frames and read or write the texture by its name, while timing and
// node functions come from the Frame prototype.
#define JSB_STUDIO_TEXTUREFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_TextureFrame_##member, (Method<&TextureFrame::member>))

#define JSB_STUDIO_TEXTUREFRAME_FUNCTIONS(F) \
    JSB_STUDIO_TEXTUREFRAME_METHOD(getTextureName, F) \
    JSB_STUDIO_TEXTUREFRAME_METHOD(setTextureName, F)
#define JSB_STUDIO_TEXTUREFRAME_STATICS(F) JSB_STUDIO_CREATE(TextureFrame, TextureFrame, F)

JSB_STUDIO_TIMELINE_CLASS(TextureFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_TEXTUREFRAME_FUNCTIONS, JSB_STUDIO_TEXTUREFRAME_STATICS)
