// Draw nodes, render textures and progress timers, drawn offscreen.
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/MotionStreak.h"
#include "2d/ParallaxNode.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "actions/ActionManager.h"
#include "actions/ActionProgress.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "files/FileUtils.h"
#include "resources/Image.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

const Color4F red(1, 0, 0, 1);
const Color4F green(0, 1, 0, 1);

// Reads a pixel of an image with four bytes each, rows counted in the order they are stored. With
// width 8, x 3 and row 3 the offset is (3 * 8 + 3) * 4 = 108. An image with another pixel size
// needs its own arithmetic, as the JPEG below does.
pixels::Rgba imagePixel(const Image& image, int x, int row) {
    const unsigned char* p = image.getData() + (static_cast<size_t>(row) * image.getWidth() + x) * 4;
    return pixels::Rgba{p[0], p[1], p[2], p[3]};
}

// Red, with its two bottom rows green.
RenderTexture* paintedTexture(int width, int height) {
    RenderTexture* texture = RenderTexture::create(width, height);
    // What is visited between begin and end goes into the texture, so the node is drawn by a
    // direct visit and needs no scene. Callers must pass sizes that create accepts, as the result
    // is used at once.
    texture->beginWithClear(1, 0, 0, 1);
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(static_cast<float>(width), 2), green);
    node->visit();
    texture->end();
    return texture;
}

// The area of a polygon in the unit square (shoelace).
float area(const std::vector<Vec2>& polygon) {
    float sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        // The index wraps so that the last edge closes the polygon. An empty polygon never gets
        // here and keeps the sum 0, which the cases showing nothing depend on.
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    // Dropping the sign makes the result the same for either winding, so reversed timers can be
    // measured too.
    return std::fabs(sum) / 2;
}

// The mean of the corners, not the true centre of the area; it is enough to tell on which side a
// shape lies. An empty polygon gives 0 instead of a division by zero.
float centroidX(const std::vector<Vec2>& polygon) {
    float sum = 0;
    for (const Vec2& point : polygon) sum += point.x;
    return polygon.empty() ? 0 : sum / polygon.size();
}

} // namespace

using DrawTest = RenderFixture;

TEST_F(DrawTest, RenderTextureImagesComeTopRowFirstWhenFlipped) {
    RenderTexture* texture = paintedTexture(8, 4);
    ASSERT_NE(texture, nullptr);
    // Flipping is the default. Stored rows of the unflipped image start at the bottom, so there
    // row 0 is green, while here row 0 is red and the green has moved to row 3.
    Image* flipped = texture->newImage();
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->getWidth(), 8);
    EXPECT_EQ(flipped->getHeight(), 4);
    EXPECT_PIXEL(imagePixel(*flipped, 3, 0), 255, 0, 0, 255, 0);
    EXPECT_PIXEL(imagePixel(*flipped, 3, 3), 0, 255, 0, 255, 0);
    Image* upright = texture->newImage(false);
    EXPECT_PIXEL(imagePixel(*upright, 3, 0), 0, 255, 0, 255, 0);
    EXPECT_PIXEL(imagePixel(*upright, 3, 3), 255, 0, 0, 255, 0);
}

TEST_F(DrawTest, RenderTextureSizesOutsideTheLimitsMakeNone) {
    // Zero, a negative size and 1048576 are each tried as width and as height beside a valid 8, so
    // that neither side's check can cover for the other's.
    for (int size : {0, -3, 1 << 20}) {
        EXPECT_EQ(RenderTexture::create(size, 8), nullptr) << size;
        EXPECT_EQ(RenderTexture::create(8, size), nullptr) << size;
    }
}

TEST_F(DrawTest, TheSpriteShowsTheTextureAtTheNodesPlace) {
    RenderTexture* texture = paintedTexture(20, 20);
    // The sprite is centred on the node, so 20 by 20 covers 22 to 42 both ways. The green rows lie
    // at y 22 and 23, which is why the test looks at 23 for green and 35 for red.
    texture->setPosition(32, 32);
    Scene* scene = Scene::create();
    scene->addChild(texture);
    director->runWithScene(scene);
    drawFrame();
    EXPECT_PIXEL(pixel(32, 35), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(32, 23), 0, 255, 0, 255, 2);
    EXPECT_PIXEL(pixel(5, 5), 0, 0, 0, 255, 2);
}

