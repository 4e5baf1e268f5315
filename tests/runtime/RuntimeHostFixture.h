#pragma once

#include "ConnectWaitLayer.h"
#include "LoopbackClient.h"
#include "Runtime.h"
#include "RuntimeSettings.h"
#include "ScriptHostFixture.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"

#include "2d/Scene.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

// The script host with the core registrations, a headless view of 640 by
// 400 and the runtime's settings for a test: every server on a port the
// system chooses. A test launches the runtime itself; it goes with the
// director and the host's context after the test.
class RuntimeHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        ScriptHostFixture::SetUp();
        runtime::RuntimeSettings& settings = runtime::runtimeSettings();
        settings = runtime::RuntimeSettings();
        settings.consolePort = 0;
        settings.uploadPort = 0;
        settings.debugPort = 0;
        std::filesystem::remove_all(cocos2d::FileUtils::getInstance()->getWritablePath());
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->addRegisterFunction(cocos2d_specifics_registerAll);
        cocos2d::Director::getInstance()->setOpenGLView(
            cocos2d::GLViewImpl::createWithRect("runtime", cocos2d::Rect(0, 0, 640, 400)));
    }

    void TearDown() override {
        runtime::shutDownRuntime();
        cocos2d::Director::destroyInstance();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }

    void launch(bool landscape = true) {
        runtime::runtimeSettings().landscape = landscape;
        runtime::setUpRuntime();
        runtime::launchRuntime();
        cx = host->getContext();
        frame();
    }

    static void frame() { cocos2d::Director::getInstance()->mainLoop(); }

    // Runs frames until the work on another thread is done; its result.
    template <class T> static T stepUntil(std::future<T>& work) {
        while (work.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) frame();
        return work.get();
    }

    static runtime::ConnectWaitLayer* waitLayer() {
        cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (cocos2d::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<runtime::ConnectWaitLayer*>(child)) return layer;
        }
        return nullptr;
    }
};
