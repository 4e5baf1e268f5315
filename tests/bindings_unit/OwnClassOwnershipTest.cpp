// The program's own classes whose natives are engine objects: the script
// object holds one reference, so a node that keeps one as its user object
// keeps it whole across a restart of the script environment.
#include "JSBUtil4GuanDan.h"
#include "ScriptHostFixture.h"
#include "TqSoundManager_AUTO.h"
#include "XJutil.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "base/AutoreleasePool.h"

namespace {

class OwnClassOwnership : public ScriptHostFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ScriptHostFixture::SetUp();
        registerClasses();
    }
    void TearDown() override {
        drainPool();
        host->rebootHost();
        ScriptHostFixture::TearDown();
    }
    void registerClasses() {
        for (RegistrationFunction function : {jsb_cocos2dx_auto_registerAll, XJutil_registerAll,
                                              JSBUtil4GuanDan_registerAll, TqSoundManager_AUTO_registerAll}) {
            host->addRegisterFunction(function);
        }
        host->startHost();
        cx = host->getContext();
    }
    static void drainPool() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_P(OwnClassOwnership, ANodeKeepsItsUserObjectAcrossARestart) {
    auto* node = cocos2d::Node::create();
    node->retain();
    {
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx, nativeToScriptValue(cx, node));
        ASSERT_TRUE(JS_SetProperty(cx, global, "kept", value));
    }
    eval(std::string("kept.setUserObject(new ") + GetParam() + "())");
    cocos2d::Ref* held = node->getUserObject();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getReferenceCount(), 2u);

    drainPool();
    host->rebootHost();
    registerClasses();
    EXPECT_EQ(node->getUserObject(), held);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    node->release(); // frees the user object with it
}

INSTANTIATE_TEST_SUITE_P(Classes, OwnClassOwnership,
                         ::testing::Values("XJutil", "JSBUtil4GuanDan", "TqSoundManager_AUTO"));

} // namespace
