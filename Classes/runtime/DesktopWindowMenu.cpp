/*
 * Holds the desktop window's size, orientation, zoom and always-on-top state and changes them on
 * menu commands and F5. createView comes first, since view() gives null until then and a command
 * can change only the stored fields. Commands that alter the window's look go through applyFrame,
 * which resizes the window, restores the design resolution and has refreshChecks rebuild the set
 * of ticked items. frameSize_ describes the landscape window, and its sides are swapped on use in
 * portrait.
 */
#include "DesktopWindowMenu.h"

#include "ProcessCopy.h"
#include "RuntimeSettings.h"
#include "SingleInstanceLock.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {

// The engine's key code of F5 (F1 is 47).
constexpr int menuRestartKeyCode = 51;

// The menu as the program's resource lays it out.
std::vector<DesktopWindowMenu::Item> menuResourceItems() {
    using Menu = DesktopWindowMenu;
    // Order matters: addScreenSizeItems puts the presets in front of the first "&View" entry.
    return {
        {"&File", "E&xit", Menu::EXIT},
        {"&View", "&Portrait", Menu::PORTRAIT},
        {"&View", "&Landscape", Menu::LANDSCAPE},
        {"&View", "&Actual(100%)", Menu::ZOOM_ACTUAL},
        {"&View", "Zoom Out(75%)", Menu::ZOOM_75},
        {"&View", "Zoom Out(50%)", Menu::ZOOM_50},
        {"&View", "Zoom Out(25%)", Menu::ZOOM_25},
        {"&Control", "Restart(F5)", Menu::RESTART},
        {"&Control", "Keep Window Top", Menu::KEEP_WINDOW_TOP},
        {"&Help", "&About ...", Menu::ABOUT},
    };
}

int zoomCommandOf(float zoomFactor) {
    // Quarter steps are exact in binary floating point, so 0.75 becomes 75 without rounding
    // trouble. A factor such as 0.6 matches no item and gives 0, which refreshChecks takes as
    // nothing to tick.
    switch (static_cast<int>(zoomFactor * 100)) {
    case 25: return DesktopWindowMenu::ZOOM_25;
    case 50: return DesktopWindowMenu::ZOOM_50;
    case 75: return DesktopWindowMenu::ZOOM_75;
    case 100: return DesktopWindowMenu::ZOOM_ACTUAL;
    default: return 0;
    }
}

} // namespace

DesktopWindowMenu& DesktopWindowMenu::instance() {
    static DesktopWindowMenu menu;
    return menu;
}

DesktopWindowMenu::DesktopWindowMenu() : items_(menuResourceItems()) {}

cocos2d::GLViewImpl* DesktopWindowMenu::view() const {
    // A view that createView did not make is left alone, and so is one that is not a GLViewImpl.
    return created_ ? dynamic_cast<cocos2d::GLViewImpl*>(cocos2d::Director::getInstance()->getOpenGLView()) : nullptr;
}

void DesktopWindowMenu::createView(const std::string& title, float width, float height, bool landscape,
                                   float zoomFactor) {
    if (created_) return;
    created_ = true;
    landscape_ = landscape;
    // The longer side is stored as the width whatever the order of the arguments: 640 by 960
    // becomes 960 by 640, and a portrait window then opens at 640 by 960.
    frameSize_ = cocos2d::Size(std::max(width, height), std::min(width, height));
    const cocos2d::Rect rect = landscape ? cocos2d::Rect(0, 0, frameSize_.width, frameSize_.height)
                                         : cocos2d::Rect(0, 0, frameSize_.height, frameSize_.width);
    alwaysOnTop_ = runtimeSettings().windowTop;
    cocos2d::GLViewImpl* created = cocos2d::GLViewImpl::createWithRect(title, rect, zoomFactor);
    // The hook may capture this because the menu is a function-local static that lasts until the
    // program exits.
    created->setKeyPressHook([this](int keyCode) { onKeyPressed(keyCode); });
    cocos2d::Director::getInstance()->setOpenGLView(created);
    created->setAlwaysOnTop(alwaysOnTop_);
}

void DesktopWindowMenu::addScreenSizeItems() {
    const std::vector<ScreenSizePreset>& presets = runtimeSettings().presets;
    auto place = std::find_if(items_.begin(), items_.end(), [](const Item& item) { return item.popup == "&View"; });
    // Running backwards and inserting each item in front of the one before keeps the presets in
    // order: B goes in first, then A before it. place takes insert's result because an insertion
    // invalidates the old iterator. Each call adds the items anew.
    for (size_t i = presets.size(); i-- > 0;) {
        place = items_.insert(place, Item{"&View", presets[i].title, FIRST_SCREEN_SIZE + static_cast<int>(i)});
    }
}

