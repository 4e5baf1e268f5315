// Timelines played by the engine's action manager: key frames applied and
// tweened, the playhead moved one frame per 1/60 s, ranges, loops, the two
// callbacks, binding by action tag, and the order of a timeline's frames.
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "studio/ActionTimeline.h"
#include "studio/ActionTimelineData.h"
#include "studio/AppearanceFrames.h"
#include "studio/ControlFrames.h"
#include "studio/TransformFrames.h"

#include <gtest/gtest.h>

namespace {

using namespace cocostudio::timeline;
namespace tweenfunc = cocos2d::tweenfunc;

constexpr float frameStep = 1.0f / 60.0f;

// On the linear tween that the fixture sets up, frame n puts `sprite` at x = 10n, so the expected
// positions below can be read straight from the frame number.
class TimelinePlay : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new cocos2d::ActionManager();
        // `create()` hands out autoreleased objects, so `root` and `action` are retained here and
        // released in TearDown; `sprite` lives as a child of `root`.
        root = cocos2d::Node::create();
        root->retain();
        sprite = cocos2d::Node::create();
        // The tag 7 held here matches the timeline's action tag below, and that match is what
        // binds `positions` to `sprite` when the action starts.
        sprite->setUserObject(ActionTimelineData::create(7));
        root->addChild(sprite);
        action = ActionTimeline::create();
        action->retain();
        action->setDuration(10);
        positions = Timeline::create();
        positions->setActionTag(7);
        positions->addFrame(positionAt(0, 0.0f));
        positions->addFrame(positionAt(10, 100.0f));
        action->addTimeline(positions);
    }
    void TearDown() override {
        manager->release();
        action->release();
        root->release();
        // Drained last, after the fixture's own releases, so that autoreleased frames and
        // timelines do not pile up from one test to the next.
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    static PositionFrame* positionAt(unsigned int index, float x) {
        PositionFrame* frame = PositionFrame::create();
        frame->setFrameIndex(index);
        frame->setX(x);
        return frame;
    }

    void start() { manager->addAction(action, root, false); }
    // Each step is a separate update. One update with a large `dt` is a different case, in which
    // several frames pass at once.
    void steps(int count, float dt = frameStep) {
        for (int i = 0; i < count; ++i) manager->update(dt);
    }

    cocos2d::ActionManager* manager = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* sprite = nullptr;
    ActionTimeline* action = nullptr;
    Timeline* positions = nullptr;
};

TEST_F(TimelinePlay, AStartedTimelineBindsByTagAndTweensOneFramePerSixtiethOfASecond) {
    action->gotoFrameAndPlay(0, 10, false);
    start();
    EXPECT_EQ(positions->getNode(), sprite);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.0f);
    steps(5);
    EXPECT_EQ(action->getCurrentFrame(), 5);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 50.0f);
    action->setTimeSpeed(2.0f);
    // At speed 2 one step covers two frames, so the playhead goes from 5 to 7.
    steps(1);
    EXPECT_EQ(action->getCurrentFrame(), 7);
}

TEST_F(TimelinePlay, TheEarlierFrameTweensByItsTypeAndATweenOffHoldsItsValue) {
    // Quadratic ease-in squares the progress: halfway gives 0.5 * 0.5 = 0.25, so x is 25 at frame
    // 5 instead of the linear 50.
    positions->getFrames().at(0)->setTweenType(tweenfunc::Quad_EaseIn);
    action->gotoFrameAndPlay(0, 10, false);
    start();
    steps(5);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 25.0f);
    // With its tween off, frame 0 keeps its value until the next key frame, so frame 5 shows x =
    // 0.
    positions->getFrames().at(0)->setTween(false);
    action->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 0.0f);
}

TEST_F(TimelinePlay, TheLastFrameCallbackRunsOnceAtTheEndOrOncePerLoop) {
    int ends = 0;
    // The callback holds a reference to a local, so the action must not be played on after the
    // test body ends.
    action->setLastFrameCallFunc([&ends] { ++ends; });
    action->gotoFrameAndPlay(0, 10, false);
    start();
    // Three times the length of the range: the steps after the end find the timeline stopped and
    // must not call back again.
    steps(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(action->isPlaying());
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 100.0f);
    action->gotoFrameAndPlay(0, 10, true);
    // The first end comes after 10 steps, one more step goes back to frame 0, and 10 more reach
    // the second end: 21 steps add two calls to the one before.
    steps(21);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(action->isPlaying());
    action->clearLastFrameCallFunc();
    // These steps wrap and reach the end once more, so an uncleared callback would make the count
    // 4.
    steps(11);
    EXPECT_EQ(ends, 3);
}

