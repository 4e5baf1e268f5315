// "PositionFrame": the key frame of the node's position, tweened.
#include "auto/studio/StudioClasses.h"

#include "studio/TransformFrames.h"

using cocostudio::timeline::PositionFrame;
using namespace jsb;

// Lets scripts create position frames and read or write the position, on top of the functions
// inherited from the Frame prototype.
#define JSB_STUDIO_POSITIONFRAME_METHOD(member, F) \
    F(#member, js_cocos2dx_studio_PositionFrame_##member, (Method<&PositionFrame::member>))

// The position can be handled whole, with getPosition and setPosition, or one axis at a time, with
// the X and Y pairs.
#define JSB_STUDIO_POSITIONFRAME_FUNCTIONS(F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(getX, F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(getY, F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(setPosition, F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(setX, F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(setY, F) \
    JSB_STUDIO_POSITIONFRAME_METHOD(getPosition, F)
#define JSB_STUDIO_POSITIONFRAME_STATICS(F) JSB_STUDIO_CREATE(PositionFrame, PositionFrame, F)

JSB_STUDIO_TIMELINE_CLASS(PositionFrame, js_cocos2dx_studio_Frame_prototype,
                          JSB_STUDIO_POSITIONFRAME_FUNCTIONS, JSB_STUDIO_POSITIONFRAME_STATICS)
