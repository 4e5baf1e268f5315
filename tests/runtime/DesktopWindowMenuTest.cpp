// The debug window's menu model over a headless view.
#include "DesktopWindowMenu.h"
#include "RuntimeSettings.h"

#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using runtime::DesktopWindowMenu;
using Menu = DesktopWindowMenu;

class DesktopWindowMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before createView makes the first view.
        setenv("ENGINE_HEADLESS", "1", 1);
        // The settings are shared by the whole process, so they are put back to their defaults
        // lest one test's windowTop reach the next.
        runtime::runtimeSettings() = runtime::RuntimeSettings();
        // HD and Tall have the same sides in opposite order, which is what the tests on check
        // marks turn on. Phone matches the 960 x 640 that most of them start with.
        runtime::runtimeSettings().presets = {{"HD", 1280, 720}, {"Tall", 720, 1280}, {"Phone", 960, 640}};
    }

    void TearDown() override {
        cocos2d::Director::destroyInstance();
        // The pool is normally emptied by the main loop, which most tests here never run. Clearing
        // it after the director is gone frees what was left to autorelease.
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Usable only after createView, since there is no view to cast before it.
    static cocos2d::GLViewImpl* view() {
        return static_cast<cocos2d::GLViewImpl*>(cocos2d::Director::getInstance()->getOpenGLView());
    }

    static cocos2d::Size frame() { return view()->getFrameSize(); }

    // Returns the checked ones in the order asked, so one comparison shows both what is marked and
    // what is not.
    std::vector<int> checkedOf(std::initializer_list<int> commands) const {
        std::vector<int> checked;
        for (int command : commands) {
            if (menu.isChecked(command)) checked.push_back(command);
        }
        return checked;
    }

    std::vector<int> zoomChecks() const {
        return checkedOf({Menu::ZOOM_ACTUAL, Menu::ZOOM_75, Menu::ZOOM_50, Menu::ZOOM_25});
    }

    DesktopWindowMenu menu;
};

TEST_F(DesktopWindowMenuTest, TheViewTakesTheOrientation) {
    menu.createView("landscape", 640, 960, true, 1.0f);
    // Landscape puts the longer side first: 640 x 960 becomes 960 x 640.
    EXPECT_EQ(frame(), cocos2d::Size(960, 640));
    EXPECT_EQ(menu.frameSize(), cocos2d::Size(960, 640));
    EXPECT_EQ(view()->getViewName(), "landscape");
    // Once only.
    menu.createView("again", 100, 100, true, 1.0f);
    EXPECT_EQ(view()->getViewName(), "landscape");

    DesktopWindowMenu portrait;
    // Takes the first view away, since createView does nothing while the director has one.
    cocos2d::Director::getInstance()->setOpenGLView(nullptr);
    portrait.createView("portrait", 640, 960, false, 1.0f);
    EXPECT_EQ(frame(), cocos2d::Size(640, 960));
    // The menu keeps its size with the longer side first whatever the orientation; only the view's
    // frame is turned.
    EXPECT_EQ(portrait.frameSize(), cocos2d::Size(960, 640));
}

TEST_F(DesktopWindowMenuTest, APresetSetsTheFrameAndStaysCheckedInBothOrientations) {
    menu.createView("t", 960, 640, true, 1.0f);
    // Set before any command, to show that resizing the frame does not lose it.
    view()->setDesignResolutionSize(480, 320, cocos2d::ResolutionPolicy::SHOW_ALL);
    menu.onCommand(Menu::FIRST_SCREEN_SIZE);
    EXPECT_EQ(frame(), cocos2d::Size(1280, 720));
    EXPECT_TRUE(menu.isChecked(Menu::FIRST_SCREEN_SIZE));
    EXPECT_TRUE(menu.isChecked(Menu::LANDSCAPE));
    EXPECT_FALSE(menu.isChecked(Menu::PORTRAIT));
    menu.onCommand(Menu::PORTRAIT);
    EXPECT_EQ(frame(), cocos2d::Size(720, 1280));
    // The 720 x 1280 frame still counts as the HD preset, because the sides are compared as 1280 x
    // 720.
    EXPECT_TRUE(menu.isChecked(Menu::FIRST_SCREEN_SIZE));
    EXPECT_TRUE(menu.isChecked(Menu::PORTRAIT));
    EXPECT_FALSE(menu.isChecked(Menu::LANDSCAPE));
    // The design resolution and its policy are kept.
    EXPECT_EQ(view()->getDesignResolutionSize(), cocos2d::Size(480, 320));
    EXPECT_EQ(view()->getResolutionPolicy(), cocos2d::ResolutionPolicy::SHOW_ALL);
    // Choosing the orientation it has already changes nothing.
    menu.onCommand(Menu::PORTRAIT);
    EXPECT_EQ(frame(), cocos2d::Size(720, 1280));
}