TEST_F(TimelinePlay, EventFramesReachTheCallbackWhenPassedAndNotOnAJump) {
    Timeline* events = Timeline::create();
    EventFrame* event = EventFrame::create();
    event->setFrameIndex(3);
    event->setEvent("hit");
    events->addFrame(event);
    action->addTimeline(events);
    std::vector<std::string> heard;
    action->setFrameEventCallFunc([&heard](Frame* frame) {
        // The cast holds only while nothing but event frames is reported here; the action also
        // plays the position frames of `positions`.
        heard.push_back(static_cast<EventFrame*>(frame)->getEvent());
    });
    action->gotoFrameAndPlay(0, 10, true);
    start();
    // A single update goes from frame 0 to 5 without stopping at 3, and the event there must still
    // be heard.
    steps(1, 5 * frameStep);
    EXPECT_EQ(heard.size(), 1u);
    // Landing exactly on the event's frame by a jump, through either call, is not passing it, so
    // the count stays at 1.
    action->gotoFrameAndPause(3);
    action->setCurrentFrame(3);
    EXPECT_EQ(heard.size(), 1u);
    action->gotoFrameAndPlay(0, 10, true);
    // Frames 1..10, 0 (the loop starts again), 1..10, 0, 1, 2: two more passes.
    steps(24);
    // The event is passed at steps 3 and 14 of the 24, and step 25 would have been the next; with
    // the one heard earlier that makes three.
    EXPECT_EQ(heard, (std::vector<std::string>{"hit", "hit", "hit"}));
}

TEST_F(TimelinePlay, ANamedRangePlaysAndAnUnknownNamePlaysNothing) {
    action->addAnimationInfo(AnimationInfo("middle", 3, 6));
    // A second range under a taken name is ignored: the end stays 6 and does not become 1.
    action->addAnimationInfo(AnimationInfo("middle", 0, 1));
    EXPECT_EQ(action->getAnimationInfo("middle").endIndex, 6);
    EXPECT_EQ(action->getAnimationInfo("none").name, "");
    start();
    action->play("middle", false);
    // `play` applies the range's first frame at once, before any update: frame 3 gives x = 30.
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 30.0f);
    steps(10);
    EXPECT_EQ(action->getCurrentFrame(), 6);
    EXPECT_FALSE(action->isPlaying());
    action->play("none", true);
    EXPECT_FALSE(action->isPlaying());
}

TEST_F(TimelinePlay, ASpeedThatIsNoPositiveNumberHoldsStillAndAStallIsBounded) {
    action->gotoFrameAndPlay(0, 10, true);
    start();
    // NaN is in the list because every ordered comparison with it is false, so a check such as
    // `speed <= 0` alone would let it through.
    for (float speed : {0.0f, -1.0f, std::nanf("")}) {
        action->setTimeSpeed(speed);
        steps(3);
        EXPECT_EQ(action->getCurrentFrame(), 0);
    }
    // This asks one step for far more frames than an int can hold. The update has to return all
    // the same, with the loop still playing.
    action->setTimeSpeed(1e30f);
    steps(1);
    EXPECT_TRUE(action->isPlaying());
}

TEST_F(TimelinePlay, FramesOfColourAlphaVisibilityAndOrderSetTheNode) {
    Timeline* look = Timeline::create();
    // This test never calls `start()`, so no binding by tag takes place and each timeline is given
    // its node by hand.
    look->setNode(sprite);
    AlphaFrame* faded = AlphaFrame::create();
    faded->setAlpha(0);
    AlphaFrame* shown = AlphaFrame::create();
    shown->setFrameIndex(10);
    shown->setAlpha(200);
    ColorFrame* red = ColorFrame::create();
    red->setColor(cocos2d::Color3B(255, 0, 0));
    VisibleFrame* hidden = VisibleFrame::create();
    hidden->setVisible(false);
    ZOrderFrame* front = ZOrderFrame::create();
    front->setZOrder(4);
    for (Frame* frame : std::initializer_list<Frame*>{faded, shown}) look->addFrame(frame);
    Timeline* others[] = {Timeline::create(), Timeline::create(), Timeline::create()};
    others[0]->addFrame(red);
    others[1]->addFrame(hidden);
    others[2]->addFrame(front);
    action->addTimeline(look);
    for (Timeline* other : others) {
        other->setNode(sprite);
        action->addTimeline(other);
    }
    // Frame 5 is halfway from alpha 0 to alpha 200, hence opacity 100. The other timelines have a
    // single frame each, whose value simply holds.
    action->gotoFrameAndPause(5);
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_EQ(sprite->getColor(), cocos2d::Color3B(255, 0, 0));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getLocalZOrder(), 4);
}

