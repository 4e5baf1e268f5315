// "AlphaFrame": the key frame of the node's opacity, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/AppearanceFrames.h"

using cocostudio::timeline::AlphaFrame;
using namespace jsb;

// Publishes the opacity key frame to scripts. Its table adds the alpha accessors alone, and what
// the frame shares with other key frames comes through the Frame prototype named as parent in the
// class macro.
#define JSB_STUDIO_ALPHAFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_AlphaFrame_##member, (Method<&AlphaFrame::member>))

#define JSB_STUDIO_ALPHAFRAME_FUNCTIONS(F) \
    JSB_STUDIO_ALPHAFRAME_METHOD(getAlpha, F) \
    JSB_STUDIO_ALPHAFRAME_METHOD(setAlpha, F)
#define JSB_STUDIO_ALPHAFRAME_STATICS(F) JSB_STUDIO_CREATE(AlphaFrame, AlphaFrame, F)

JSB_STUDIO_TIMELINE_CLASS(AlphaFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_ALPHAFRAME_FUNCTIONS, JSB_STUDIO_ALPHAFRAME_STATICS)