TEST_F(DrawTest, AutoDrawClearsByTheFlagsAndDrawsTheChildrenEachFrame) {
    RenderTexture* texture = RenderTexture::create(16, 16);
    texture->setAutoDraw(true);
    texture->setClearColor(Color4F(0, 0, 1, 1));
    texture->setClearFlags(RenderTexture::CLEAR_COLOR);
    DrawNode* dot = DrawNode::create();
    dot->drawDot(Vec2(4, 4), 3, red);
    texture->addChild(dot);
    Scene* scene = Scene::create();
    scene->addChild(texture);
    director->runWithScene(scene);
    drawFrame();
    // Unflipped, so that the row number equals the y used for drawing: the dot around (4, 4) is
    // found in row 4, and (12, 12) shows the clear colour.
    Image* image = texture->newImage(false);
    EXPECT_PIXEL(imagePixel(*image, 4, 4), 255, 0, 0, 255, 0);
    EXPECT_PIXEL(imagePixel(*image, 12, 12), 0, 0, 255, 255, 0);
}

TEST_F(DrawTest, SavedPicturesReadBackAndTheCallbackComesAfterTheFrame) {
    TempFolder folder;
    FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    RenderTexture* texture = paintedTexture(8, 4);
    std::string reported;
    // The file is written at once, but the callback waits for the scheduler. That is why reported
    // is still empty after both saves and filled by an update of no time.
    EXPECT_TRUE(texture->saveToFile("shot.png", Image::Format::PNG, true,
                                    [&](RenderTexture* made, const std::string& path) {
                                        EXPECT_EQ(made, texture);
                                        reported = path;
                                    }));
    // This form takes the format from the file's extension, which is also why a name without one
    // is refused further down.
    EXPECT_TRUE(texture->saveToFile("shot.jpg", true));
    EXPECT_TRUE(reported.empty());
    director->getScheduler()->update(0);
    EXPECT_EQ(reported, folder.path() + "/shot.png");

    Image png;
    ASSERT_TRUE(png.initWithImageFile(folder.path() + "/shot.png"));
    EXPECT_PIXEL(imagePixel(png, 2, 0), 255, 0, 0, 255, 0);
    EXPECT_PIXEL(imagePixel(png, 2, 3), 0, 255, 0, 255, 0);
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(folder.path() + "/shot.jpg"));
    // A decoded JPEG need not have four bytes per pixel, so the step is worked out from the image.
    // The pixel read is the third of the top row, and the bounds are loose because JPEG does not
    // keep colours exactly.
    const int channels = jpeg.getBitPerPixel() / 8;
    const unsigned char* top = jpeg.getData() + 2 * channels;
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[1], 60);

    bool called = false;
    auto mark = [&](RenderTexture*, const std::string&) { called = true; };
    // An unknown format, a path leading out of the writable folder, a folder that does not exist
    // and a name without an extension each have to fail.
    EXPECT_FALSE(texture->saveToFile("bad.png", static_cast<Image::Format>(5), true, mark));
    EXPECT_FALSE(texture->saveToFile("../outside.png", Image::Format::PNG, true, mark));
    EXPECT_FALSE(texture->saveToFile("missing/folder/x.png", Image::Format::PNG, true, mark));
    EXPECT_FALSE(texture->saveToFile("noextension", true, mark));
    // Runs whatever was queued, so that a callback wrongly left by a refused save would be
    // noticed.
    director->getScheduler()->update(0);
    EXPECT_FALSE(called);
    // FileUtils is one shared instance, so it must not go on pointing into this test's temporary
    // folder.
    FileUtils::getInstance()->setWritablePath("");
}

