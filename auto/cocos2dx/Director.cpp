// "Director": the frame loop's director, reached through "getInstance".
#include "auto/cocos2dx/CoreUnit.h"

#include "2d/Scene.h"
#include "app/Director.h"
#include "actions/ActionManager.h"
#include "app/GLView.h"
#include "base/Scheduler.h"
#include "resources/TextureCache.h"
#include "events/EventDispatcher.h"

namespace {

using cocos2d::Director;
using namespace jsb;

// Until "Scene" has a script class of its own, the running scene reaches
// scripts as the node it is.
cocos2d::Node* runningSceneOf(Director* director) { return director->getRunningScene(); }

} // namespace

// Binds the director, from which scripts steer the scene stack, the main loop, timing, projection
// and the matrix stacks, and reach the scheduler, the action manager and the event dispatcher. A
// script first calls the static "getInstance" and then uses the object rows. Those rows go
// directly to engine members, except "getRunningScene", which passes through the local function
// that returns the scene as a node. That function takes the director as its first parameter, which
// is how a free function can stand in a row for a member. Push and pop calls, for scenes and
// matrices alike, change shared engine state and must be paired by the script.
#define JSB_DIRECTOR_FUNCTIONS(F)                                                                                  \
    F("drawScene", js_cocos2dx_Director_drawScene, (Method<&Director::drawScene>))                                 \
    F("end", js_cocos2dx_Director_end, (Method<&Director::end>))                                                   \
    F("pause", js_cocos2dx_Director_pause, (Method<&Director::pause>))                                             \
    F("resume", js_cocos2dx_Director_resume, (Method<&Director::resume>))                                          \
    F("restart", js_cocos2dx_Director_restart, (Method<&Director::restart>))                                       \
    F("popScene", js_cocos2dx_Director_popScene, (Method<&Director::popScene>))                                    \
    F("popToRootScene", js_cocos2dx_Director_popToRootScene, (Method<&Director::popToRootScene>))                  \
    F("purgeCachedData", js_cocos2dx_Director_purgeCachedData, (Method<&Director::purgeCachedData>))               \
    F("resetMatrixStack", js_cocos2dx_Director_resetMatrixStack, (Method<&Director::resetMatrixStack>))            \
    F("setDefaultValues", js_cocos2dx_Director_setDefaultValues, (Method<&Director::setDefaultValues>))            \
    F("setGLDefaultValues", js_cocos2dx_Director_setGLDefaultValues, (Method<&Director::setGLDefaultValues>))      \
    F("setViewport", js_cocos2dx_Director_setViewport, (Method<&Director::setViewport>))                           \
    F("mainLoop", js_cocos2dx_Director_mainLoop, (Method<&Director::mainLoop>))                                    \
    F("startAnimation", js_cocos2dx_Director_startAnimation, (Method<&Director::startAnimation>))                  \
    F("stopAnimation", js_cocos2dx_Director_stopAnimation, (Method<&Director::stopAnimation>))                     \
    F("init", js_cocos2dx_Director_init, (Method<&Director::init>))                                                \
    F("runWithScene", js_cocos2dx_Director_runWithScene, (Method<&Director::runWithScene>))                        \
    F("replaceScene", js_cocos2dx_Director_replaceScene, (Method<&Director::replaceScene>))                        \
    F("pushScene", js_cocos2dx_Director_pushScene, (Method<&Director::pushScene>))                                 \
    F("popToSceneStackLevel", js_cocos2dx_Director_popToSceneStackLevel,                                           \
      (Method<&Director::popToSceneStackLevel>))                                                                   \
    F("getRunningScene", js_cocos2dx_Director_getRunningScene, (Method<&runningSceneOf>))                          \
    F("getNotificationNode", js_cocos2dx_Director_getNotificationNode, (Method<&Director::getNotificationNode>))   \
    F("getOpenGLView", js_cocos2dx_Director_getOpenGLView, (Method<&Director::getOpenGLView>))                     \
    F("getScheduler", js_cocos2dx_Director_getScheduler, (Method<&Director::getScheduler>))                        \
    F("getActionManager", js_cocos2dx_Director_getActionManager, (Method<&Director::getActionManager>))            \
    F("getTextureCache", js_cocos2dx_Director_getTextureCache, (Method<&Director::getTextureCache>))               \
    F("getEventDispatcher", js_cocos2dx_Director_getEventDispatcher, (Method<&Director::getEventDispatcher>))      \
    F("setNotificationNode", js_cocos2dx_Director_setNotificationNode, (Method<&Director::setNotificationNode>))   \
    F("setOpenGLView", js_cocos2dx_Director_setOpenGLView, (Method<&Director::setOpenGLView>))                     \
    F("setScheduler", js_cocos2dx_Director_setScheduler, (Method<&Director::setScheduler>))                        \
    F("setActionManager", js_cocos2dx_Director_setActionManager, (Method<&Director::setActionManager>))            \
    F("setEventDispatcher", js_cocos2dx_Director_setEventDispatcher, (Method<&Director::setEventDispatcher>))      \
    F("getAnimationInterval", js_cocos2dx_Director_getAnimationInterval, (Method<&Director::getAnimationInterval>)) \
    F("getContentScaleFactor", js_cocos2dx_Director_getContentScaleFactor,                                         \
      (Method<&Director::getContentScaleFactor>))                                                                  \
    F("getDeltaTime", js_cocos2dx_Director_getDeltaTime, (Method<&Director::getDeltaTime>))                        \
    F("getFrameRate", js_cocos2dx_Director_getFrameRate, (Method<&Director::getFrameRate>))                        \
    F("getSecondsPerFrame", js_cocos2dx_Director_getSecondsPerFrame, (Method<&Director::getSecondsPerFrame>))      \
    F("getZEye", js_cocos2dx_Director_getZEye, (Method<&Director::getZEye>))                                       \
    F("getTotalFrames", js_cocos2dx_Director_getTotalFrames, (Method<&Director::getTotalFrames>))                  \
    F("setAnimationInterval", js_cocos2dx_Director_setAnimationInterval, (Method<&Director::setAnimationInterval>)) \
    F("setContentScaleFactor", js_cocos2dx_Director_setContentScaleFactor,                                         \
      (Method<&Director::setContentScaleFactor>))                                                                  \
    F("isDisplayStats", js_cocos2dx_Director_isDisplayStats, (Method<&Director::isDisplayStats>))                  \
    F("isNextDeltaTimeZero", js_cocos2dx_Director_isNextDeltaTimeZero, (Method<&Director::isNextDeltaTimeZero>))   \
    F("isPaused", js_cocos2dx_Director_isPaused, (Method<&Director::isPaused>))                                    \
    F("isSendCleanupToScene", js_cocos2dx_Director_isSendCleanupToScene, (Method<&Director::isSendCleanupToScene>)) \
    F("setDisplayStats", js_cocos2dx_Director_setDisplayStats, (Method<&Director::setDisplayStats>))               \
    F("setNextDeltaTimeZero", js_cocos2dx_Director_setNextDeltaTimeZero, (Method<&Director::setNextDeltaTimeZero>)) \
    F("setAlphaBlending", js_cocos2dx_Director_setAlphaBlending, (Method<&Director::setAlphaBlending>))            \
    F("setDepthTest", js_cocos2dx_Director_setDepthTest, (Method<&Director::setDepthTest>))                        \
    F("setProjection", js_cocos2dx_Director_setProjection, (Method<&Director::setProjection>))                     \
    F("getWinSize", js_cocos2dx_Director_getWinSize, (Method<&Director::getWinSize>))                              \
    F("getWinSizeInPixels", js_cocos2dx_Director_getWinSizeInPixels, (Method<&Director::getWinSizeInPixels>))      \
    F("getVisibleSize", js_cocos2dx_Director_getVisibleSize, (Method<&Director::getVisibleSize>))                  \
    F("getVisibleOrigin", js_cocos2dx_Director_getVisibleOrigin, (Method<&Director::getVisibleOrigin>))            \
    F("convertToGL", js_cocos2dx_Director_convertToGL, (Method<&Director::convertToGL>))                           \
    F("convertToUI", js_cocos2dx_Director_convertToUI, (Method<&Director::convertToUI>))                           \
    F("setClearColor", js_cocos2dx_Director_setClearColor, (Method<&Director::setClearColor>))                     \
    F("pushMatrix", js_cocos2dx_Director_pushMatrix, (Method<&Director::pushMatrix>))                              \
    F("popMatrix", js_cocos2dx_Director_popMatrix, (Method<&Director::popMatrix>))                                 \
    F("loadIdentityMatrix", js_cocos2dx_Director_loadIdentityMatrix, (Method<&Director::loadIdentityMatrix>))      \
    F("getMatrix", js_cocos2dx_Director_getMatrix, (Method<&Director::getMatrix>))                                 \
    F("loadMatrix", js_cocos2dx_Director_loadMatrix, (Method<&Director::loadMatrix>))                              \
    F("multiplyMatrix", js_cocos2dx_Director_multiplyMatrix, (Method<&Director::multiplyMatrix>))

// The table holds just one row: unlike the configuration, the director gives scripts no static
// function to destroy it. The result of "getInstance" is the shared director that native code uses
// too, so a setting changed through it, such as the animation interval or the projection, holds
// for the whole game and not for the calling script alone.
#define JSB_DIRECTOR_STATICS(F) F("getInstance", js_cocos2dx_Director_getInstance, (Static<&Director::getInstance>))

// The row tables are expanded here and not where they are defined, so the names in them must be
// visible at this point: the short name Director, the wrapper templates and runningSceneOf. They
// are declared in an unnamed namespace, whose contents the rest of the file can use without a
// prefix. The header of "Scene" is needed as well, because turning a scene pointer into a node
// pointer requires the full class; with no running scene, that conversion keeps null as null. The
// class has no parent prototype, and refusingConstructor leaves "getInstance" as the way in.
JSB_DEFINE_CLASS(js_cocos2dx, Director, "Director", Director, "cocos2d::Director", jsb::noParent,
                 refusingConstructor, JSB_DIRECTOR_FUNCTIONS, JSB_DIRECTOR_STATICS)
