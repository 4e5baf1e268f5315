// Scene transitions from a red scene to a blue one, drawn offscreen at a
// fixed frame step: their lifecycle calls, their handover and their looks.
#include "../renderer/RenderFixture.h"

#include "2d/LayerColor.h"
#include "2d/TransitionsFlip.h"
#include "2d/TransitionsGrid.h"
#include "2d/TransitionsMotion.h"
#include "2d/TransitionsTexture.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Shared by all scenes and tests, in the order the calls arrive; SetUp clears it before a test
// body begins.
std::vector<std::string> journal;

// A scene of one colour that notes its four lifecycle calls.
class ColourScene : public Scene {
public:
    static ColourScene* create(const std::string& name, const Color4B& colour) {
        auto* scene = new ColourScene();
        scene->init();
        scene->autorelease();
        scene->setName(name);
        scene->addChild(LayerColor::create(colour));
        return scene;
    }
    // The base class runs first in each of the four overrides, so an entry stands for a call that
    // has already reached the scene's children.
    void onEnter() override {
        Scene::onEnter();
        journal.push_back(getName() + " enter");
    }
    void onExit() override {
        Scene::onExit();
        journal.push_back(getName() + " exit");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal.push_back(getName() + " finished entering");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal.push_back(getName() + " starts leaving");
    }
};

using Make = std::function<TransitionScene*(float, Scene*)>;

struct Kind {
    const char* name;
    Make make;
};

// Kinds whose create needs a further argument, such as the page turn's direction, have a lambda of
// their own in the table.
template <class T>
Make plain() {
    return [](float duration, Scene* scene) { return T::create(duration, scene); };
}

// The order counts: the test that walks the table keeps one director, so each kind starts from the
// scene the row before it left running. The 7 cast to an orientation matches no enumerator.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"Fade", plain<TransitionFade>()},
        {"FadeTR", plain<TransitionFadeTR>()},
        {"FadeBL", plain<TransitionFadeBL>()},
        {"FadeUp", plain<TransitionFadeUp>()},
        {"FadeDown", plain<TransitionFadeDown>()},
        {"MoveInL", plain<TransitionMoveInL>()},
        {"MoveInR", plain<TransitionMoveInR>()},
        {"MoveInT", plain<TransitionMoveInT>()},
        {"MoveInB", plain<TransitionMoveInB>()},
        {"SlideInL", plain<TransitionSlideInL>()},
        {"SlideInR", plain<TransitionSlideInR>()},
        {"SlideInT", plain<TransitionSlideInT>()},
        {"SlideInB", plain<TransitionSlideInB>()},
        {"SplitCols", plain<TransitionSplitCols>()},
        {"SplitRows", plain<TransitionSplitRows>()},
        {"TurnOffTiles", plain<TransitionTurnOffTiles>()},
        {"JumpZoom", plain<TransitionJumpZoom>()},
        {"RotoZoom", plain<TransitionRotoZoom>()},
        {"ShrinkGrow", plain<TransitionShrinkGrow>()},
        {"PageTurn", [](float d, Scene* s) { return TransitionPageTurn::create(d, s, false); }},
        {"CrossFade", plain<TransitionCrossFade>()},
        {"FlipX", plain<TransitionFlipX>()},
        {"FlipY", plain<TransitionFlipY>()},
        {"FlipAngular", plain<TransitionFlipAngular>()},
        {"ZoomFlipX", plain<TransitionZoomFlipX>()},
        {"ZoomFlipY", plain<TransitionZoomFlipY>()},
        {"ZoomFlipAngular", plain<TransitionZoomFlipAngular>()},
        {"FlipX unknown orientation",
         [](float d, Scene* s) { return TransitionFlipX::create(d, s, static_cast<TransitionScene::Orientation>(7)); }},
        {"Progress", plain<TransitionProgress>()},
        {"ProgressRadialCCW", plain<TransitionProgressRadialCCW>()},
        {"ProgressRadialCW", plain<TransitionProgressRadialCW>()},
        {"ProgressHorizontal", plain<TransitionProgressHorizontal>()},
        {"ProgressVertical", plain<TransitionProgressVertical>()},
        {"ProgressInOut", plain<TransitionProgressInOut>()},
        {"ProgressOutIn", plain<TransitionProgressOutIn>()},
        {"PageTurn backwards", [](float d, Scene* s) { return TransitionPageTurn::create(d, s, true); }},
    };
    return all;
}