TEST_F(DrawTest, DrawNodeBuffersRefuseWhatWouldDrawNothingOrTooMuch) {
    DrawNode* node = DrawNode::create();
    const Vec2 two[] = {Vec2(0, 0), Vec2(1, 1)};
    // Two points enclose no area, and a null pointer must not be read even though the count says
    // 100.
    node->drawPolygon(two, 2, red, 1, red);
    node->drawPolygon(nullptr, 100, red, 1, red);
    node->drawPoints(nullptr, 100, red);
    EXPECT_TRUE(node->getTriangles().empty());
    // The count fits an unsigned 32-bit number but would ask for gigabytes of vertices. The bound
    // leaves room for 4097 lines of two ends each, 8194 vertices.
    node->drawCircle(Vec2(0, 0), 5, 0, 4000000000u, true, red);
    EXPECT_LE(node->getLines().size(), 2u * 4097);
    node->clear();
    EXPECT_TRUE(node->getLines().empty());
}

TEST_F(DrawTest, ProgressTimerShowsItsPartOfTheUnitSquare) {
    // One sprite without a texture serves every timer, as the polygon is given in the unit square
    // and depends on no picture size.
    Sprite* sprite = Sprite::create();
    struct Case {
        ProgressTimer::Type type;
        float percentage;
        bool reverse;
        Vec2 midpoint;
        Vec2 rate;
        float area;
    };
    // For a radial timer, 50 percent about the point (0.25, 0.5) sweeps from twelve to six and
    // shows all that lies right of x 0.25, hence 0.75. For a bar, the rate says which sides
    // shrink: with (1, 0) half the width at full height gives 0.5, with (1, 1) both halve and give
    // 0.25. A type outside the enum shows nothing.
    const Case cases[] = {
        {ProgressTimer::Type::RADIAL, 25, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.25f},
        {ProgressTimer::Type::RADIAL, 50, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.5f},
        {ProgressTimer::Type::RADIAL, 100, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 1.0f},
        {ProgressTimer::Type::RADIAL, 50, false, Vec2(0.25f, 0.5f), Vec2(1, 1), 0.75f},
        {ProgressTimer::Type::RADIAL, 25, true, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.25f},
        {ProgressTimer::Type::BAR, 50, false, Vec2(0, 0.5f), Vec2(1, 0), 0.5f},
        {ProgressTimer::Type::BAR, 50, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.25f},
        {ProgressTimer::Type::BAR, 0, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.0f},
        {static_cast<ProgressTimer::Type>(7), 100, false, Vec2(0.5f, 0.5f), Vec2(1, 1), 0.0f},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(c.type);
        timer->setPercentage(c.percentage);
        timer->setReverseDirection(c.reverse);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        const std::vector<Vec2> polygon = timer->shownPolygon();
        EXPECT_NEAR(area(polygon), c.area, 1e-4) << static_cast<int>(c.type) << " at " << c.percentage;
        // A clockwise quarter has the corners (0.5, 0.5), (0.5, 1), (1, 1) and (1, 0.5), whose
        // mean x is 0.75; reversed it lies on the left. The area is the same for both, so the side
        // has to be checked apart.
        if (c.type == ProgressTimer::Type::RADIAL && c.percentage == 25) {
            EXPECT_EQ(centroidX(polygon) > 0.5f, !c.reverse) << "clockwise from twelve unless reversed";
        }
    }
}

TEST_F(DrawTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    timer->setPercentage(20);
    ActionManager* manager = director->getActionManager();
    manager->addAction(ProgressTo::create(1, 100), timer, false);
    // The first update only starts an action, whatever time it is given, so zero is passed before
    // time is counted. Half a second then gives 20 + 0.5 * 80 = 60.
    manager->update(0);
    manager->update(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 60, 0.01);
    // The first action is only half done and would go on moving the same timer beside the next
    // one.
    manager->removeAllActionsFromTarget(timer);
    ProgressFromTo* fromTo = ProgressFromTo::create(1, 10, 30);
    // Reversed, it runs from 30 down to 10: after a quarter of a second 30 - 0.25 * 20 = 25. The
    // following update goes past the end and must stop at 10.
    manager->addAction(fromTo->reverse(), timer, false);
    manager->update(0);
    manager->update(0.25f);
    EXPECT_NEAR(timer->getPercentage(), 25, 0.01);
    manager->update(1);
    EXPECT_NEAR(timer->getPercentage(), 10, 0.01);
    manager->removeAllActionsFromTarget(timer);
}

