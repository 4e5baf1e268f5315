// Results of engine classes that no unit publishes (bones, index data,
// skins, curves): null for none, undefined for a found one, and the script
// object of one that already stands for a script object.
#include "ScriptHostFixture.h"
#include "ScriptProxies.h"
#include "auto/jsb_cocos2dx_3d_auto.h"
#include "auto/jsb_cocos2dx_auto.h"
#include "cocos2d_specifics.h"

#include "3d/Skeleton3D.h"
#include "base/AutoreleasePool.h"

namespace {

class UnpublishedResultTest : public ScriptHostFixture {
protected:
    void SetUp() override {
        static const bool added = [] {
            ScriptingCore* core = ScriptingCore::getInstance();
            core->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            core->addRegisterFunction(cocos2d_specifics_registerAll);
            core->addRegisterFunction(jsb_cocos2dx_3d_auto_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
        skeleton = cocos2d::Skeleton3D::create();
        skeleton->retain();
        bone = cocos2d::Bone3D::create("hand");
        skeleton->addBone(bone);
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValue value(cx, nativeToScriptValue(cx, skeleton));
        JS_SetProperty(cx, global, "skeleton", value);
    }

    void TearDown() override {
        skeleton->release();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        ScriptHostFixture::TearDown();
    }

    cocos2d::Skeleton3D* skeleton = nullptr;
    cocos2d::Bone3D* bone = nullptr;
};

TEST_F(UnpublishedResultTest, FoundGivesUndefinedNoneGivesNull) {
    EXPECT_EQ(eval("skeleton.getBoneCount()"), "1");
    EXPECT_EQ(eval("String(skeleton.getBoneByName('hand'))"), "undefined");
    EXPECT_EQ(eval("String(skeleton.getBoneByName('foot'))"), "null");
    EXPECT_EQ(eval("String(skeleton.getRootBone(0))"), "undefined");
    EXPECT_EQ(eval("String(skeleton.getBoneByIndex(5))"), "null");
    // Whatever object a script hands for a bone is refused.
    EXPECT_EQ(eval("try { skeleton.getBoneIndex(skeleton); 'no exception' } catch (e) { e.message }"),
              "js_cocos2dx_3d_Skeleton3D_getBoneIndex : Error processing arguments");
}

} // namespace
