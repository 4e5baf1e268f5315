/*
 * Puts layers and coloured quads into a running scene, draws one frame and reads single pixels
 * back to check blending, gradient direction, drawing order and visibility. Each test builds its
 * nodes, adds them to the scene from `runScene`, and calls `drawFrame` before it samples. Expected
 * values depend on what lies behind a node, so tests where the background shows through set the
 * clear colour first.
 */
#include "RenderFixture.h"

#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"

using namespace cocos2d;

namespace {

class LayerTest : public RenderFixture {
protected:
    // The scene is already running when it is returned, so children join a live scene. The
    // director keeps it alive; callers don't own it.
    Scene* runScene() {
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        return scene;
    }
};

TEST_F(LayerTest, AColourLayerBlendsItsOpacityOverTheClearColour) {
    director->setClearColor(Color4F(0, 0, 0, 1));
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize().width, 64);
    EXPECT_EQ(layer->getBlendFunc(), (BlendFunc{770, 771}));
    runScene()->addChild(layer);
    // Over opaque black, red gives 255 * 128 / 255 = 128. Alpha gives 128 * 128 / 255 + 255 * 127
    // / 255, about 64 + 127 = 191.
    drawFrame();
    // The frame's alpha blends as its colour does.
    EXPECT_PIXEL(pixel(32, 32), 128, 0, 0, 191, 2);
}

TEST_F(LayerTest, AFreshColourLayerIsTransparentBlack) {
    director->setClearColor(Color4F(0, 0, 1, 1));
    LayerColor* layer = LayerColor::create();
    EXPECT_EQ(layer->getOpacity(), 0);
    runScene()->addChild(layer);
    drawFrame();
    // Opacity 0 must leave the blue background exactly as it was cleared.
    EXPECT_PIXEL(pixel(32, 32), 0, 0, 255, 255, 0);
}

TEST_F(LayerTest, AGradientRunsFromTheStartColourOnTopToTheEndColourBelow) {
    director->setClearColor(Color4F(0, 0, 0, 1));
    LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    EXPECT_TRUE(gradient->isCompressedInterpolation());
    EXPECT_EQ(gradient->getVector(), Vec2(0, -1));
    runScene()->addChild(gradient);
    drawFrame();
    // Rows count from the bottom, so 62 lies near the top edge of the 64-pixel frame and 1 near
    // the lower one.
    const pixels::Rgba top = pixel(32, 62);
    const pixels::Rgba bottom = pixel(32, 1);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_PIXEL(pixel(32, 32), 128, 0, 127, 255, 4);
}

TEST_F(LayerTest, ProtectedChildrenDrawBetweenTheNegativeAndTheOtherChildren) {
    // Overlapping strips: where several cover a column the last drawn shows.
    ProtectedNode* node = ProtectedNode::create();
    node->addChild(ColourQuad::create(Rect(0, 0, 40, 64), Color4B(255, 0, 0, 255)), -1);
    node->addProtectedChild(ColourQuad::create(Rect(10, 0, 40, 64), Color4B(0, 255, 0, 255)), -1);
    node->addProtectedChild(ColourQuad::create(Rect(20, 0, 40, 64), Color4B(0, 0, 255, 255)), 1);
    node->addChild(ColourQuad::create(Rect(30, 0, 34, 64), Color4B(255, 255, 255, 255)), 1);
    runScene()->addChild(node);
    drawFrame();
    // Each sample lies under one more strip than the last. Column 25 is covered by red, green and
    // blue, and blue shows because it was drawn last.
    EXPECT_PIXEL(pixel(5, 32), 255, 0, 0, 255, 0);
    EXPECT_PIXEL(pixel(15, 32), 0, 255, 0, 255, 0);
    EXPECT_PIXEL(pixel(25, 32), 0, 0, 255, 255, 0);
    EXPECT_PIXEL(pixel(35, 32), 255, 255, 255, 255, 0);
}

// Visits other nodes, outside the scene graph, from its own draw.
class Visitor : public Node {
public:
    void draw(Renderer*, const Mat4&, uint32_t) override {
        for (Node* node : visited) node->visit();
    }
    // The vector retains its nodes, which have no parent to keep them alive until the frame is
    // drawn.
    Vector<Node*> visited;
};

TEST_F(LayerTest, VisitingAloneDrawsAVisibleSubtreeAndNothingOfAnInvisibleOne) {
    director->setClearColor(Color4F(0, 0, 0, 1));
    auto* visitor = new Visitor();
    visitor->autorelease();
    LayerColor* shown = LayerColor::create(Color4B(0, 255, 0, 255), 32, 64);
    LayerColor* hidden = LayerColor::create(Color4B(255, 0, 0, 255), 32, 64);
    // Moves the red layer to the right half, so column 48 tests it alone and column 16 tests the
    // green one.
    hidden->setPosition(Vec2(32, 0));
    hidden->setVisible(false);
    visitor->visited.pushBack(shown);
    visitor->visited.pushBack(hidden);
    runScene()->addChild(visitor);
    drawFrame();
    EXPECT_PIXEL(pixel(16, 32), 0, 255, 0, 255, 0);
    // The black clear colour must survive here; red would mean the invisible layer was drawn.
    EXPECT_PIXEL(pixel(48, 32), 0, 0, 0, 255, 0);
}

} // namespace