TEST_F(DrawTest, AStreakFadesTowardsItsOldEnd) {
    MotionStreak* streak = MotionStreak::create(1.0f, 1.0f, 8.0f, Color3B(255, 255, 255), "");
    ASSERT_NE(streak, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(streak);
    director->runWithScene(scene);
    // Seven positions from x 4 to x 58, nine apart and so beyond the minimum distance of 1; each
    // leaves a point. The first point then ages through six updates of 0.1, from 1 to 0.4.
    for (int step = 0; step <= 6; ++step) {
        streak->setPosition(Vec2(4.0f + step * 9.0f, 32.0f));
        streak->update(0.1f);
    }
    ASSERT_EQ(streak->getPoints().size(), 7u);
    EXPECT_NEAR(streak->getPoints().front().life, 0.4f, 1e-4);
    drawFrame();
    const pixels::Rgba old = pixel(8, 32);
    const pixels::Rgba fresh = pixel(54, 32);
    EXPECT_GT(fresh.r, 200);
    EXPECT_GT(old.r, 40);
    EXPECT_LT(old.r + 60, fresh.r) << "the old end is fainter";
    // The stroke is 8 wide around y 32, so y 50 lies well outside it.
    EXPECT_PIXEL(pixel(30, 50), 0, 0, 0, 255, 2);
    streak->reset();
    EXPECT_TRUE(streak->getPoints().empty());
    streak->setPosition(Vec2(10, 10));
    // The streak's own update is not called here: the new point can only come from the scheduler.
    director->getScheduler()->update(0.1f);
    EXPECT_EQ(streak->getPoints().size(), 1u) << "a running streak updates with the scheduler";
}

TEST_F(DrawTest, AStreaksBuffersStayBoundedWhateverItsFadeTime) {
    // None of these gives a usable number of points by itself: not a number, negative, zero, and
    // two far too large. With a minimum distance of 0 and 5 seconds in all, the long ones let no
    // point expire, so only the fixed limit holds the list back.
    for (float fade : {NAN, -1.0f, 0.0f, 1e30f, INFINITY}) {
        MotionStreak* streak = MotionStreak::create(fade, 0.0f, 4.0f, Color3B(255, 0, 0), "");
        ASSERT_NE(streak, nullptr);
        for (int step = 0; step < 5000; ++step) {
            streak->setPosition(Vec2(static_cast<float>(step), 0));
            streak->update(0.001f);
        }
        EXPECT_LE(streak->getPoints().size(), MotionStreak::maxPoints) << fade;
    }
}

TEST_F(DrawTest, TheStencilEntersAndExitsWithTheClippingNodeAndIsNoChild) {
    DrawNode* stencil = DrawNode::create();
    ClippingNode* clipping = ClippingNode::create(stencil);
    EXPECT_EQ(clipping->getChildrenCount(), 0);
    EXPECT_EQ(stencil->getParent(), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(clipping);
    director->runWithScene(scene);
    // The scene starts running with this frame, and the stencil with it, although it has no parent
    // to pass the enter on.
    drawFrame();
    EXPECT_TRUE(stencil->isRunning());
    DrawNode* other = DrawNode::create();
    // Swapped while the clipping node runs, the old stencil has to exit and the new one enter at
    // once, as no frame is drawn before the checks.
    clipping->setStencil(other);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());
    clipping->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

TEST_F(DrawTest, AParallaxChildFollowsItsParentByItsRatio) {
    ParallaxNode* parallax = ParallaxNode::create();
    Node* slow = Node::create();
    Node* gone = Node::create();
    parallax->addChild(slow, 0, Vec2(0.5f, 2.0f), Vec2(10, 20));
    parallax->addChild(gone, 0, Vec2(1, 1), Vec2(0, 0));
    parallax->removeChild(gone);
    EXPECT_EQ(parallax->getParallaxArray().size(), 1u);
    Node* holder = Node::create();
    holder->setPosition(Vec2(100, 0));
    holder->addChild(parallax);
    parallax->setPosition(Vec2(20, 10));
    Scene* scene = Scene::create();
    scene->addChild(holder);
    director->runWithScene(scene);
    // Children are placed when the parallax node is visited, so a frame has to pass first. The
    // parallax node stands at (100 + 20, 0 + 10) = (120, 10) in the world, which puts the child at
    // 10 + 60 = 70 and 20 + 20 = 40.
    drawFrame();
    const Vec2 world = slow->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 10 + 120 * 0.5f, 1e-3);
    EXPECT_NEAR(world.y, 20 + 10 * 2.0f, 1e-3);
    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(parallax->getParallaxArray().empty());
}

// Only the parallax node's children have entries, whatever refused the add
// or whatever the add's enter callbacks did; a node with none is never
// moved by the parallax node, and no entry outlives its child.
TEST_F(DrawTest, AParallaxEntryIsKeptForItsChildrenAlone) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ParallaxNode* parallax = ParallaxNode::create();
    Node* top = Node::create();
    top->addChild(parallax);
    scene->addChild(top);
    parallax->setPosition(Vec2(30, 0));
    drawFrame();
    // The enter callbacks below are to run inside addChild, which they do only if the parallax
    // node is already running.
    ASSERT_TRUE(parallax->isRunning());

    parallax->addChild(scene, 0, Vec2(2, 2), Vec2(0, 0)); // holds the parallax node: a loop
    EXPECT_TRUE(parallax->getParallaxArray().empty());

    Node* leaves = Node::create();
    // The child is gone again before addChild returns, so an entry written after the enter would
    // have no child.
    leaves->setOnEnterCallback([parallax, leaves] { parallax->removeChild(leaves); });
    parallax->addChild(leaves, 0, Vec2(1, 1), Vec2(0, 0));
    EXPECT_TRUE(parallax->getParallaxArray().empty());

    Node* again = Node::create();
    bool moved = false;
    again->setOnEnterCallback([parallax, again, &moved] {
        // Adding the node again makes it enter again; without this flag the callback would call
        // itself without end.
        if (moved) return;
        moved = true;
        parallax->removeChild(again, false);
        parallax->addChild(again, 0, Vec2(0.5f, 0.5f), Vec2(1, 1));
    });
    parallax->addChild(again, 0, Vec2(3, 3), Vec2(0, 0));
    ASSERT_EQ(parallax->getParallaxArray().size(), 1u);
    EXPECT_EQ(parallax->getParallaxArray()[0].child, again);
    // The add made inside the callback is the one in force, so its ratio 0.5 stays and the outer
    // call's 3 must not replace it or make a second entry.
    EXPECT_FLOAT_EQ(parallax->getParallaxArray()[0].ratio.x, 0.5f);
    drawFrame();
    // The refused add asked for ratio 2 while the parallax node stood at x 30; an entry left
    // behind would have moved the scene.
    EXPECT_EQ(scene->getPosition(), Vec2::ZERO);

    Node* kept = Node::create();
    parallax->addChild(kept, 0, Vec2(1, 1), Vec2(0, 0));
    parallax->removeChild(again);
    ASSERT_EQ(parallax->getParallaxArray().size(), 1u);
    EXPECT_EQ(parallax->getParallaxArray()[0].child, kept);
    drawFrame();
}