void DesktopWindowMenu::onCommand(int command) {
    const int presetCount = static_cast<int>(runtimeSettings().presets.size());
    switch (command) {
    case PORTRAIT:
    case LANDSCAPE: chooseOrientation(command); return;
    case ABOUT: showAbout(); return;
    case EXIT: closeWindow(); return;
    case RESTART: relaunch(); return;
    case ZOOM_ACTUAL:
    case ZOOM_75:
    case ZOOM_50:
    case ZOOM_25: chooseZoom(command); return;
    case KEEP_WINDOW_TOP:
        alwaysOnTop_ = !alwaysOnTop_;
        applyFrame();
        return;
    default:
        // Commands from FIRST_SCREEN_SIZE upwards are preset indexes: FIRST_SCREEN_SIZE + 2 picks
        // presets[2]. Numbers past the last preset are ignored.
        if (command >= FIRST_SCREEN_SIZE && command < FIRST_SCREEN_SIZE + presetCount) chooseScreenSize(command);
    }
}

void DesktopWindowMenu::onKeyPressed(int keyCode) {
    if (keyCode == menuRestartKeyCode) relaunch();
}

void DesktopWindowMenu::chooseScreenSize(int command) {
    const std::vector<ScreenSizePreset>& presets = runtimeSettings().presets;
    const int index = command - FIRST_SCREEN_SIZE;
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    // The orientation is kept: a 960 by 640 preset chosen in portrait gives a window of 640 by
    // 960.
    frameSize_ = cocos2d::Size(static_cast<float>(presets[index].width), static_cast<float>(presets[index].height));
    applyFrame();
}

void DesktopWindowMenu::chooseOrientation(int command) {
    // Choosing the orientation already in use does nothing, so the window is not resized
    // needlessly.
    if ((command == PORTRAIT && landscape_) || (command == LANDSCAPE && !landscape_)) {
        landscape_ = !landscape_;
        applyFrame();
    }
}

void DesktopWindowMenu::chooseZoom(int command) {
    // ZOOM_ACTUAL matches none of the tests below and keeps this 1.0.
    float zoomFactor = 1.0f;
    if (command == ZOOM_75) zoomFactor = 0.75f;
    if (command == ZOOM_50) zoomFactor = 0.5f;
    if (command == ZOOM_25) zoomFactor = 0.25f;
    if (cocos2d::GLViewImpl* current = view()) current->setFrameZoomFactor(zoomFactor);
    applyFrame();
}

void DesktopWindowMenu::applyFrame() {
    cocos2d::GLViewImpl* current = view();
    if (!current) return;
    // Policy and design size are read before the resize and set again after it, because cocos2d-x
    // works out scale and viewport from the frame and the design size together. Without this the
    // content would not fit the new frame.
    const cocos2d::ResolutionPolicy policy = current->getResolutionPolicy();
    const cocos2d::Size design = current->getDesignResolutionSize();
    if (landscape_) {
        current->setFrameSize(frameSize_.width, frameSize_.height);
    } else {
        current->setFrameSize(frameSize_.height, frameSize_.width);
    }
    current->setDesignResolutionSize(design.width, design.height, policy);
    refreshChecks();
}

void DesktopWindowMenu::refreshChecks() {
    cocos2d::GLViewImpl* current = view();
    // The ticks are rebuilt from the current state each time, so no caller has to remove an old
    // one.
    checked_.clear();
    checked_.insert(landscape_ ? LANDSCAPE : PORTRAIT);
    // This also passes the flag on to the window, which is how KEEP_WINDOW_TOP takes effect
    // through applyFrame.
    if (current) current->setAlwaysOnTop(alwaysOnTop_);
    if (alwaysOnTop_) checked_.insert(KEEP_WINDOW_TOP);
    const int longer = static_cast<int>(std::max(frameSize_.width, frameSize_.height));
    const int shorter = static_cast<int>(std::min(frameSize_.width, frameSize_.height));
    const std::vector<ScreenSizePreset>& presets = runtimeSettings().presets;
    for (size_t i = 0; i < presets.size(); ++i) {
        // Presets are compared with the sides sorted by length, so a 960 by 640 preset is ticked
        // in portrait as well.
        if (presets[i].width == longer && presets[i].height == shorter) {
            checked_.insert(FIRST_SCREEN_SIZE + static_cast<int>(i));
        }
    }
    if (const int zoom = current ? zoomCommandOf(current->getFrameZoomFactor()) : 0) checked_.insert(zoom);
}

void DesktopWindowMenu::showAbout() {
    cocos2d::log("About Simulator");
    cocos2d::log("Cocos2d-x-Simulator");
}

void DesktopWindowMenu::relaunch() {
    // The lock is given up before the copy starts, so that the new process can take it while this
    // one is still alive. If the start fails, it is taken back below.
    if (instanceLock_) instanceLock_->release();
    if (platform::startCopyOfThisProcess()) {
        // _Exit skips destructors, exit handlers and the flushing of streams, so buffered output
        // has to be written out first.
        std::fflush(nullptr);
        std::_Exit(-1);
    }
    cocos2d::log("DesktopWindowMenu: the new copy of the program cannot start; this one goes on");
    if (instanceLock_) instanceLock_->reacquire();
}

void DesktopWindowMenu::closeWindow() {
    // Asks the director directly instead of view(), so a window that createView did not make can
    // be closed too. If there is no such view or it turns the request down, the director is ended
    // instead.
    auto* current = dynamic_cast<cocos2d::GLViewImpl*>(cocos2d::Director::getInstance()->getOpenGLView());
    if (!current || !current->requestWindowClose()) cocos2d::Director::getInstance()->end();
}

} // namespace runtime
