/*
 * Gathers the names of the transition classes in one macro list, so that their declarations here
 * and their registration in "cc" follow from the same names in the same order.
 */
#pragma once

// The scene transitions: their declarations and the registration of them
// all, parents first.

#include "auto/jsb_cocos2dx_auto.h"

// A base has to stand before the classes derived from it: TransitionProgress before
// TransitionProgressRadialCW, TransitionFadeTR before TransitionFadeBL.
#define JSB_TRANSITION_CLASS_LIST(X)                                                                               \
    X(TransitionScene) X(TransitionSceneOriented) X(TransitionEaseScene) X(TransitionFade) X(TransitionCrossFade) X(TransitionFadeTR)     \
    X(TransitionFadeBL) X(TransitionFadeDown) X(TransitionFadeUp) X(TransitionFlipX) X(TransitionFlipY) X(TransitionFlipAngular)     \
    X(TransitionZoomFlipX) X(TransitionZoomFlipY) X(TransitionZoomFlipAngular) X(TransitionMoveInL) X(TransitionMoveInB)       \
    X(TransitionMoveInR) X(TransitionMoveInT) X(TransitionSlideInL) X(TransitionSlideInB) X(TransitionSlideInR)   \
    X(TransitionSlideInT) X(TransitionPageTurn) X(TransitionSplitCols) X(TransitionSplitRows)                     \
    X(TransitionTurnOffTiles) X(TransitionJumpZoom) X(TransitionRotoZoom) X(TransitionShrinkGrow)                \
    X(TransitionProgress) X(TransitionProgressHorizontal) X(TransitionProgressVertical) X(TransitionProgressInOut) \
    X(TransitionProgressOutIn) X(TransitionProgressRadialCCW) X(TransitionProgressRadialCW)

// No semicolon stands between the entries, so the macro passed as X has to end its own
// declarations.
JSB_TRANSITION_CLASS_LIST(JSB_DECLARE_COCOS2DX_CLASS)

// Publishes the transition classes in "cc", in the order of the list.
void js_cocos2dx_transitions_register(JSContext* cx, JS::HandleObject ns);
