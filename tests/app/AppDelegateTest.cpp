/*
 * Launches the real application once for the whole run and checks the order of its launch steps,
 * its background and foreground callbacks, and repeated restarts. Two scripts in a temporary game
 * folder call a native probe during the launch, so the order is read from what the probe recorded
 * at the time and not from the end state. The tests share that one application, its director and
 * the audio engine, so the fixture undoes its own changes. The launch test must run before the
 * restart test, since a restart changes the registration list it inspects.
 */
#include "AppDelegate.h"
#include "LaunchConfig.h"
#include "ScriptingCore.h"
#include "TempFolder.h"
#include "ToneFiles.h"
#include "cocos2d.h"
#include "renderer/GLStateCache.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cocos2d::Director;
using CocosDenshion::SimpleAudioEngine;

// What the probe saw at each call from a script.
struct ProbeRecord {
    std::string label;
    bool hasView;
    // GL answers on this (the main) thread.
    bool glCurrent;
    double interval;
    bool engineInstalled;
    size_t registrations;
};
std::vector<ProbeRecord> probes;

bool probe(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedString text(cx, args[0].toString());
    JS::UniqueChars label = JS_EncodeStringToUTF8(cx, text);
    Director* director = Director::getInstance();
    // The context check short-circuits, so glGetString is called only when a context is available.
    const bool glCurrent = cocos2d::GL::isContextAvailable() && glGetString(GL_VERSION) != nullptr;
    probes.push_back({label.get(), director->getOpenGLView() != nullptr, glCurrent, director->getAnimationInterval(),
                      cocos2d::ScriptEngineManager::installedEngine() == ScriptingCore::getInstance(),
                      ScriptingCore::getInstance()->getRegistrationList().size()});
    args.rval().setUndefined();
    return true;
}

void defineProbe(JSContext* cx, JS::HandleObject global) { JS_DefineFunction(cx, global, "probe", probe, 1, 0); }

// One application for the whole run, launched in a game folder of its own
// without a window.
class Application : public ::testing::Environment {
public:
    // The headless switch, both scripts, the search path and the probe must be in place before
    // onLaunch. Were the probe added later, the scripts would find no such function and record
    // nothing. Added here, it stands second in the registration list, between the host natives and
    // the 26 units.
    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        game = new TempFolder();
        // The typeof guard lets the same scripts run in a context without the probe, as after a
        // restart, where they only log.
        game->write("script/jsb_boot.js", "if (typeof probe == 'function') probe('boot'); log('boot ran');");
        game->write("main.js", "if (typeof probe == 'function') probe('entry'); var fromEntry = 1; log('entry ran');");
        cocos2d::FileUtils::getInstance()->setSearchPaths({game->path()});
        app = new AppDelegate();
        ScriptingCore::getInstance()->addRegisterFunction(defineProbe);
        app->onLaunch();
    }
    void TearDown() override {
        delete app;
        delete game;
    }

    static AppDelegate* app;
    static TempFolder* game;
};
AppDelegate* Application::app = nullptr;
TempFolder* Application::game = nullptr;
// Runs during static initialisation, before the tests start; the comma expression turns the call
// into a value for the constant. GoogleTest takes ownership of the environment.
const bool registered = (::testing::AddGlobalTestEnvironment(new Application), true);

// Reads the records made during SetUp. engineInstalled is false in the boot script and true in the
// entry script, which places the installation between the two.
TEST(AppDelegateLaunch, RegistersStartsOpensTheViewBootsInstallsAndRunsTheEntry) {
    ASSERT_EQ(probes.size(), 2u);
    const ProbeRecord& boot = probes[0];
    const ProbeRecord& entry = probes[1];
    EXPECT_EQ(boot.label, "boot");
    EXPECT_TRUE(boot.hasView);
    EXPECT_TRUE(boot.glCurrent) << "the context made while the host started is current before the first script";
    EXPECT_DOUBLE_EQ(boot.interval, 1.0 / 60);
    EXPECT_FALSE(boot.engineInstalled) << "the boot script runs before the host is the engine's script engine";
    EXPECT_EQ(boot.registrations, 28u) << "host natives, the probe and the 26 units";
    EXPECT_EQ(entry.label, "entry");
    EXPECT_TRUE(entry.engineInstalled);

    cocos2d::GLView* view = Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize().width, 960);
    EXPECT_EQ(view->getFrameSize().height, 640);
    EXPECT_EQ(view->getViewName(), "kavrin");
    const auto& list = ScriptingCore::getInstance()->getRegistrationList();
    EXPECT_EQ(list.front(), &ScriptingCore::registerHostNatives);
    EXPECT_EQ(list[1], &defineProbe);
}

