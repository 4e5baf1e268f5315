/*
 * Drives the director frame by frame and checks its scene stack, its matrix stacks, its guard
 * against nested frames, its timing and its first-frame message. Scenes write their enter, exit
 * and cleanup calls into a shared journal, which frame() draws into and then empties, so a test
 * sees just what the latest changes caused. The tests of environment settings destroy the
 * director, set the variable, open a view and unset the variable again, so that the setting
 * reaches that one director and does not leak into later tests.
 */
#include "JournalScene.h"
#include "RenderFixture.h"

#include "2d/Scene.h"
#include "base/Scheduler.h"
#include "renderer/GLStateCache.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class DirectorTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The journal outlives a single test, so lines left by an earlier one would show up in the
        // first frame() here.
        journal.clear();
    }
    // What happened since the last frame, this one included.
    std::vector<std::string> frame() {
        drawFrame();
        std::vector<std::string> seen;
        // Swapping with an empty vector hands the lines over and clears the journal in one step,
        // so no line is reported twice.
        seen.swap(journal);
        return seen;
    }
};

using Lines = std::vector<std::string>;

TEST_F(DirectorTest, SceneChangesTakeEffectAsTheNextFrameStarts) {
    JournalScene* a = JournalScene::create("a");
    director->runWithScene(a);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(frame(), Lines({"enter a"}));
    EXPECT_EQ(director->getRunningScene(), a);

    director->pushScene(JournalScene::create("b"));
    EXPECT_EQ(frame(), Lines({"exit a", "enter b"})) << "a pushed scene keeps the one below";
    director->replaceScene(JournalScene::create("c"));
    EXPECT_EQ(frame(), Lines({"exit b", "cleanup b", "enter c"}));
    director->pushScene(JournalScene::create("d"));
    // The result is dropped on purpose: the call lets the push take effect and empties the
    // journal.
    frame();
    director->pushScene(JournalScene::create("e"));
    frame();
    // The stack is a, c, d, e, and level 2 keeps a and c. Since d had exited when e was pushed, it
    // is only cleaned up, while e still has to exit first.
    director->popToSceneStackLevel(2);
    EXPECT_EQ(frame(), Lines({"cleanup d", "exit e", "cleanup e", "enter c"}));
    director->popToRootScene();
    EXPECT_EQ(frame(), Lines({"exit c", "cleanup c", "enter a"}));
    director->popToSceneStackLevel(5); // beyond the stack: nothing
    director->popToSceneStackLevel(-1);
    EXPECT_EQ(frame(), Lines());
    // Both changes fall between two frames, so f never enters and has no exit to report. The scene
    // that exits is a, which was still running.
    director->pushScene(JournalScene::create("f"));
    director->replaceScene(JournalScene::create("g"));
    EXPECT_EQ(frame(), Lines({"cleanup f", "exit a", "enter g"})) << "a stays on the stack under g, uncleaned";
    director->popScene();
    EXPECT_EQ(frame(), Lines({"exit g", "cleanup g", "enter a"}));
    director->popScene();
    EXPECT_EQ(frame(), Lines()) << "popping the last scene ends the director at the next loop";
}

TEST_F(DirectorTest, MatrixStacksIgnoreUnknownKindsAndKeepTheirLastMatrix) {
    const auto modelView = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
    const Mat4 moved = Mat4::createTranslation(1, 2, 3);
    director->loadMatrix(modelView, moved);
    director->pushMatrix(modelView);
    director->multiplyMatrix(modelView, moved);
    EXPECT_EQ(director->getMatrix(modelView), Mat4::createTranslation(2, 4, 6));
    // The first pop drops the product and uncovers moved; the other two find a single matrix left
    // and must not remove it.
    director->popMatrix(modelView);
    director->popMatrix(modelView);
    director->popMatrix(modelView);
    EXPECT_EQ(director->getMatrix(modelView), moved) << "the last matrix stays";
    // A value outside the enum has no stack: push and load do nothing, and reading gives the
    // identity.
    const auto unknown = static_cast<MATRIX_STACK_TYPE>(7);
    director->pushMatrix(unknown);
    director->loadMatrix(unknown, moved);
    EXPECT_EQ(director->getMatrix(unknown), Mat4::IDENTITY);
    director->setProjection(static_cast<Director::Projection>(9));
    EXPECT_EQ(director->getProjection(), Director::Projection::_3D);
    director->setContentScaleFactor(-1);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
}

TEST_F(DirectorTest, FramesInsideAFrameDoNothing) {
    JournalScene* scene = JournalScene::create("a");
    director->runWithScene(scene);
    int frames = 0;
    // The callback runs within a frame and asks for two more. Without the guard each would call it
    // again, without end.
    director->getScheduler()->schedulePerFrame(
        [&](float) {
            ++frames;
            director->drawScene();
            director->mainLoop();
        },
        this, 0, false);
    director->mainLoop();
    director->mainLoop();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    // The callback refers to the local frames, so it has to go before the test returns.
    director->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(DirectorTest, AFrameStepAdvancesEveryFrameByExactlyThatTime) {
    Director::destroyInstance();
    // A quarter is exact in binary, so four steps add up to 1.0 with no rounding.
    setenv("ENGINE_FRAME_STEP", "0.25", 1);
    openView(64, 64);
    unsetenv("ENGINE_FRAME_STEP");
    float seen = 0;
    director->getScheduler()->schedulePerFrame([&](float delta) { seen += delta; }, this, 0, false);
    for (int i = 0; i < 4; ++i) drawFrame();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 1.0);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    director->getScheduler()->unscheduleAllForTarget(this);
}

TEST_F(DirectorTest, TheFirstDrawnFrameIsReportedOnceWhenAsked) {
    // Three frames per capture, so a message repeated on each frame would show.
    const auto printedOverThreeFrames = [this] {
        testing::internal::CaptureStdout();
        for (int i = 0; i < 3; ++i) drawFrame();
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(printedOverThreeFrames(), "");

    Director::destroyInstance();
    setenv("ENGINE_REPORT_FIRST_FRAME", "1", 1);
    openView(64, 64);
    unsetenv("ENGINE_REPORT_FIRST_FRAME");
    EXPECT_EQ(printedOverThreeFrames(), "Director: first frame drawn\n");

    // Undrawn frames are not reported.
    Director::destroyInstance();
    setenv("ENGINE_REPORT_FIRST_FRAME", "1", 1);
    openView(64, 64);
    unsetenv("ENGINE_REPORT_FIRST_FRAME");
    view->end();
    EXPECT_EQ(printedOverThreeFrames(), "");
}

TEST_F(DirectorTest, WithoutAContextFramesRunUndrawn) {
    view->end();
    EXPECT_FALSE(GL::isContextAvailable());
    JournalScene* scene = JournalScene::create("a");
    // Gives the frame something to draw, so that skipping the drawing is really put to the test.
    scene->addChild(ColourQuad::create(Rect(0, 0, 8, 8), Color4B::WHITE));
    director->runWithScene(scene);
    EXPECT_EQ(frame(), Lines({"enter a"}));
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

} // namespace
