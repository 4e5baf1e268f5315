// The grid effects' vertices and tiles at chosen times, against their formulas.
#include "2d/Grid.h"
#include "2d/NodeGrid.h"
#include "actions/ActionGrid3D.h"
#include "actions/ActionManager.h"
#include "actions/ActionTiledGrid.h"
#include "base/AutoreleasePool.h"
#include "base/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float pi = 3.14159265358979f;

// A NodeGrid over a 40 x 30 area, its effects stepped by hand.
class GridEffectTest : public ::testing::Test {
protected:
    // The manager comes from new and is already owned here, while the node comes from create and
    // is autoreleased, so it needs a retain to last until TearDown.
    void SetUp() override {
        manager = new ActionManager();
        node = NodeGrid::create(Rect(0, 0, 40, 30));
        node->retain();
    }
    void TearDown() override {
        // The manager goes first, letting go of the actions and their target, then the node. No
        // main loop drains the autorelease pool in these tests, so it is cleared by hand, or the
        // created actions and grids would pile up from test to test.
        manager->release();
        node->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // Starts the action and steps it to time t of its one-second duration.
    void runTo(Action* action, float t) {
        manager->addAction(action, node, false);
        // An interval action's first step only starts its clock and ignores the time passed in.
        // Spending that step on 0 lets the next one land on t exactly; with a duration of one
        // second, t is also the progress from 0 to 1.
        manager->update(0.0f);
        if (t > 0.0f) manager->update(t);
    }
    // The cast gives null when there is no grid or it is of the other kind, so a mesh effect is
    // read through mesh() and a tile effect through tiles().
    Grid3D* mesh() const { return dynamic_cast<Grid3D*>(node->getGrid()); }
    TiledGrid3D* tiles() const { return dynamic_cast<TiledGrid3D*>(node->getGrid()); }

    ActionManager* manager = nullptr;
    NodeGrid* node = nullptr;
};

// One vertex of one effect at one time. The action is built by a function, so it comes into being
// when its turn comes; at counts grid points, not pixels, and expected gets the vertex as it was
// before the effect and returns where it should be.
struct VertexCase {
    const char* name;
    std::function<Action*()> make;
    float time;
    Vec2 at;
    std::function<Vec3(const Vec3& v)> expected;
};

TEST_F(GridEffectTest, EffectsMoveVerticesByTheirFormulas) {
    const std::vector<VertexCase> cases = {
        {"waves3d", [] { return Waves3D::create(1, Size(4, 3), 2, 5); }, 0.3f, Vec2(2, 1),
         [](const Vec3& v) { return Vec3(v.x, v.y, std::sin(pi * 0.3f * 4 + (v.x + v.y) * 0.01f) * 5); }},
        {"flipx3d end mirrors", [] { return FlipX3D::create(1); }, 1.0f, Vec2(0, 0),
         [](const Vec3& v) { return Vec3(40, 0, 0); }},
        {"flipx3d end right edge", [] { return FlipX3D::create(1); }, 1.0f, Vec2(1, 1),
         [](const Vec3& v) { return Vec3(0, 30, 0); }},
        {"flipy3d end", [] { return FlipY3D::create(1); }, 1.0f, Vec2(0, 0),
         [](const Vec3& v) { return Vec3(0, 30, 0); }},
        {"liquid inner", [] { return Liquid::create(1, Size(4, 3), 1, 3); }, 0.25f, Vec2(1, 1),
         [](const Vec3& v) {
             // Grid point (1, 1) lies at (10, 10), as 40 / 4 and 30 / 3 are both 10. A quarter of
             // one wave is a phase of pi / 2, so each axis moves by sin(pi / 2 + 0.1) * 3, about
             // 2.985, to 12.985.
             const float phase = 0.25f * pi * 2;
             return Vec3(v.x + std::sin(phase + v.x * 0.01f) * 3, v.y + std::sin(phase + v.y * 0.01f) * 3, 0);
         }},
        {"liquid edge stays", [] { return Liquid::create(1, Size(4, 3), 1, 3); }, 0.25f, Vec2(0, 1),
         [](const Vec3& v) { return v; }},
        {"waves vertical only", [] { return Waves::create(1, Size(4, 3), 1, 2, false, true); }, 0.5f, Vec2(1, 2),
         [](const Vec3& v) { return Vec3(v.x + std::sin(pi + v.y * 0.01f) * 2, v.y, 0); }},
        {"ripple inside", [] { return Ripple3D::create(1, Size(4, 3), Vec2(20, 15), 20, 1, 4); }, 0.5f, Vec2(2, 1),
         [](const Vec3& v) {
             // r is how far inside the radius the vertex lies. Point (2, 1) is at (20, 10), 5 from
             // the centre, so r is 15 and the height is damped by (15 / 20)^2 = 0.5625, giving a z
             // of about -2.24.
             const float r = 20 - Vec2(20 - v.x, 15 - v.y).length();
             return Vec3(v.x, v.y, std::sin(pi + r * 0.1f) * 4 * (r / 20) * (r / 20));
         }},
        {"lens convex", [] { return Lens3D::create(1, Size(4, 3), Vec2(20, 15), 20); }, 0.5f, Vec2(1, 1),
         [](const Vec3& v) {
             // Point (1, 1) is at (10, 10), about 11.18 from the centre, so z is 0.441^0.7 * 14,
             // about 7.9. The 0.7 serves both as exponent and as height factor.
             const float d = Vec2(20 - v.x, 15 - v.y).length();
             return Vec3(v.x, v.y, std::pow((20 - d) / 20, 0.7f) * 20 * 0.7f);
         }},
        {"twirl centre stays", [] { return Twirl::create(1, Size(4, 2), Vec2(20, 15), 1, 3); }, 0.3f, Vec2(2, 1),
         [](const Vec3& v) { return v; }},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.name);
        runTo(c.make(), c.time);
        // Fatal on purpose: the lines below dereference the mesh.
        ASSERT_NE(mesh(), nullptr);
        const Vec3 got = mesh()->getVertex(c.at);
        const Vec3 want = c.expected(mesh()->getOriginalVertex(c.at));
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.z, want.z, 1e-3);
        // All cases share one node and manager; an effect left running would be stepped along with
        // the next and write its own vertices.
        manager->removeAllActions();
    }
}

