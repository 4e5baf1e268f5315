#pragma once

#include "ScriptHostFixture.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"
#include "jsb_opengl_manual.h"

#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"

#include <cstdlib>

// The script host with "cc" (generated and hand-written) and "gl" over a headless view of its own (an
// offscreen GL context current on this thread); the director and its view
// go after each test.
class GLHostFixture : public ScriptHostFixture {
protected:
    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        ScriptHostFixture::SetUp();
        view = cocos2d::GLViewImpl::createWithRect("gl", cocos2d::Rect(0, 0, 64, 64));
        cocos2d::Director::getInstance()->setOpenGLView(view);
        host->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
        host->addRegisterFunction(cocos2d_specifics_registerAll);
        host->addRegisterFunction(gl_registerAll);
        host->startHost();
        cx = host->getContext();
    }

    void TearDown() override {
        cocos2d::Director::destroyInstance();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }

    cocos2d::GLViewImpl* view = nullptr;
};