// The state of the director and the audio engine when each custom event arrives.
struct EventSeen {
    std::string name;
    bool animationStopped;
    bool musicPaused;
};

// Keeps looping music and an effect running; the effect lasts 5 s so that it is still alive when a
// test checks its state.
class ForegroundCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        for (const char* name : {"game_on_hide", "game_on_show"}) {
            // The lambda holds this fixture, while the dispatcher lives on after it, so TearDown
            // has to remove the listeners.
            listeners.push_back(dispatcher->addCustomEventListener(name, [this, name](cocos2d::EventCustom*) {
                seen.push_back({name, Director::getInstance()->isAnimationStopped(),
                                SimpleAudioEngine::getInstance()->isBackgroundMusicPaused()});
            }));
        }
        ASSERT_TRUE(writeTone(Application::game->pathOf("music.mp3"), {toneformat::mp3(), 2, 44100, 2.0}));
        ASSERT_TRUE(writeTone(Application::game->pathOf("effect.wav"), {toneformat::wav16(), 1, 22050, 5.0}));
        audio->playBackgroundMusic("music.mp3", true);
        effect = audio->playEffect("effect.wav");
        ASSERT_NE(effect, 0u);
        ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    }
    void TearDown() override {
        for (auto* listener : listeners) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        // Needed when a test ends between the background and foreground calls, which would leave
        // the animation stopped for later tests.
        Director::getInstance()->startAnimation();
        audio->stopBackgroundMusic();
        audio->stopAllEffects();
    }

    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    unsigned int effect = 0;
    std::vector<cocos2d::EventListenerCustom*> listeners;
    std::vector<EventSeen> seen;
};

// What the listener sees fixes the order. On hiding, the animation has already stopped but the
// music is not yet paused; on showing, the animation runs again while the music is still paused.
// Checks made only after the calls could not show this.
TEST_F(ForegroundCallbacks, EnterBackgroundStopsAnimationBeforeTheEventAndPausesAudioAfter) {
    Application::app->onEnterBackground();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "game_on_hide");
    EXPECT_TRUE(seen[0].animationStopped);
    EXPECT_FALSE(seen[0].musicPaused);
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_EQ(audio->getEffectState(effect), SimpleAudioEngine::EffectState::PAUSED);

    Application::app->onEnterForeground();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "game_on_show");
    EXPECT_FALSE(seen[1].animationStopped);
    EXPECT_TRUE(seen[1].musicPaused);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getEffectState(effect), SimpleAudioEngine::EffectState::PLAYING);
}

TEST_F(ForegroundCallbacks, HideAndShowOnlySendTheirEvent) {
    Application::app->onHide();
    Application::app->onShow();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "game_on_hide");
    EXPECT_EQ(seen[1].name, "game_on_show");
    EXPECT_FALSE(seen[0].animationStopped);
    EXPECT_FALSE(seen[1].musicPaused);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getEffectState(effect), SimpleAudioEngine::EffectState::PLAYING);
}

TEST(AppDelegateRestart, RestartsTheScriptEnvironmentAgainAndAgain) {
    Director* director = Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    ScriptingCore* host = ScriptingCore::getInstance();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const unsigned int generation = host->getContextGeneration();
        testing::internal::CaptureStdout();
        // In cocos2d restart only makes a request, which the next mainLoop carries out, so the
        // capture spans both calls. The exact comparison also demands that boot comes before entry
        // and that nothing else is printed.
        director->restart();
        director->mainLoop();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "JS: boot ran\nJS: entry ran\n");
        EXPECT_EQ(host->getContextGeneration(), generation + 1);
        EXPECT_EQ(director->getOpenGLView(), view) << "one window for the whole run";
        EXPECT_EQ(cocos2d::ScriptEngineManager::installedEngine(), host);
        const auto& list = host->getRegistrationList();
        // One fewer than the 28 at launch: the host natives and the 26 units are there, the probe
        // is not.
        ASSERT_EQ(list.size(), 27u);
        EXPECT_EQ(list.front(), &ScriptingCore::registerHostNatives);
        // Frames keep running on the new context.
        director->mainLoop();
    }
}

} // namespace
