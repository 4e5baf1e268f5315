#include "AppDelegate.h"

#include "DevelopmentRuntime.h"
#include "LaunchConfig.h"
#include "ScriptingCore.h"
#include "app/Director.h"
#include "app/GLView.h"
#include "app/GLViewImpl.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "files/FileUtils.h"
#include "network/HttpClient.h"
#include "network/SocketIO.h"
#include "network/WebSocket.h"

#include "Classes/Fishing/TqFishScript_AUTO.h"
#include "Classes/Fishing/TqSoundManager_AUTO.h"
#include "auto/jsb_cocos2dx_3d_auto.h"
#include "auto/jsb_cocos2dx_3d_extension_auto.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "auto/jsb_cocos2dx_builder_auto.h"
#include "auto/jsb_cocos2dx_extension_auto.h"
#include "auto/jsb_cocos2dx_spine_auto.h"
#include "auto/jsb_cocos2dx_studio_auto.h"
#include "auto/jsb_cocos2dx_ui_auto.h"
#include "game/guandan/JSBUtil4GuanDan.h"
#include "game/net/XJnet.h"
#include "game/net/XJutil.h"
#include "manual/3d/jsb_cocos2dx_3d_manual.h"
#include "manual/chipmunk/js_bindings_chipmunk_registration.h"
#include "manual/cocos2d_specifics.h"
#include "manual/cocosbuilder/js_bindings_ccbreader.h"
#include "manual/cocostudio/jsb_cocos2dx_studio_manual.h"
#include "manual/extension/jsb_cocos2dx_extension_manual.h"
#include "manual/jsb_opengl_manual.h"
#include "manual/localstorage/js_bindings_local_storage.h"
#include "manual/network/XMLHTTPRequest.h"
#include "manual/network/jsb_socketio.h"
#include "manual/network/jsb_websocket.h"
#include "manual/spine/jsb_cocos2dx_spine_manual.h"
#include "manual/ui/jsb_cocos2dx_ui_manual.h"

namespace {

// The units that publish the engine and the program's modules, in the order
// they must run: the core classes first, each generated unit before the
// hand-written unit that extends it.
const RegistrationFunction registrationUnits[] = {
    jsb_cocos2dx_auto_registerAll,
    cocos2d_specifics_registerAll,
    localStorage_registerAll,
    jsb_cocos2dx_extension_auto_registerAll,
    jsb_cocos2dx_extension_manual_registerAll,
    cp_registerAll,
    gl_registerAll,
    jsb_cocos2dx_builder_auto_registerAll,
    js_bindings_ccbreader_registerAll,
    jsb_cocos2dx_ui_auto_registerAll,
    jsb_cocos2dx_ui_manual_registerAll,
    jsb_cocos2dx_studio_auto_registerAll,
    jsb_cocos2dx_studio_manual_registerAll,
    jsb_cocos2dx_spine_auto_registerAll,
    jsb_cocos2dx_spine_manual_registerAll,
    XMLHttpRequest_registerAll,
    jsb_websocket_registerAll,
    jsb_socketio_registerAll,
    jsb_cocos2dx_3d_auto_registerAll,
    jsb_cocos2dx_3d_manual_registerAll,
    jsb_cocos2dx_3d_extension_auto_registerAll,
    XJutil_registerAll,
    XJnet_registerAll,
    JSBUtil4GuanDan_registerAll,
    TqFishScript_AUTO_registerAll,
    TqSoundManager_AUTO_registerAll,
};

void sendCustomEvent(const char* name) {
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, nullptr);
}

// The frame that the launch configuration asks for.
cocos2d::Rect viewRect() {
    const cocos2d::Size size = LaunchConfig::getInstance()->getViewSize();
    return cocos2d::Rect(0, 0, size.width, size.height);
}

// The director's view: the window (or headless context) of the launch
// configuration's name and frame.
void openPlainView() {
    const std::string title(LaunchConfig::getInstance()->getViewName().c_str());
    cocos2d::Director::getInstance()->setOpenGLView(cocos2d::GLViewImpl::createWithRect(title, viewRect(), 1.0f));
}

// Without it the client would show an empty window and say nothing.
void reportMissingEntryScript(const std::string& entry) {
    cocos2d::log("client: no entry script \"%s\" in %s, nothing to run (start the client in the game's folder, "
                 "or name the entry script in config.json's init_cfg.entry)",
                 entry.c_str(), cocos2d::FileUtils::getInstance()->getDefaultResourceRootPath().c_str());
}

} // namespace

AppDelegate::~AppDelegate() {
    if (developmentRuntimeRequested()) endDevelopmentRuntime();
    cocos2d::network::SocketIO::destroyInstance();
    cocos2d::network::WebSocket::shutdownService();
    cocos2d::network::HttpClient::destroyInstance();
    // An update's commit under way ends before the process does, as at a
    // restart: an orderly end never leaves what a kill leaves.
    cocos2d::extension::AssetsManagerEx::endAll();
    cocos2d::ScriptEngineManager::destroyInstance();
    LaunchConfig::destroyInstance();
    // Sound still playing stops here, with the audio workers, before the
    // process exits.
    CocosDenshion::SimpleAudioEngine::end();
    cocos2d::experimental::AudioEngine::end();
}

// Headless, the GL context is made on a thread of its own while the script
// engine starts; the view takes it before the first script runs.
bool AppDelegate::onLaunch() {
    if (developmentRuntimeRequested()) openDevelopmentWindow();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const bool opensView = !director->getOpenGLView();
    if (opensView) cocos2d::GLViewImpl::prepareContext(viewRect());
    director->setAnimationInterval(1.0 / 60);

    ScriptingCore* host = ScriptingCore::getInstance();
    for (RegistrationFunction unit : registrationUnits) {
        host->addRegisterFunction(unit);
    }
    if (developmentRuntimeRequested()) {
        if (opensView) openPlainView();
        return launchDevelopmentRuntime();
    }
    host->startHost();
    if (opensView) openPlainView();
    host->runScriptFile("script/jsb_boot.js");
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    const std::string entry = LaunchConfig::getInstance()->getEntry();
    if (!scriptFileExists(entry)) reportMissingEntryScript(entry);
    host->runScriptFile(entry.c_str());
    return true;
}

void AppDelegate::onEnterBackground() {
    cocos2d::Director::getInstance()->stopAnimation();
    sendCustomEvent("game_on_hide");
    CocosDenshion::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    CocosDenshion::SimpleAudioEngine::getInstance()->pauseAllEffects();
}

void AppDelegate::onHide() { sendCustomEvent("game_on_hide"); }

void AppDelegate::onShow() { sendCustomEvent("game_on_show"); }

void AppDelegate::onEnterForeground() {
    cocos2d::Director::getInstance()->startAnimation();
    sendCustomEvent("game_on_show");
    CocosDenshion::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    CocosDenshion::SimpleAudioEngine::getInstance()->resumeAllEffects();
}

void AppDelegate::configureGLContext() {
    cocos2d::GLContextAttrs attrs = {8, 8, 8, 8, 24, 8};
    cocos2d::GLView::setGLContextAttrs(attrs);
}
