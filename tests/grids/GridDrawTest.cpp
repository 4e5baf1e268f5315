// A NodeGrid over a picture red on the left half and green on the right,
// drawn offscreen at a fixed frame step and read back.
#include "../renderer/RenderFixture.h"

#include "2d/Grid.h"
#include "2d/NodeGrid.h"
#include "2d/Scene.h"
#include "actions/ActionComposite.h"
#include "actions/ActionGrid3D.h"
#include "actions/ActionTiledGrid.h"
#include "base/RefPtr.h"
#include "renderer/GLNames.h"
#include "renderer/PassTarget.h"

#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

class GridDrawTest : public RenderFixture {
protected:
    void SetUp() override {
        setenv("ENGINE_FRAME_STEP", "0.25", 1);
        RenderFixture::SetUp();
        director->setClearColor(Color4F(0, 0, 0, 1));
        Scene* scene = Scene::create();
        grid = NodeGrid::create();
        grid->addChild(ColourQuad::create(Rect(0, 0, 32, 64), Color4B(255, 0, 0, 255)));
        grid->addChild(ColourQuad::create(Rect(32, 0, 32, 64), Color4B(0, 255, 0, 255)));
        scene->addChild(grid);
        director->runWithScene(scene);
        drawFrame();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        unsetenv("ENGINE_FRAME_STEP");
    }
    // Draws frames until the action has run that long (or is done).
    void drawUntil(ActionInterval* action, float elapsed) {
        for (int frame = 0; frame < 20 && action->getElapsed() < elapsed && !action->isDone(); ++frame) drawFrame();
    }
    void drawFrames(int count) {
        for (int i = 0; i < count; ++i) drawFrame();
    }
    void expectPicture(bool mirrored) {
        const pixels::Rgba left = pixel(12, 32), right = pixel(52, 32);
        if (mirrored) {
            EXPECT_PIXEL(left, 0, 255, 0, 255, 8);
            EXPECT_PIXEL(right, 255, 0, 0, 255, 8);
        } else {
            EXPECT_PIXEL(left, 255, 0, 0, 255, 8);
            EXPECT_PIXEL(right, 0, 255, 0, 255, 8);
        }
    }

    NodeGrid* grid = nullptr;
};

TEST_F(GridDrawTest, WithoutAGridTheNodeDrawsPlainly) {
    EXPECT_EQ(grid->getGrid(), nullptr);
    expectPicture(false);
    grid->setGrid(Grid3D::create(Size(4, 4)));
    drawFrame();
    expectPicture(false); // an inactive grid draws plainly too
}

TEST_F(GridDrawTest, FlipX3DAtItsEndShowsTheMirrorImage) {
    grid->runAction(FlipX3D::create(1));
    drawFrames(7);
    expectPicture(true);
    EXPECT_TRUE(grid->getGrid()->isActive()) << "the deformation stays after the end";
}

TEST_F(GridDrawTest, FadeOutTRTilesHalfWayClearsTheBottomLeftAndKeepsTheTopRight) {
    auto* fade = FadeOutTRTiles::create(1, Size(4, 4));
    grid->runAction(fade);
    drawUntil(fade, 0.5f);
    EXPECT_PIXEL(pixel(4, 4), 0, 0, 0, 255, 8);
    EXPECT_PIXEL(pixel(60, 60), 0, 255, 0, 255, 8);
}

TEST_F(GridDrawTest, StopGridRestoresThePicture) {
    grid->runAction(Sequence::createWithTwoActions(FlipX3D::create(0.5f), StopGrid::create()));
    drawFrames(6);
    EXPECT_FALSE(grid->getGrid()->isActive());
    expectPicture(false);
}