class TransitionTest : public RenderFixture {
protected:
    void SetUp() override {
        // Put in the environment before the fixture's own set-up runs, so that the value is there
        // from the start. At 0.25 s a frame, a transition of one second needs four steps after the
        // frame that starts it.
        setenv("ENGINE_FRAME_STEP", "0.25", 1);
        RenderFixture::SetUp();
        // Black is neither red nor blue, so a spot that no scene covers fails the colour checks
        // instead of passing for one of them.
        director->setClearColor(Color4F(0, 0, 0, 1));
        red = ColourScene::create("red", Color4B(255, 0, 0, 255));
        blue = ColourScene::create("blue", Color4B(0, 0, 255, 255));
        director->runWithScene(red);
        drawFrame();
        // The frame just drawn notes red's own entering. Dropping those entries lets a test begin
        // with an empty journal and red already in.
        journal.clear();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        unsetenv("ENGINE_FRAME_STEP");
    }
    // Frames until the scene runs (at most a few seconds' worth).
    void drawUntilRunning(Scene* scene) {
        // Sixteen frames are four seconds, well beyond the longest transition here. The limit
        // turns a handover that never comes into a failed check in the caller instead of an
        // endless loop.
        for (int frame = 0; frame < 16 && director->getRunningScene() != scene; ++frame) drawFrame();
        drawFrame();
    }
    // Counts the sampled pixels near each colour.
    void countColours(int* reds, int* blues) {
        *reds = *blues = 0;
        // Samples lie at 2, 7, 12 and so on to 62 on both axes: 13 by 13, or 169 in all. Black or
        // blended pixels add to neither count.
        for (int x = 2; x < 64; x += 5) {
            for (int y = 2; y < 64; y += 5) {
                const pixels::Rgba p = pixel(x, y);
                *reds += p.r > 200 && p.b < 50;
                *blues += p.b > 200 && p.r < 50;
            }
        }
    }

    ColourScene* red = nullptr;
    ColourScene* blue = nullptr;
};

// The direction alternates: the first kind goes from red to blue, the second from blue to red, and
// so on down the table.
TEST_F(TransitionTest, EveryKindEndsOnTheBlueSceneWithTheLifecycleInOrder) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        journal.clear();
        ColourScene* from = director->getRunningScene() == red ? red : blue;
        ColourScene* to = from == red ? blue : red;
        TransitionScene* transition = kind.make(1.0f, to);
        ASSERT_NE(transition, nullptr);
        director->replaceScene(transition);
        drawUntilRunning(to);
        EXPECT_EQ(director->getRunningScene(), to);
        // The outgoing scene hears first that it is leaving, then both scenes are in together
        // while the picture changes; the handover takes the old one out before the new one learns
        // that its entering is over. Comparing the whole journal also catches a call made twice.
        const std::vector<std::string> expected = {from->getName() + " starts leaving", to->getName() + " enter",
                                                   from->getName() + " exit", to->getName() + " finished entering"};
        EXPECT_EQ(journal, expected);
        // A scene left scaled or shifted by the transition can still cover the centre, so a corner
        // is read as well.
        const pixels::Rgba centre = pixel(32, 32), corner = pixel(2, 2);
        if (to == blue) {
            EXPECT_PIXEL(centre, 0, 0, 255, 255, 8);
            EXPECT_PIXEL(corner, 0, 0, 255, 255, 8);
        } else {
            EXPECT_PIXEL(centre, 255, 0, 0, 255, 8);
            EXPECT_PIXEL(corner, 255, 0, 0, 255, 8);
        }
    }
}

