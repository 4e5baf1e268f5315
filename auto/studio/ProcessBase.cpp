// "ProcessBase": the playing state that animations and tweens share.
#include "auto/studio/ArmatureBinding.h"

using cocostudio::ProcessBase;
using namespace jsb;

// Exposes playback control and state to scripts: starting, pausing, resuming and stopping, the
// flags behind them, the speed scale and the current progress. Tween names this class's prototype
// as its parent, so tween objects reach these functions without listing them again.
#define JSB_PROCESSBASE_METHOD(member, F)                                                                         \
    F(#member, js_cocos2dx_studio_ProcessBase_##member, (Method<&ProcessBase::member>))

// Tween has a "play" row of its own. Script lookup takes the nearest prototype first, so on a
// tween that row hides the "play" listed here, while pause, resume, stop and update still come
// from this table.
#define JSB_PROCESSBASE_FUNCTIONS(F)                                                                              \
    JSB_PROCESSBASE_METHOD(getCurrentFrameIndex, F)                                                               \
    JSB_PROCESSBASE_METHOD(getCurrentPercent, F)                                                                  \
    JSB_PROCESSBASE_METHOD(getProcessScale, F)                                                                    \
    JSB_PROCESSBASE_METHOD(getRawDuration, F)                                                                     \
    JSB_PROCESSBASE_METHOD(isComplete, F)                                                                         \
    JSB_PROCESSBASE_METHOD(isPause, F)                                                                            \
    JSB_PROCESSBASE_METHOD(isPlaying, F)                                                                          \
    JSB_PROCESSBASE_METHOD(pause, F)                                                                              \
    JSB_PROCESSBASE_METHOD(play, F)                                                                               \
    JSB_PROCESSBASE_METHOD(resume, F)                                                                             \
    JSB_PROCESSBASE_METHOD(setIsComplete, F)                                                                      \
    JSB_PROCESSBASE_METHOD(setIsPause, F)                                                                         \
    JSB_PROCESSBASE_METHOD(setIsPlaying, F)                                                                       \
    JSB_PROCESSBASE_METHOD(setProcessScale, F)                                                                    \
    JSB_PROCESSBASE_METHOD(stop, F)                                                                               \
    JSB_PROCESSBASE_METHOD(update, F)

JSB_STUDIO_COCOSTUDIO_CLASS(ProcessBase, jsb::noParent, JSB_PROCESSBASE_FUNCTIONS, JSB_NO_FUNCTIONS)