TEST_F(GridEffectTest, FadingTilesFollowTheirFrontsAndSubclassTests) {
    FadeOutTRTiles* tr = FadeOutTRTiles::create(1, Size(4, 4));
    runTo(tr, 0.5f);
    // A tile that is off has its corners at zero. The bottom-left corner of tile (0, 0) is at zero
    // anyway, so the top right, at x = 10 when whole, is what tells.
    const Quad3 corner = tiles()->getTile(Vec2(0, 0));
    EXPECT_EQ(corner.tr.x, 0.0f) << "the bottom-left tile is off half-way";
    const Quad3 far = tiles()->getTile(Vec2(3, 3));
    EXPECT_EQ(far.tr.x, 40.0f) << "the top-right tile is whole";
    // ((1 + 1) / 4)^6 shrinks tile (1, 1) towards its centre.
    const Quad3 shrunk = tiles()->getTile(Vec2(1, 1));
    // The tile spans x from 10 to 20. At a scale of 1/64 its left edge moves 63/64 of the 5 units
    // to the centre, to about 14.92.
    EXPECT_NEAR(shrunk.bl.x, 10 + 5 * (1 - std::pow(0.5f, 6.0f)), 1e-3);
    // At half time the front has passed 2 of 4 tiles on each axis, and a tile right on it gives
    // exactly 1, here (4 / 4)^6.
    EXPECT_FLOAT_EQ(tr->testFunc(Size(2, 2), 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(FadeOutUpTiles::create(1, Size(4, 4))->testFunc(Size(0, 2), 0.5f), 1.0f);
    // Values are not capped at 1: row 1 against a front at 2 gives 2^6 = 64, which still means a
    // whole tile.
    EXPECT_FLOAT_EQ(FadeOutDownTiles::create(1, Size(4, 4))->testFunc(Size(0, 1), 0.5f), 64.0f);
    // Both coordinates are 0 here, and their sum would be the divisor, so this tile needs a fixed
    // answer of 1.
    EXPECT_FLOAT_EQ(FadeOutBLTiles::create(1, Size(4, 4))->testFunc(Size(0, 0), 0.5f), 1.0f);
}

TEST_F(GridEffectTest, TilesOutsideTheGridOrWithoutOneChangeNothing) {
    FadeOutTRTiles* lonely = FadeOutTRTiles::create(1, Size(4, 4));
    // Called before the action has a target, so there is no grid to change yet.
    lonely->turnOffTile(Vec2(1, 1));
    lonely->transformTile(Vec2(1, 1), 0.5f);
    runTo(lonely, 0.0f);
    const Quad3 before = tiles()->getTile(Vec2(3, 3));
    // NaN is the awkward one: every ordering comparison with it is false, so a check that merely
    // rejects x < 0 or x >= width would let it through to the tile index.
    for (const Vec2& outside : {Vec2(4, 0), Vec2(-1, 0), Vec2(0, 4), Vec2(NAN, 1)}) {
        lonely->turnOffTile(outside);
        lonely->transformTile(outside, 0.5f);
    }
    EXPECT_EQ(tiles()->getTile(Vec2(3, 3)).tr.x, before.tr.x);
    ShuffleTiles* shuffle = ShuffleTiles::create(1, Size(3, 3), 7);
    EXPECT_EQ(shuffle->getDelta(Size(1, 1)), Size::ZERO) << "before it starts";
    runTo(shuffle, 0.0f);
    EXPECT_EQ(shuffle->getDelta(Size(5, 1)), Size::ZERO);
    EXPECT_EQ(shuffle->getDelta(Size(-1, 0)), Size::ZERO);
}

TEST_F(GridEffectTest, SeededShuffleAndTurnOffOrdersRepeat) {
    // Gathers the shift of all twelve tiles under a fixed seed. Two runs must agree in each of
    // them, so the order may depend on the seed alone and not on random numbers drawn in between.
    auto shuffleDeltas = [&] {
        ShuffleTiles* shuffle = ShuffleTiles::create(1, Size(4, 3), 42);
        runTo(shuffle, 0.5f);
        std::vector<float> deltas;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j) {
                const Size d = shuffle->getDelta(Size(i, j));
                deltas.push_back(d.width);
                deltas.push_back(d.height);
            }
        }
        manager->removeAllActions();
        return deltas;
    };
    EXPECT_EQ(shuffleDeltas(), shuffleDeltas());
    auto offTiles = [&] {
        runTo(TurnOffTiles::create(1, Size(4, 3), 9), 0.5f);
        std::vector<int> off;
        for (int i = 0; i < 4; ++i) {
            // A whole tile's right edge is at x = 10 or more, so zero can only mean the tile is
            // off.
            for (int j = 0; j < 3; ++j) off.push_back(tiles()->getTile(Vec2(i, j)).tr.x == 0.0f);
        }
        manager->removeAllActions();
        return off;
    };
    const std::vector<int> first = offTiles();
    EXPECT_EQ(first, offTiles());
    int count = 0;
    for (int off : first) count += off;
    EXPECT_EQ(count, 6) << "half of the twelve tiles are off half-way";
}