TEST_F(TransitionTest, HalfWayLooks) {
    auto halfWay = [&](TransitionScene* transition) {
        director->replaceScene(transition);
        for (int i = 0; i < 3; ++i) drawFrame(); // start, then two quarters
    };
    halfWay(TransitionFade::create(1, blue));
    const pixels::Rgba dark = pixel(32, 32);
    EXPECT_LT(dark.r + dark.g + dark.b, 30) << "fade to black is dark half-way";
    drawUntilRunning(blue);

    halfWay(TransitionCrossFade::create(1, red));
    const pixels::Rgba mixed = pixel(32, 32); // the frame's alpha is no colour
    // Equal parts of red (255, 0, 0) and blue (0, 0, 255) give about 128, 0, 128.
    EXPECT_NEAR(mixed.r, 128, 12);
    EXPECT_NEAR(mixed.g, 0, 12);
    EXPECT_NEAR(mixed.b, 128, 12);
    drawUntilRunning(red);

    halfWay(TransitionMoveInL::create(1, blue));
    EXPECT_PIXEL(pixel(2, 32), 0, 0, 255, 255, 8);
    EXPECT_PIXEL(pixel(62, 32), 255, 0, 0, 255, 8);
    drawUntilRunning(blue);

    halfWay(TransitionMoveInL::create(1, red));
    EXPECT_PIXEL(pixel(2, 32), 255, 0, 0, 255, 8);
    EXPECT_PIXEL(pixel(62, 32), 0, 0, 255, 255, 8);
    drawUntilRunning(red);

    int reds = 0, blues = 0;
    for (const Make& make : {plain<TransitionSplitCols>(), plain<TransitionSplitRows>(),
                             plain<TransitionTurnOffTiles>()}) {
        ColourScene* to = director->getRunningScene() == red ? blue : red;
        halfWay(make(1, to));
        countColours(&reds, &blues);
        // The exact pattern is left open; it is enough that each colour shows in more than 10 of
        // the 169 samples.
        EXPECT_GT(reds, 10);
        EXPECT_GT(blues, 10);
        drawUntilRunning(to);
    }
}

// Pushing leaves red on the stack below. Once the slide is over, blue stands in the transition's
// place, so a single pop leads straight back to red, which goes through its entering calls again.
TEST_F(TransitionTest, PushAndPopThroughATransition) {
    director->pushScene(TransitionSlideInL::create(0.5f, blue));
    drawUntilRunning(blue);
    EXPECT_EQ(journal.back(), "blue finished entering");
    EXPECT_EQ(red->getReferenceCount() > 0, true);
    director->popScene();
    drawUntilRunning(red);
    EXPECT_EQ(director->getRunningScene(), red);
    EXPECT_PIXEL(pixel(32, 32), 255, 0, 0, 255, 8);
    EXPECT_EQ(journal.back(), "red finished entering");
}

TEST_F(TransitionTest, ReplacingDuringATransitionEndsItCleanly) {
    ColourScene* green = ColourScene::create("green", Color4B(0, 255, 0, 255));
    director->replaceScene(TransitionFade::create(1, blue));
    drawFrame();
    drawFrame();
    director->replaceScene(green);
    drawUntilRunning(green);
    for (int i = 0; i < 6; ++i) drawFrame(); // a finish left behind changes nothing
    EXPECT_EQ(director->getRunningScene(), green);
    EXPECT_PIXEL(pixel(32, 32), 0, 255, 0, 255, 8);
    for (const char* name : {"red", "blue", "green"}) {
        int enters = 0, exits = 0;
        for (const std::string& line : journal) {
            enters += line == std::string(name) + " enter";
            exits += line == std::string(name) + " exit";
        }
        // Red entered before the journal was cleared, so it shows no entering and one exit; blue
        // goes in and out once; green goes in and stays.
        EXPECT_EQ(enters, std::string(name) == "red" ? 0 : 1) << name;
        EXPECT_EQ(exits, std::string(name) == "green" ? 0 : 1) << name;
    }
}

// Follows the journal from the set-up (red running): no scene enters twice,
// and none hears of its entering's end, of its leaving or leaves unless it
// has entered; at the end only `last` is in.
void expectEachEntersOnce(const std::string& last) {
    std::map<std::string, bool> in = {{"red", true}};
    for (const std::string& line : journal) {
        // Only the first space divides: "blue finished entering" gives "blue" and "finished
        // entering". Scene names must therefore hold no space.
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space), what = line.substr(space + 1);
        if (what == "enter") {
            EXPECT_FALSE(in[name]) << name << " entered twice";
            in[name] = true;
        } else {
            EXPECT_TRUE(in[name]) << name << " " << what << " without having entered";
            if (what == "exit") in[name] = false;
        }
    }
    for (const auto& [name, entered] : in) EXPECT_EQ(entered, name == last) << name;
}

TEST_F(TransitionTest, ATransitionPushedOverAnotherAndPoppedEndsOnTheFirstOnesScene) {
    ColourScene* green = ColourScene::create("green", Color4B(0, 255, 0, 255));
    TransitionScene* first = TransitionFade::create(1, blue);
    director->replaceScene(first);
    drawFrame();
    drawFrame();
    TransitionScene* second = TransitionFade::create(1, green);
    director->pushScene(second);
    drawFrame();
    EXPECT_NE(second->getOutScene(), first) << "the first transition ended as the second began";
    drawFrame();
    // The second transition is taken away in mid-fade, so green has to leave again. Below it on
    // the stack stands what the first one led to, blue. The eight frames that follow, 2 s, leave
    // time for anything still pending.
    director->popScene();
    for (int i = 0; i < 8; ++i) drawFrame();
    EXPECT_EQ(director->getRunningScene(), blue);
    EXPECT_PIXEL(pixel(32, 32), 0, 0, 255, 255, 8);
    expectEachEntersOnce("blue");
}

