/*
 * Ties the runtime's parts to the program's life: setUpRuntime prepares the search paths and the
 * console, launchRuntime starts the script host and shows the waiting scene, and shutDownRuntime
 * destroys the console and the file server. The set-up flag keeps the first from running twice and
 * tells the second whether a file server is in use.
 */
#include "Runtime.h"

#include "ConnectWaitLayer.h"
#include "ConsoleCommand.h"
#include "FileServer.h"
#include "RuntimeSettings.h"
#include "ScriptingCore.h"
#include "2d/Scene.h"
#include "app/Director.h"
#include "files/FileUtils.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace runtime {

namespace {

std::string projectRoot;
bool runtimeIsSetUp = false;

} // namespace

bool runEntryScript() {
    ScriptingCore* host = ScriptingCore::getInstance();
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    return host->runScriptFile(runtimeSettings().entry.c_str());
}

std::string executableDirectory() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminating zero and cuts a long path silently, so a result that fills the
    // buffer counts as failure. "/opt/app/bin/game" gives "/opt/app/bin".
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.rfind('/'));
}

const std::string& projectRootPath() { return projectRoot; }

void setUpRuntime() {
    if (runtimeIsSetUp) return;
    runtimeIsSetUp = true;
    projectRoot = executableDirectory() + "/../../";
    std::replace(projectRoot.begin(), projectRoot.end(), '\\', '/');
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Each insertion goes to the front, so the upload folder, inserted last, is searched before
    // the project root.
    paths.insert(paths.begin(), projectRoot);
    paths.insert(paths.begin(), FileServer::instance()->writablePath());
    files->setSearchPaths(paths);
    ConsoleCommand::instance()->setUp();
}

void launchRuntime() {
    const RuntimeSettings& settings = runtimeSettings();
    ScriptingCore* host = ScriptingCore::getInstance();
    host->addRegisterFunction(Runtime_registerAll);
    host->startHost();
    host->runScriptFile("script/jsb_boot.js");
    // A negative port becomes 0 here; the cast alone would turn it into a huge unsigned number.
    host->startDebugServer(static_cast<uint32_t>(std::max(settings.debugPort, 0)));
    cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(host);
    cocos2d::Scene* scene = cocos2d::Scene::create();
    if (auto* layer = ConnectWaitLayer::create(settings.landscape, runtimeListenAddress, [] { runEntryScript(); })) {
        scene->addChild(layer);
    }
    cocos2d::Director::getInstance()->runWithScene(scene);
    // A restart of the scripts empties the director's schedules.
    if (runtimeIsSetUp) FileServer::instance()->keepSavingFileTimes();
}

void shutDownRuntime() {
    ConsoleCommand::destroyInstance();
    FileServer::destroyInstance();
    runtimeIsSetUp = false;
}

} // namespace runtime
