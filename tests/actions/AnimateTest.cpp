// Animate shows a sprite its animation's frames by their delay units, loop
// after loop, and gives the original frame back when the animation asks.
#include "ActionsFixture.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Three frames of 1, 2 and 1 units at 0.25 s a unit: they start at 0, 0.25
// and 0.75 of each loop. A frame is told apart by its rectangle.
class AnimateFixture : public ActionsFixture {
protected:
    void SetUp() override {
        ActionsFixture::SetUp();
        sprite = Sprite::create();
        sprite->retain();
        sprite->setTextureRect(originalRect);
        const float units[] = {1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(nullptr, Rect(10.0f * (i + 1), 0, 8, 8)));
            animationFrames.pushBack(AnimationFrame::create(frames.back(), units[i], ValueMap()));
        }
    }
    void TearDown() override {
        sprite->release();
        ActionsFixture::TearDown();
    }

    Animation* animation(unsigned int loops, bool restore) {
        Animation* made = Animation::create(animationFrames, 0.25f, loops);
        made->setRestoreOriginalFrame(restore);
        return made;
    }

    // The index of the frame the sprite shows, 9 for its original one, -1 for any other.
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        }
        return sprite->getTextureRect().equals(originalRect) ? 9 : -1;
    }

    const Rect originalRect = Rect(0, 0, 5, 5);
    Sprite* sprite = nullptr;
    std::vector<SpriteFrame*> frames;
    Vector<AnimationFrame*> animationFrames;
};

struct FrameCase {
    const char* name;
    unsigned int loops;
    bool restore;
    bool reversed;
    std::vector<float> steps;
    int want;
};

const FrameCase frameCases[] = {
    {"the first frame at once", 1, false, false, {0}, 0},
    {"still the first before its units end", 1, false, false, {0, 0.2f}, 0},
    {"the second at its start", 1, false, false, {0, 0.3f}, 1},
    {"the third", 1, false, false, {0, 0.8f}, 2},
    {"the last stays at the end", 1, false, false, {0, 0.5f, 0.7f}, 2},
    {"a big step ends on the last", 1, false, false, {0, 10}, 2},
    {"the original frame back at the end", 1, true, false, {0, 0.5f, 0.7f}, 9},
    {"restoring waits for the end", 1, true, false, {0, 0.8f}, 2},
    {"the second loop starts over", 2, false, false, {0, 1.1f}, 0},
    {"the second loop's second frame", 2, false, false, {0, 1.3f}, 1},
    {"the third loop", 3, false, false, {0, 1, 1, 0.8f}, 2},
    {"a skipped loop still shows the right frame", 3, false, false, {0, 2.4f}, 1},
    {"reversed: the last frame first", 1, false, true, {0}, 2},
    {"reversed: the middle frame by its own units", 1, false, true, {0, 0.3f}, 1},
    {"reversed: ends on the first", 1, false, true, {0, 0.9f}, 0},
};

} // namespace

TEST_F(AnimateFixture, ShowsTheFrameOfItsDelayUnits) {
    for (const FrameCase& c : frameCases) {
        sprite->setTextureRect(originalRect);
        Animate* animate = Animate::create(animation(c.loops, c.restore));
        ASSERT_NE(animate, nullptr);
        if (c.reversed) animate = animate->reverse();
        run(animate, {}, sprite);
        for (float dt : c.steps) manager->update(dt);
        EXPECT_EQ(shown(), c.want) << c.name;
        manager->removeAllActions();
    }
}

TEST_F(AnimateFixture, DurationCountsUnitsAndLoops) {
    EXPECT_FLOAT_EQ(Animate::create(animation(3, false))->getDuration(), 3.0f);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// Stopped early, a restoring animation puts the original frame back; a clone
// runs the same frames on its own.
TEST_F(AnimateFixture, StoppingEarlyRestoresAndACloneRunsAlone) {
    Animate* animate = Animate::create(animation(1, true));
    run(animate, {0, 0.3f}, sprite);
    EXPECT_EQ(shown(), 1);
    Animate* copy = animate->clone();
    animate->stop();
    EXPECT_EQ(shown(), 9);
    manager->removeAllActions();
    run(copy, {0, 0.8f}, sprite);
    EXPECT_EQ(shown(), 2);
    EXPECT_NE(copy->getAnimation(), animate->getAnimation());
}

// A target that is no sprite is left alone; one made by the constructor and
// never initialised runs as finished.
TEST_F(AnimateFixture, NoSpriteOrNoAnimationChangesNothing) {
    run(Animate::create(animation(1, true)), {0, 0.5f, 1});
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0);
    auto* bare = new Animate();
    bare->autorelease();
    run(bare, {0}, sprite);
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(sprite), 0);
    EXPECT_EQ(bare->reverse(), nullptr);
}
