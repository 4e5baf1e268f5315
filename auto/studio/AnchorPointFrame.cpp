// "AnchorPointFrame": the key frame of the node's anchor point.
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::AnchorPointFrame;
using namespace jsb;

// Publishes the anchor point key frame to scripts, adding the accessors of the point and a static
// create to what it inherits from the Frame prototype. The point's conversion follows from the
// signatures of the two members.
#define JSB_STUDIO_ANCHORPOINTFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_AnchorPointFrame_##member, (Method<&AnchorPointFrame::member>))

#define JSB_STUDIO_ANCHORPOINTFRAME_FUNCTIONS(F) \
    JSB_STUDIO_ANCHORPOINTFRAME_METHOD(setAnchorPoint, F) \
    JSB_STUDIO_ANCHORPOINTFRAME_METHOD(getAnchorPoint, F)
#define JSB_STUDIO_ANCHORPOINTFRAME_STATICS(F) JSB_STUDIO_CREATE(AnchorPointFrame, AnchorPointFrame, F)

JSB_STUDIO_TIMELINE_CLASS(AnchorPointFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_ANCHORPOINTFRAME_FUNCTIONS, JSB_STUDIO_ANCHORPOINTFRAME_STATICS)
