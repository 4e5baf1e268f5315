// The core registration alone, in a fresh global: every class of "cc" against
// its row, also after a restart.
#include "CoreConformance.h"
#include "ScriptHostFixture.h"
#include "auto/cocos2dx/ActionClasses.h"


namespace {

// The search-path functions of FileUtils do not enumerate: the hand-written
// functions that replace them later keep the flags they were made with.
const CoreConformance::FlagExceptions searchPathRows = {
    {"FileUtils.prototype.setSearchPaths", false},
    {"FileUtils.prototype.setSearchResolutionsOrder", false},
    {"FileUtils.prototype.getSearchPaths", false},
    {"FileUtils.prototype.getSearchResolutionsOrder", false},
};

class CoreRegistrationTest : public ScriptHostFixture {
protected:
    void SetUp() override {
        // The static initializer runs once per process however many tests use the fixture, so the
        // shared ScriptingCore gets the function a single time. It stands before the base SetUp so
        // that the function is in place for whatever that starts.
        static const bool added = [] {
            ScriptingCore::getInstance()->addRegisterFunction(jsb_cocos2dx_auto_registerAll);
            return true;
        }();
        (void)added;
        ScriptHostFixture::SetUp();
    }

    // The differences of the current registration, one per line.
    std::string differences() {
        JS::RootedObject global(cx, host->getGlobal());
        // The realm is entered before the comparison, which takes Object.prototype from the
        // current realm. A missing "cc" gives a text that is not empty, so the callers' comparison
        // with "" fails.
        JSAutoRealm realm(cx, global);
        JS::RootedValue cc(cx);
        if (!JS_GetProperty(cx, global, "cc", &cc) || !cc.isObject()) return "no cc";
        JS::RootedObject ns(cx, &cc.toObject());
        CoreConformance conformance(cx, ns, searchPathRows);
        std::string text;
        for (const std::string& line : conformance.check()) text += line + "\n";
        return text;
    }
};

TEST_F(CoreRegistrationTest, EveryClassStandsWhereItsRowPutsIt) { EXPECT_EQ(differences(), ""); }

TEST_F(CoreRegistrationTest, ARestartMakesEveryClassAnewChainedToItsParentsNewPrototype) {
    // Marks two prototypes of the first run. ParticleExplosion inherits from ParticleSystem, so
    // after the restart the "in" test would also see a mark through a chain that still led to the
    // old parent.
    eval("cc.Node.prototype.firstRun = true; cc.ParticleSystem.prototype.firstRun = true");
    host->startHost();
    // The fixture keeps its own copy of the context pointer, which must be read again after the
    // restart before it is used.
    cx = host->getContext();
    EXPECT_EQ(eval("'firstRun' in cc.Node.prototype || 'firstRun' in cc.ParticleExplosion.prototype"), "false");
    EXPECT_EQ(differences(), "");
}

TEST_F(CoreRegistrationTest, ChainsThatTheNamesDoNotTell) {
    // Pairs of an expression and its result as text. They run in order in one global, so the pair
    // that replaces addChild for all nodes stands last.
    const char* const cases[][2] = {
        {"Object.getPrototypeOf(cc.ParticleSystem.prototype).hasOwnProperty('ctor')", "true"},
        {"cc.ParticleSystem.prototype.hasOwnProperty('setTextureWithRect')", "true"},
        {"['Explosion','Fire','Fireworks','Flower','Galaxy','Meteor','Rain','Smoke','Snow','Spiral','Sun']"
         ".every(function (n) { return Object.getPrototypeOf(cc['Particle' + n].prototype) === "
         "cc.ParticleSystem.prototype; })",
         "true"},
        {"Object.getPrototypeOf(cc.TransitionEaseScene.prototype) === Object.prototype", "true"},
        {"new cc.LabelTTF() instanceof cc.Label", "false"},
        {"new cc.LabelTTF() instanceof cc.Node", "true"},
        {"Object.getPrototypeOf(cc.TextFieldTTF.prototype) === cc.Label.prototype", "true"},
        {"Object.getPrototypeOf(cc.Label.prototype) === cc.SpriteBatchNode.prototype", "true"},
        {"Object.getPrototypeOf(cc.CallFunc.prototype) === cc._CallFunc.prototype", "true"},
        {"cc.Hide.prototype.hasOwnProperty('__nativeObj') && typeof cc.Hide.prototype.clone", "function"},
        {"delete cc.Node.prototype.__nativeObj", "false"},
        {"cc.Node.prototype.addChild = function () { return 'mine'; }; new cc.Node().addChild()", "mine"},
    };
    for (const auto& entry : cases) EXPECT_EQ(eval(entry[0]), entry[1]) << entry[0];
}

TEST_F(CoreRegistrationTest, AClassThatCannotBeMadeIsNamedOnceAndTheRestGoOn) {
    JS::RootedObject global(cx, host->getGlobal());
    JSAutoRealm realm(cx, global);
    JS::RootedObject sealed(cx, JS_NewPlainObject(cx));
    // Nothing can be defined on a frozen object, which makes the registration of a class fail on
    // purpose.
    ASSERT_TRUE(JS_FreezeObject(cx, sealed));
    testing::internal::CaptureStdout();
    js_cocos2dx_Hide_register(cx, sealed);
    // A second class follows the failed one to show that the first failure does not stop it.
    js_cocos2dx_Place_register(cx, sealed);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(JS_IsExceptionPending(cx));
    EXPECT_NE(log.find("\"Hide\""), std::string::npos) << log;
    // First and last position agree only when the name occurs once. The check before it is needed
    // because both would also agree if the name were absent.
    EXPECT_EQ(log.find("\"Hide\""), log.rfind("\"Hide\"")) << log;
    EXPECT_NE(log.find("\"Place\""), std::string::npos) << log;
}

} // namespace