TEST_F(DesktopWindowMenuTest, APresetStoredTallIsNeverChecked) {
    menu.createView("t", 960, 640, true, 1.0f);
    // The frame takes the preset as stored; the marks compare the longer
    // side first, so the preset of the same size stored wide is the one
    // checked.
    menu.onCommand(Menu::FIRST_SCREEN_SIZE + 1);
    EXPECT_EQ(frame(), cocos2d::Size(720, 1280));
    EXPECT_EQ(checkedOf({Menu::FIRST_SCREEN_SIZE, Menu::FIRST_SCREEN_SIZE + 1, Menu::FIRST_SCREEN_SIZE + 2}),
              std::vector<int>{Menu::FIRST_SCREEN_SIZE});
    // Phone is stored wide, so it is marked itself, and the mark moves off HD.
    menu.onCommand(Menu::FIRST_SCREEN_SIZE + 2);
    EXPECT_EQ(checkedOf({Menu::FIRST_SCREEN_SIZE, Menu::FIRST_SCREEN_SIZE + 1, Menu::FIRST_SCREEN_SIZE + 2}),
              std::vector<int>{Menu::FIRST_SCREEN_SIZE + 2});
    // Commands past the presets do nothing.
    menu.onCommand(Menu::FIRST_SCREEN_SIZE + 3);
    // Calls the method directly with a number below the first preset; like the one past the last,
    // it leaves the frame at 960 x 640.
    menu.chooseScreenSize(Menu::FIRST_SCREEN_SIZE - 1);
    EXPECT_EQ(frame(), cocos2d::Size(960, 640));
}

TEST_F(DesktopWindowMenuTest, ZoomItemsFollowTheFactor) {
    menu.createView("t", 960, 640, true, 1.0f);
    // The marks are worked out on a refresh, not when asked for. onCommand brings them up to date
    // itself, but a factor set on the view directly needs this call.
    menu.refreshChecks();
    EXPECT_EQ(zoomChecks(), std::vector<int>{Menu::ZOOM_ACTUAL});
    menu.onCommand(Menu::ZOOM_50);
    EXPECT_FLOAT_EQ(view()->getFrameZoomFactor(), 0.5f);
    EXPECT_EQ(zoomChecks(), std::vector<int>{Menu::ZOOM_50});
    // A command that is no zoom item falls back to the actual size.
    menu.chooseZoom(Menu::ABOUT);
    EXPECT_FLOAT_EQ(view()->getFrameZoomFactor(), 1.0f);
    view()->setFrameZoomFactor(0.6f);
    menu.refreshChecks();
    // 0.6 equals none of the four factors, so no item is marked, not even the nearest.
    EXPECT_EQ(zoomChecks(), std::vector<int>{});
}

TEST_F(DesktopWindowMenuTest, KeepWindowTopFlipsItsFlagAndMark) {
    // The menu object exists already, so the setting is read no earlier than createView.
    runtime::runtimeSettings().windowTop = true;
    menu.createView("t", 960, 640, true, 1.0f);
    EXPECT_TRUE(menu.isAlwaysOnTop());
    menu.onCommand(Menu::KEEP_WINDOW_TOP);
    EXPECT_FALSE(menu.isAlwaysOnTop());
    EXPECT_FALSE(menu.isChecked(Menu::KEEP_WINDOW_TOP));
    menu.onCommand(Menu::KEEP_WINDOW_TOP);
    EXPECT_TRUE(menu.isChecked(Menu::KEEP_WINDOW_TOP));
}

TEST_F(DesktopWindowMenuTest, PresetsComeFirstInTheViewPopupInTheirOrder) {
    // No view has been created: the list of items does not depend on one.
    menu.addScreenSizeItems();
    std::vector<std::string> view;
    for (const Menu::Item& item : menu.items()) {
        if (item.popup == "&View") view.push_back(item.title);
    }
    EXPECT_EQ(view, (std::vector<std::string>{"HD", "Tall", "Phone", "&Portrait", "&Landscape", "&Actual(100%)",
                                              "Zoom Out(75%)", "Zoom Out(50%)", "Zoom Out(25%)"}));
    // The presets are inserted ahead of the popup's fixed items, not appended. The one item before
    // them belongs outside the View popup.
    EXPECT_EQ(menu.items()[1].command, Menu::FIRST_SCREEN_SIZE);
}

TEST_F(DesktopWindowMenuTest, AboutLogsItsTextsAndExitEndsTheHeadlessDirector) {
    menu.createView("t", 960, 640, true, 1.0f);
    testing::internal::CaptureStdout();
    menu.onCommand(Menu::ABOUT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "About Simulator\nCocos2d-x-Simulator\n");
    cocos2d::GLViewImpl* current = view();
    // Keeps the view alive past the main loop step below, in which the director gives it up.
    current->retain();
    menu.onCommand(Menu::EXIT);
    // The command only asks for the end; the window closes in the next step of the main loop.
    EXPECT_FALSE(current->windowShouldClose());
    cocos2d::Director::getInstance()->mainLoop();
    EXPECT_TRUE(current->windowShouldClose());
    current->release();
}

} // namespace
