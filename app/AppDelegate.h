#pragma once

#include "app/Application.h"

// Answers the application's callbacks: opens the window, starts the script
// host with every registration unit, runs the boot and entry scripts, and
// tells the scripts when the application leaves or re-enters the foreground.
class AppDelegate : public cocos2d::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onHide() override;
    void onShow() override;
    void onEnterForeground() override;
    void configureGLContext() override;
};