TEST_F(GridDrawTest, ReuseGridCarriesTheDeformationOn) {
    // The second flip starts from the mirror image and turns it back.
    grid->runAction(Sequence::create(
        Vector<FiniteTimeAction*>{FlipX3D::create(0.5f), ReuseGrid::create(1), FlipX3D::create(0.5f)}));
    drawFrames(9);
    expectPicture(false);
    // Without the reuse the second flip starts anew and mirrors.
    grid->runAction(Sequence::createWithTwoActions(FlipX3D::create(0.5f), FlipX3D::create(0.5f)));
    drawFrames(9);
    expectPicture(true);
}

// Each start of an effect makes a new grid; every grid draws into a target
// lent for its pass, of its own size.
TEST_F(GridDrawTest, GridsOfTheSameNodeDrawOneAfterTheOther) {
    grid->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    RefPtr<GridBase> first(grid->getGrid());
    grid->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    RefPtr<GridBase> second(grid->getGrid());
    ASSERT_NE(second.get(), first.get());
    expectPicture(true);

    // The grid before goes: the next keeps drawing.
    first.reset();
    drawFrame();
    expectPicture(true);

    // A grid set again draws again.
    grid->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    grid->setGrid(nullptr);
    second->setActive(true);
    grid->setGrid(second.get());
    drawFrame();
    expectPicture(true);

    // A grid over the left half only: its flip mirrors the red half in place,
    // nothing is drawn on the right.
    grid->setGridRect(Rect(0, 0, 32, 64));
    grid->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    EXPECT_PIXEL(pixel(12, 32), 255, 0, 0, 255, 8);
    EXPECT_PIXEL(pixel(52, 32), 0, 0, 0, 255, 8);
}

// Window-sized grids that draw one after the other (and one inside another)
// draw into the same lent targets: one texture and framebuffer for each grid
// drawing at the same time, not one for each grid. A target that no pass
// took for a while goes while another waits. The pictures stay right.
TEST_F(GridDrawTest, GridsShareTheTargetsLentForTheirPasses) {
    using GL::NameKind;
    PassTarget::deleteWaiting();
    drawFrame();
    const size_t textures = GL::liveNames(NameKind::TEXTURE);
    const size_t framebuffers = GL::liveNames(NameKind::FRAMEBUFFER);
    const size_t renderbuffers = GL::liveNames(NameKind::RENDERBUFFER);
    auto expectMore = [&](size_t targets) {
        SCOPED_TRACE(testing::Message() << targets << " target(s) more");
        EXPECT_EQ(GL::liveNames(NameKind::TEXTURE), textures + targets);
        EXPECT_EQ(GL::liveNames(NameKind::FRAMEBUFFER), framebuffers + targets);
        EXPECT_EQ(GL::liveNames(NameKind::RENDERBUFFER), renderbuffers + targets);
    };

    // Grids over nothing draw nothing over the picture.
    std::vector<RefPtr<NodeGrid>> others;
    for (int i = 0; i < 5; ++i) {
        others.emplace_back(NodeGrid::create());
        grid->getParent()->addChild(others.back().get());
        others.back()->runAction(FlipX3D::create(0.5f));
    }
    grid->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    expectPicture(true);
    expectMore(1);

    // One inside another: two at once.
    NodeGrid* inner = others.front().get();
    inner->removeFromParent();
    grid->addChild(inner);
    inner->runAction(FlipX3D::create(0.5f));
    drawFrames(4);
    expectMore(2);

    // Back beside it: the second target waits idle, then goes.
    inner->removeFromParent();
    grid->getParent()->addChild(inner);
    inner->runAction(FlipX3D::create(0.5f));
    drawFrames(PassTarget::idleFrames - 2);
    expectMore(2);
    drawFrames(4);
    expectMore(1);
    expectPicture(true);

    // The grids go: the last target waits for the next grid.
    for (const RefPtr<NodeGrid>& other : others) other->removeFromParentAndCleanup(true);
    others.clear();
    grid->removeFromParentAndCleanup(true);
    drawFrames(PassTarget::idleFrames + 4);
    expectMore(1);
    PassTarget::deleteWaiting();
    expectMore(0);
}

} // namespace
