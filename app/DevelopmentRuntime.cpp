/*
 * Copies the launch configuration into the runtime's settings and starts the development window
 * and runtime from it. Opening the window and launching the runtime each make that copy first, so
 * neither depends on the other having run. The copy overwrites every setting it touches, so doing
 * it twice leaves the same result as doing it once.
 */
#include "DevelopmentRuntime.h"

#include "LaunchConfig.h"
#include "app/Director.h"

#include "Classes/runtime/DesktopWindowMenu.h"
#include "Classes/runtime/Runtime.h"
#include "Classes/runtime/RuntimeSettings.h"

namespace {

void copyLaunchConfig(const LaunchConfig& config) {
    runtime::RuntimeSettings& settings = runtime::runtimeSettings();
    settings.consolePort = config.getConsolePort();
    settings.uploadPort = config.getUploadPort();
    settings.debugPort = config.getDebugPort();
    settings.entry = config.getEntry();
    settings.landscape = config.isLandscape();
    settings.windowTop = config.isWindowTop();
    // The copy can run twice in one start, so the list is emptied first: with two configured
    // sizes, a second copy would otherwise leave four.
    settings.presets.clear();
    for (int32_t i = 0; i < config.getSimulatorScreenSizeCount(); ++i) {
        const ScreenSizePreset preset = config.getSimulatorScreenSize(i);
        settings.presets.push_back(runtime::ScreenSizePreset{preset.title, preset.width, preset.height});
    }
}

} // namespace

bool developmentRuntimeRequested() { return runtime::runtimeRequested(); }

void handOverInstanceLock(platform::SingleInstanceLock* lock) {
    runtime::DesktopWindowMenu::instance().setInstanceLock(lock);
}

void openDevelopmentWindow() {
    if (cocos2d::Director::getInstance()->getOpenGLView()) return;
    LaunchConfig* config = LaunchConfig::getInstance();
    copyLaunchConfig(*config);
    const cocos2d::Size size = config->getViewSize();
    runtime::DesktopWindowMenu& menu = runtime::DesktopWindowMenu::instance();
    // The name is rebuilt from its C string and so ends at a first NUL; the temporary behind
    // c_str() lives until the whole call has returned.
    menu.createView(std::string(config->getViewName().c_str()), size.width, size.height, config->isLandscape(), 1.0f);
    menu.addScreenSizeItems();
}

bool launchDevelopmentRuntime() {
    copyLaunchConfig(*LaunchConfig::getInstance());
    runtime::setUpRuntime();
    runtime::launchRuntime();
    return true;
}

void endDevelopmentRuntime() { runtime::shutDownRuntime(); }