TEST_F(TransitionTest, SceneChangesInOneFrameDuringATransitionEndOnTheLast) {
    ColourScene* green = ColourScene::create("green", Color4B(0, 255, 0, 255));
    director->replaceScene(TransitionFade::create(1, blue));
    drawFrame();
    // No frame is drawn between this push and the pop, so the next frame sees only the state after
    // both: the first fade's level is on top again, and blue runs there without waiting for the
    // fade's full second.
    director->pushScene(TransitionFade::create(1, green));
    director->popScene();
    drawFrame();
    EXPECT_EQ(director->getRunningScene(), blue);
    director->pushScene(TransitionFade::create(1, green));
    drawFrame();
    // Three changes before the next frame. The push and the replacement only touch levels above
    // the root, and popToRootScene drops those, which leaves blue.
    director->pushScene(TransitionFade::create(1, red));
    director->replaceScene(TransitionFade::create(1, green));
    director->popToRootScene();
    for (int i = 0; i < 8; ++i) drawFrame();
    EXPECT_EQ(director->getRunningScene(), blue);
    expectEachEntersOnce("blue");
}

// Calling finish by hand ends the fade long before its second is up. Blue has entered by then, so
// its leaving could be noted twice or not at all when green comes; the walk through the journal
// rules out both.
TEST_F(TransitionTest, AReplaceRightAfterATransitionFinishesLeavesItsSceneOnce) {
    ColourScene* green = ColourScene::create("green", Color4B(0, 255, 0, 255));
    TransitionScene* fade = TransitionFade::create(1, blue);
    director->replaceScene(fade);
    drawFrame();
    fade->finish(); // hands blue over at the next frame...
    director->replaceScene(green); // ...which a later change overrides
    for (int i = 0; i < 4; ++i) drawFrame();
    EXPECT_EQ(director->getRunningScene(), green);
    expectEachEntersOnce("green");
}

TEST_F(TransitionTest, AnEndedTransitionLeavesNoMotionOnItsScenes) {
    director->pushScene(TransitionSlideInL::create(1, blue));
    drawFrame();
    drawFrame();
    director->popScene(); // red slid half out: it comes back whole and stays
    for (int i = 0; i < 8; ++i) drawFrame();
    EXPECT_EQ(director->getRunningScene(), red);
    // The slide moves both scenes, and either may be shown again, so the offsets have to be undone
    // even though the slide was cut short.
    EXPECT_EQ(red->getPosition(), Vec2::ZERO);
    EXPECT_EQ(blue->getPosition(), Vec2::ZERO);
    EXPECT_PIXEL(pixel(2, 32), 255, 0, 0, 255, 8);
    EXPECT_PIXEL(pixel(62, 32), 255, 0, 0, 255, 8);
    expectEachEntersOnce("red");
}

TEST_F(TransitionTest, ATransitionNeitherLeadsBackToItselfNorChangesSceneWhileRunning) {
    TransitionScene* fade = TransitionFade::create(1, blue);
    TransitionScene* around = TransitionFade::create(1, fade);
    // The transition around leads to fade, so accepting it as fade's own incoming scene would
    // close a circle; the next line tries the same with one more transition in between. A refusal
    // has to leave the scene set earlier in place.
    EXPECT_FALSE(fade->initWithDuration(1, around));
    EXPECT_FALSE(fade->initWithDuration(1, TransitionFade::create(1, around)));
    EXPECT_EQ(fade->getInScene(), blue);
    director->replaceScene(fade);
    drawFrame();
    EXPECT_FALSE(fade->initWithDuration(1, red));
    drawUntilRunning(blue);
    expectEachEntersOnce("blue");
}

TEST_F(TransitionTest, ATransitionWithoutAnInSceneChangesNothing) {
    // Built with new, since create gives null for a missing scene, as the last check shows. The
    // calls that follow have no incoming scene to work on and must leave red running.
    auto* empty = new TransitionFade();
    empty->autorelease();
    director->replaceScene(empty);
    director->pushScene(empty);
    empty->finish();
    empty->hideOutShowIn();
    drawFrame();
    EXPECT_EQ(director->getRunningScene(), red);
    EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
}

} // namespace