TEST_F(TimelinePlay, AnInnerActionFrameDrivesTheNodesOwnTimelineAndARingEnds) {
    sprite->setTag(5);
    ActionTimeline* inner = ActionTimeline::create();
    // The inner timeline carries the same tag as the node it runs on, as `action` and `root` do
    // with 6 further down; the frame finds it by that tag.
    inner->setTag(5);
    Timeline* innerMoves = Timeline::create();
    innerMoves->setNode(sprite);
    innerMoves->addFrame(positionAt(0, 0.0f));
    innerMoves->addFrame(positionAt(4, 40.0f));
    inner->addTimeline(innerMoves);
    // Under the node's own action manager, where the frame looks for it.
    sprite->runAction(inner);
    Timeline* drives = Timeline::create();
    drives->setNode(sprite);
    InnerActionFrame* single = InnerActionFrame::create();
    single->setInnerActionType(SingleFrame);
    // Frame 2 of the inner move from 0 to 40 over four frames gives the x of 20 expected below.
    single->setSingleFrameIndex(2);
    InnerActionFrame* looping = InnerActionFrame::create();
    looping->setFrameIndex(3);
    looping->setStartFrameIndex(0);
    looping->setEndFrameIndex(4);
    drives->addFrame(single);
    drives->addFrame(looping);
    // Taken out so that only the inner timeline moves the sprite's x.
    action->removeTimeline(positions);
    action->addTimeline(drives);
    action->gotoFrameAndPause(0);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 20.0f);
    EXPECT_FALSE(inner->isPlaying());
    action->gotoFrameAndPause(3);
    EXPECT_TRUE(inner->isPlaying());
    // The inner timeline drives the outer one back: the ring stops after a
    // few rounds.
    InnerActionFrame* back = InnerActionFrame::create();
    innerMoves->addFrame(back);
    back->setNode(root);
    root->setTag(6);
    action->setTag(6);
    root->runAction(action);
    // Returning from this call is the main check: a ring followed without a bound would recurse
    // until the stack ran out.
    action->gotoFrameAndPause(3);
    EXPECT_EQ(sprite->getActionByTag(5), inner);
    // These actions run under the nodes' own manager, not the fixture's, and it would keep them
    // and their nodes after the test unless they are stopped here.
    sprite->stopAllActions();
    root->stopAllActions();
}

TEST(TimelineFrames, AreKeptInIndexOrderAndClonesKeepTheirKind) {
    Timeline* timeline = Timeline::create();
    RotationFrame* late = RotationFrame::create();
    late->setFrameIndex(8);
    SkewFrame* early = SkewFrame::create();
    early->setFrameIndex(2);
    RotationSkewFrame* middle = RotationSkewFrame::create();
    middle->setFrameIndex(5);
    timeline->addFrame(late);
    timeline->addFrame(early);
    // The position 0 asked for gives way to the index order: `middle`, at 5, lands between 2 and
    // 8.
    timeline->insertFrame(middle, 0);
    EXPECT_EQ(timeline->getFrames().at(0), early);
    EXPECT_EQ(timeline->getFrames().at(1), middle);
    // Changing the index of a frame already held reorders the timeline, which is now 1, 2, 5; that
    // is why the copy of `middle` is looked for at position 2.
    late->setFrameIndex(1);
    EXPECT_EQ(timeline->getFrames().at(0), late);
    middle->setEasingParams({0.1f, 0.2f, 0.3f, 0.4f});
    middle->setSkewX(30);
    Timeline* copy = timeline->clone();
    auto* copied = dynamic_cast<RotationSkewFrame*>(copy->getFrames().at(2));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getEasingParams(), middle->getEasingParams());
    EXPECT_FLOAT_EQ(copied->getSkewX(), 30.0f);
    EXPECT_EQ(copied->getTimeline(), copy);
    Timeline* other = Timeline::create();
    // Giving a frame another timeline moves it: it leaves the old list and joins the new one.
    early->setTimeline(other);
    EXPECT_EQ(timeline->getFrames().size(), 2u);
    EXPECT_EQ(other->getFrames().at(0), early);
    // There is no fixture here, so the test drains the pool itself, after its last use of the
    // autoreleased objects.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