TEST_F(GridEffectTest, GridSizesMustBeWholeFiniteAndWithinTheCap) {
    for (const Size& bad : {Size(0, 3), Size(2.5f, 3), Size(NAN, 3), Size(3, INFINITY), Size(-2, 2),
                            Size(GridBase::MAX_GRID_SIDE + 1, 1)}) {
        EXPECT_EQ(Grid3D::create(bad, Rect(0, 0, 40, 30)), nullptr);
        EXPECT_EQ(Waves3D::create(1, bad, 1, 1), nullptr);
        EXPECT_EQ(TurnOffTiles::create(1, bad), nullptr);
    }
    // The cap itself is still allowed; one more, as in the list above, is not.
    EXPECT_NE(TiledGrid3D::create(Size(GridBase::MAX_GRID_SIDE, 1), Rect(0, 0, 40, 30)), nullptr);
}

TEST_F(GridEffectTest, ReuseCarriesTheDeformationAndOtherTargetsAreLeftAlone) {
    runTo(Waves3D::create(1, Size(4, 3), 1, 5), 0.25f);
    GridBase* first = node->getGrid();
    // The wave lifts this vertex to sin(pi / 2 + 0.3) * 5, about 4.78, so it can't be mistaken for
    // a vertex of a fresh, flat grid.
    const Vec3 deformed = mesh()->getVertex(Vec2(2, 1));
    manager->removeAllActions();
    // Removing the action leaves the grid on the node; the count of 1 lets one following effect
    // take it over.
    first->setReuseGrid(1);
    runTo(Shaky3D::create(1, Size(4, 3), 0, false), 0.5f);
    EXPECT_EQ(node->getGrid(), first) << "the grid is taken up again";
    // On reuse the deformed vertices become the originals, so the next effect builds on the shape
    // the last one left.
    EXPECT_EQ(mesh()->getOriginalVertex(Vec2(2, 1)).z, deformed.z);
    EXPECT_EQ(first->getReuseGrid(), 0);
    manager->removeAllActions();
    runTo(Shaky3D::create(1, Size(4, 3), 0, false), 0.5f);
    EXPECT_NE(node->getGrid(), first) << "a new grid once the count is spent";

    // A plain Node can't hold a grid, so the effect has to start and step without one.
    Node* plain = Node::create();
    manager->addAction(Waves3D::create(1, Size(4, 3), 1, 5), plain, false);
    manager->update(0.0f);
    manager->update(0.5f); // nothing to deform, nothing breaks
}

} // namespace