// A child whose exit puts it back into the parallax node removing it is
// removed all the same, its entry with it, by either removal; kept by the
// script and put elsewhere, the parallax node no longer moves it.
TEST_F(DrawTest, AParallaxChildPutBackDuringItsRemovalLeavesNoEntry) {
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const std::vector<std::pair<const char*, void (*)(ParallaxNode*, Node*)>> removals = {
        {"removeChild", [](ParallaxNode* p, Node* c) { p->removeChild(c, true); }},
        {"removeAllChildren", [](ParallaxNode* p, Node*) { p->removeAllChildren(); }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        ParallaxNode* parallax = ParallaxNode::create();
        scene->addChild(parallax);
        // Holds the child through its removal, after which no parent keeps it.
        const RefPtr<Node> child(Node::create());
        parallax->addChild(child.get(), 0, Vec2(0.5f, 0.5f), Vec2(1, 1));
        drawFrame();
        bool heard = false;
        // The callback is stored in the child itself, so it captures a raw pointer; a counted one
        // would keep the child alive for good.
        child->setOnExitCallback([&heard, parallax, child = child.get()] {
            // Only the first exit puts the child back. The exit that follows from removing it
            // again has to pass, or the removal could not end.
            if (std::exchange(heard, true)) return;
            child->removeFromParent();
            parallax->addChild(child, 0, Vec2(0.5f, 0.5f), Vec2(1, 1));
        });
        remove(parallax, child.get());
        EXPECT_TRUE(heard);
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_TRUE(parallax->getParallaxArray().empty());
        // Under another parent at (100, 100), the child would be moved with the parallax node's
        // step to (40, 40) if an entry were left.
        scene->addChild(child.get());
        child->setPosition(Vec2(100, 100));
        parallax->setPosition(Vec2(40, 40));
        drawFrame();
        EXPECT_EQ(child->getPosition(), Vec2(100, 100));
        // The callback refers to heard, which ends with this pass, while the child stays in the
        // scene and will exit later.
        child->setOnExitCallback(nullptr);
    }
}

TEST_F(DrawTest, AHalfTransparentPictureClipsByTheAlphaThreshold) {
    // 32 x 32: the left half at alpha 100, the right half opaque.
    std::vector<unsigned char> rgba(32 * 32 * 4, 255);
    for (int row = 0; row < 32; ++row) {
        // Writes only the fourth byte of each pixel, the alpha. 100 of 255 is about 0.39, which
        // lies below the threshold 0.5 tried later.
        for (int x = 0; x < 16; ++x) rgba[(row * 32 + x) * 4 + 3] = 100;
    }
    Image picture;
    ASSERT_TRUE(picture.initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 32, 32, 8));
    TempFolder folder;
    const std::string path = folder.path() + "/stencil.png";
    ASSERT_TRUE(picture.saveAs(path, Image::Format::PNG, false));
    Sprite* stencil = Sprite::create(path);
    ASSERT_NE(stencil, nullptr);
    // Centred at 32, the picture covers x 16 to 48, the translucent half up to 32. The pixels at
    // 40, 24 and 8 thus fall into the opaque half, the translucent half and outside.
    stencil->setPosition(32, 32);
    Scene* scene = Scene::create();
    // At 1 the alpha is not tested and the whole rectangle lets the red through; at 0.5 the
    // translucent half is cut away.
    for (float threshold : {1.0f, 0.5f}) {
        ClippingNode* clipping = ClippingNode::create(stencil);
        clipping->setAlphaThreshold(threshold);
        clipping->addChild(ColourQuad::create(Rect(0, 0, 64, 64), Color4B(255, 0, 0, 255)));
        scene->removeAllChildren();
        scene->addChild(clipping);
        // The same scene serves both passes, so it is handed to the director only in the first.
        if (!director->getRunningScene()) director->runWithScene(scene);
        drawFrame();
        EXPECT_PIXEL(pixel(40, 32), 255, 0, 0, 255, 0) << "opaque half, threshold " << threshold;
        EXPECT_PIXEL(pixel(24, 32), threshold < 1 ? 0 : 255, 0, 0, 255, 0) << "translucent half, threshold "
                                                                             << threshold;
        EXPECT_PIXEL(pixel(8, 32), 0, 0, 0, 255, 0) << "outside the picture";
    }
}

TEST_F(DrawTest, AVirtualViewportDrawsThePartOfTheWorldFromItsBegin) {
    RenderTexture* texture = RenderTexture::create(32, 32);
    // Keeps the projection in force instead of one fitted to the texture, so the square is placed
    // in the coordinates of the 64 by 64 view.
    texture->setKeepMatrix(true);
    // The texture shows the world from (16, 16) on, so the square from 18 to 22 lands at 2 to 6
    // and covers the pixel (4, 4). The pixel (20, 20) shows the world at 36, where nothing is
    // drawn.
    texture->setVirtualViewport(Vec2(16, 16), Rect(0, 0, 64, 64), Rect(0, 0, 64, 64));
    DrawNode* dot = DrawNode::create();
    dot->drawSolidRect(Vec2(18, 18), Vec2(22, 22), red);
    texture->beginWithClear(0, 0, 0, 1);
    dot->visit();
    texture->end();
    Image* image = texture->newImage(false);
    EXPECT_PIXEL(imagePixel(*image, 4, 4), 255, 0, 0, 255, 0);
    EXPECT_PIXEL(imagePixel(*image, 20, 20), 0, 0, 0, 255, 0);
}
