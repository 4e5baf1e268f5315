/*
 * Draws small scenes of coloured quads through the renderer and compares single pixels and draw
 * counts with values worked out by hand. The tests cover clearing and capture, drawing into a
 * texture, ordering by global z and within groups, blending, merging of quads, custom commands,
 * projections, and what the renderer still holds after frames that draw nothing. Nodes queue
 * commands when visited and the renderer sorts and runs them later, so commands, nodes and
 * textures must stay alive until the frame is drawn.
 */
#include "RenderFixture.h"

#include "2d/Scene.h"
#include "app/FrameCapture.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLStateCache.h"
#include "renderer/GroupCommand.h"
#include "renderer/FrameBuffer.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "TempFolder.h"

#include <algorithm>

using namespace cocos2d;

namespace {

class RendererTest : public RenderFixture {
protected:
    Scene* runScene() {
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        return scene;
    }
};

TEST_F(RendererTest, ClearsInTheClearColourAndCapturesTheFrameAsPng) {
    director->setClearColor(Color4F(1, 0, 0, 1));
    drawFrame();
    EXPECT_PIXEL(pixel(32, 32), 255, 0, 0, 255, 0);

    TempFolder folder;
    const std::string path = folder.path() + "/frame.png";
    FrameCapture capture(path, 1);
    ASSERT_TRUE(capture.capture(64, 64));
    pixels::Image image;
    ASSERT_TRUE(pixels::readPng(path, &image));
    // The picture is read back from disk, so this checks the written file and not just the
    // framebuffer.
    EXPECT_EQ(image.width, 64);
    EXPECT_PIXEL(image.at(0, 0), 255, 0, 0, 255, 0);
}

TEST_F(RendererTest, TheContextIsCompatibility33WithDepthAndStencilAndFramebuffersDrawIntoTextures) {
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Folds the version into one number for the comparison: 3.3 gives 33 and 4.1 gives 41.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << "a compatibility context";

    auto* target = new Texture2D();
    // The texture starts out all zero, so any green seen later can only have come from drawing
    // into it.
    std::vector<uint8_t> empty(16 * 16 * 4, 0);
    ASSERT_TRUE(target->initWithData(empty.data(), empty.size(), Texture2D::PixelFormat::RGBA8888, 16, 16, Size(16, 16)));
    FrameBuffer framebuffer;
    ASSERT_TRUE(framebuffer.create(16, 16, target->getName()));
    // begin returns the framebuffer that was bound before, and restore needs that value. In a
    // headless context it need not be 0.
    const GLuint screen = framebuffer.begin();
    glViewport(0, 0, 16, 16);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    FrameBuffer::restore(screen);
    // The viewport was set to 16 x 16 by a direct GL call; without putting it back the frame below
    // would be squeezed into a corner.
    director->setViewport();

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // White vertices leave the texel unchanged when multiplied, and with blending disabled the
    // pixel is exactly what the texture holds.
    scene->addChild(ColourQuad::create(Rect(0, 0, 32, 32), Color4B::WHITE, BlendFunc::DISABLE, target->getName()));
    drawFrame();
    EXPECT_PIXEL(pixel(16, 16), 0, 255, 0, 255, 0) << "the texture holds what the framebuffer drew";
    EXPECT_PIXEL(pixel(48, 48), 0, 0, 0, 255, 0);
    // The framebuffer goes before the texture attached to it.
    framebuffer.release();
    target->release();
}

TEST_F(RendererTest, GlobalZOrdersCommandsAcrossTheTreeAndVisitOrderWithinAGroup) {
    Scene* scene = runScene();
    // Visited in this order: red, green (child at local z -1 of blue), blue.
    auto* red = ColourQuad::create(Rect(0, 0, 32, 64), Color4B(255, 0, 0, 255));
    auto* blue = ColourQuad::create(Rect(16, 0, 32, 64), Color4B(0, 0, 255, 255));
    // The position is relative to blue, which starts at x 16, so green covers x 0 to 64 and y 0 to
    // 32 of the view.
    auto* green = ColourQuad::create(Rect(-16, 0, 64, 32), Color4B(0, 255, 0, 255));
    scene->addChild(red);
    scene->addChild(blue);
    blue->addChild(green, -1);
    // At (20, 48) red, x 0 to 32, and blue, x 16 to 48, overlap. Red was visited first and would
    // lie underneath if global z did not come before visit order.
    red->setGlobalZOrder(1); // above everything at global z 0
    drawFrame();
    EXPECT_PIXEL(pixel(20, 48), 255, 0, 0, 255, 0) << "red at global z 1 over blue";
    EXPECT_PIXEL(pixel(40, 48), 0, 0, 255, 255, 0);
    EXPECT_PIXEL(pixel(40, 16), 0, 0, 255, 255, 0) << "blue drawn after its child of negative local z";
    EXPECT_PIXEL(pixel(56, 16), 0, 255, 0, 255, 0);

    red->setGlobalZOrder(-1);
    drawFrame();
    EXPECT_PIXEL(pixel(20, 48), 0, 0, 255, 255, 0) << "red at global z -1 under blue";
    // Blue starts at x 16, so red still shows at x 8 even when it is drawn first.
    EXPECT_PIXEL(pixel(8, 48), 255, 0, 0, 255, 0);
}

// One quad drawn over a clear colour, with the pixel that the blend function should leave.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B colour;
    Color4F clear;
    pixels::Rgba expected;
};

TEST_F(RendererTest, BlendsPremultipliedStraightAndAdditiveWithinOneStep) {
    // The alpha of the straight case also follows the blend factors: 128 * 128 / 255 is about 64,
    // plus 255 * 127 / 255 = 127, gives 191. In the additive case alpha is already full and stays
    // clamped at 255.
    const BlendCase cases[] = {
        // 50% white premultiplied over black: 128 each.
        {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, Color4B(128, 128, 128, 128), Color4F(0, 0, 0, 1),
         {128, 128, 128, 255}},
        // straight 50% red over blue: half of each.
        {"straight", BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(255, 0, 0, 128), Color4F(0, 0, 1, 1),
         {128, 0, 127, 191}},
        // additive 50% green over grey 0.25: 64 + 128.
        {"additive", BlendFunc::ADDITIVE, Color4B(0, 255, 0, 128), Color4F(0.25f, 0.25f, 0.25f, 1),
         {64, 192, 64, 255}},
        {"disabled", BlendFunc::DISABLE, Color4B(10, 20, 30, 40), Color4F(1, 1, 1, 1), {10, 20, 30, 40}},
    };
    Scene* scene = runScene();
    for (const BlendCase& c : cases) {
        // Takes away the previous case's quad, so that each one blends with the clear colour
        // alone.
        scene->removeAllChildren();
        scene->addChild(ColourQuad::create(Rect(0, 0, 64, 64), c.colour, c.blend));
        director->setClearColor(c.clear);
        drawFrame();
        const pixels::Rgba found = pixel(32, 32);
        // One step of tolerance allows for rounding when GL turns the blended value back into a
        // byte.
        EXPECT_TRUE(pixels::near(found, c.expected, 1))
            << c.name << ": found " << pixels::describe(found) << ", expected " << pixels::describe(c.expected);
    }
}

TEST_F(RendererTest, MergesQuadsOfOneMaterialIntoOneDrawAndSplitsOnAChange) {
    Scene* scene = runScene();
    // The three share texture, program and blend function, which is what lets them merge; the 2
    // pixel gaps between them do not matter. Four vertices per quad make the 12 counted below.
    for (int i = 0; i < 3; ++i) scene->addChild(ColourQuad::create(Rect(i * 10, 0, 8, 8), Color4B::WHITE));
    drawFrame();
    Renderer* renderer = director->getRenderer();
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnQuads(), 3u);
    EXPECT_EQ(renderer->getDrawnVertices(), 12u);

    auto* additive = ColourQuad::create(Rect(40, 0, 8, 8), Color4B::WHITE, BlendFunc::ADDITIVE);
    scene->addChild(additive, 0);
    // Same material as the first three, but it may not join them: the additive quad comes between,
    // and merging across it would change the drawing order.
    scene->addChild(ColourQuad::create(Rect(50, 0, 8, 8), Color4B::WHITE));
    drawFrame();
    EXPECT_EQ(renderer->getDrawnBatches(), 3u) << "three whites, the additive one, the last white";
    // The counters cover one frame only: 5 quads, not 3 + 5.
    EXPECT_EQ(renderer->getDrawnQuads(), 5u);
}

TEST_F(RendererTest, CustomCommandsRunInPlaceAndScissorLimitsDrawing) {
    Scene* scene = runScene();
    // Both commands live on the test's stack and the renderer calls their functions during
    // drawFrame, not when they are added, so they must stay in scope until it returns.
    CustomCommand scissorOn;
    scissorOn.func = [this] {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(0, 0, 16, 64);
    };
    CustomCommand scissorOff;
    scissorOff.func = [] { glDisable(GL_SCISSOR_TEST); };
    // Queues one command before the subtree and one after it. This brackets the children only
    // while all of them share one global z, since sorting by global z comes before visit order.
    struct Bracket : Node {
        CustomCommand* before;
        CustomCommand* after;
        void visit(Renderer* renderer, const Mat4& parent, uint32_t flags) override {
            renderer->addCommand(before);
            Node::visit(renderer, parent, flags);
            renderer->addCommand(after);
        }
    };
    auto* bracket = new Bracket();
    bracket->autorelease();
    bracket->before = &scissorOn;
    bracket->after = &scissorOff;
    bracket->addChild(ColourQuad::create(Rect(0, 0, 64, 64), Color4B(0, 255, 0, 255)));
    scene->addChild(bracket);
    drawFrame();
    EXPECT_PIXEL(pixel(8, 32), 0, 255, 0, 255, 0);
    EXPECT_PIXEL(pixel(40, 32), 0, 0, 0, 255, 0) << "outside the scissor box";
    EXPECT_FALSE(view->isScissorEnabled());
    glEnable(GL_SCISSOR_TEST);
    // Scissoring was switched on by a direct GL call, so the view has to answer from GL's state
    // and not from a flag of its own.
    EXPECT_TRUE(view->isScissorEnabled());
    const Rect box = view->getScissorRect();
    // Disabling the test does not reset the box, so the one set while drawing is still there: 16
    // wide.
    EXPECT_FLOAT_EQ(box.size.width, 16);
    glDisable(GL_SCISSOR_TEST);
}

// Draws its subtree as one group at its own global z.
class GroupNode : public Node {
public:
    void visit(Renderer* renderer, const Mat4& parent, uint32_t flags) override {
        group_.init(getGlobalZOrder());
        // The group's command goes into the current queue before the group's own queue is pushed;
        // the other way round the group would be queued inside itself. The push must be matched by
        // popGroup, or later siblings would land in the group too.
        renderer->addCommand(&group_);
        renderer->pushGroup(group_.getRenderQueueID());
        Node::visit(renderer, parent, flags);
        renderer->popGroup();
    }

private:
    GroupCommand group_;
};

TEST_F(RendererTest, AGroupSortsItsCommandsAmongThemselvesAndRunsAtItsOwnPlace) {
    Scene* scene = runScene();
    auto* group = new GroupNode();
    group->autorelease();
    auto* red = ColourQuad::create(Rect(0, 0, 64, 64), Color4B(255, 0, 0, 255));
    // The 5 and 6 count only inside the group. Without it both quads would be drawn after green,
    // which has global z 1.
    red->setGlobalZOrder(5);
    auto* blue = ColourQuad::create(Rect(0, 0, 32, 64), Color4B(0, 0, 255, 255));
    blue->setGlobalZOrder(6);
    // Blue is added ahead of red on purpose: visit order alone would put red on top.
    group->addChild(blue);
    group->addChild(red);
    auto* green = ColourQuad::create(Rect(0, 0, 64, 32), Color4B(0, 255, 0, 255));
    green->setGlobalZOrder(1);
    scene->addChild(group);
    scene->addChild(green);
    // The second frame shows that the group's queue is emptied and filled again, not added to.
    for (int frame = 0; frame < 2; ++frame) {
        drawFrame();
        EXPECT_PIXEL(pixel(16, 48), 0, 0, 255, 255, 0) << "blue over red inside the group";
        EXPECT_PIXEL(pixel(48, 48), 255, 0, 0, 255, 0);
        EXPECT_PIXEL(pixel(16, 16), 0, 255, 0, 255, 0) << "green at global z 1 over the group at 0";
    }
}

TEST_F(RendererTest, ProjectionsTwoAndThreeDimensionalAgreeAtDepthZero) {
    Scene* scene = runScene();
    scene->addChild(ColourQuad::create(Rect(10, 20, 20, 10), Color4B(255, 255, 0, 255)));
    // The quad covers x 10 to 30 and y 20 to 30. The first two probes lie inside near opposite
    // corners, the other four just outside its left, right, lower and upper edges.
    const int probes[][2] = {{11, 21}, {28, 28}, {9, 21}, {31, 25}, {20, 19}, {20, 31}};
    pixels::Rgba seen[2][6];
    const Director::Projection projections[] = {Director::Projection::_2D, Director::Projection::_3D};
    for (int p = 0; p < 2; ++p) {
        director->setProjection(projections[p]);
        drawFrame();
        for (int i = 0; i < 6; ++i) seen[p][i] = pixel(probes[i][0], probes[i][1]);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(pixels::near(seen[0][i], seen[1][i], 0)) << "probe " << i;
        // Agreement alone would also hold for two empty frames, so the first two probes must be
        // yellow and the rest must not.
        EXPECT_EQ(seen[0][i].r, i < 2 ? 255 : 0) << "probe " << i;
    }
    // UI coordinates count y from the top: in a view 64 high, y 20 becomes 64 - 20 = 44, and
    // converting back gives 20 again.
    const Vec2 ui = director->convertToUI(Vec2(10, 20));
    EXPECT_NEAR(ui.x, 10, 1e-3);
    EXPECT_NEAR(ui.y, 44, 1e-3);
    const Vec2 gl = director->convertToGL(ui);
    EXPECT_NEAR(gl.x, 10, 1e-3);
    EXPECT_NEAR(gl.y, 20, 1e-3);
}

// A texture of one texel, made and given up by the caller.
Texture2D* makeTexture() {
    // Returned with the single reference that new gives, so the caller must release it.
    auto* texture = new Texture2D();
    const uint8_t red[4] = {255, 0, 0, 255};
    texture->initWithData(red, sizeof red, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1));
    return texture;
}

// GL names from `first` to `last` that are still textures.
int liveTextureNames(GLuint first, GLuint last) {
    // Both ends are included. GL may reuse names, so the range can be far shorter than the number
    // of textures that were made.
    int live = 0;
    for (GLuint name = first; name <= last; ++name) live += glIsTexture(name) ? 1 : 0;
    return live;
}

// Before any scene runs no frame renders. A frame's queued draws go with
// it, and a texture deleted while they are queued keeps its name only while
// one of them binds it: nothing piles up over thousands of such frames.
TEST_F(RendererTest, FramesThatRenderNothingKeepNoNamesNorCommands) {
    Renderer* renderer = director->getRenderer();
    Texture2D* drawn = makeTexture();
    auto* quad = ColourQuad::create(Rect(0, 0, 8, 8), Color4B::WHITE, BlendFunc::DISABLE, drawn->getName());
    // The quad belongs to no scene and is autoreleased, yet it is visited over thousands of
    // frames, so the test holds it itself.
    quad->retain();
    quad->visit(renderer, Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->getWaitingCommandCount(), 1u);
    EXPECT_EQ(renderer->getHeldCount(), 1u);

    Texture2D* unused = makeTexture();
    const GLuint unusedName = unused->getName();
    unused->release();
    EXPECT_FALSE(glIsTexture(unusedName)) << "no queued draw binds it: deleted at once";
    // The name is noted first, because the release below gives up the object's last reference.
    const GLuint drawnName = drawn->getName();
    drawn->release();
    EXPECT_TRUE(glIsTexture(drawnName)) << "the queued draw binds it";
    EXPECT_EQ(GL::keptTextureCount(), 1u);
    drawFrame();
    EXPECT_FALSE(glIsTexture(drawnName)) << "gone with the frame's draws";
    EXPECT_EQ(GL::keptTextureCount(), 0u);
    EXPECT_EQ(renderer->getWaitingCommandCount(), 0u);
    EXPECT_EQ(renderer->getHeldCount(), 0u);

    // A texture added and removed every frame, a quad drawn in each.
    Texture2D* kept = makeTexture();
    // The texture the quad drew with before is deleted by now, so it needs a live one before it is
    // queued again.
    quad->texture = kept->getName();
    GLuint firstName = 0;
    GLuint lastName = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // A draw is waiting while the other texture comes and goes, but it binds a different name,
        // so the short-lived texture has no reason to be kept.
        quad->visit(renderer, Mat4::IDENTITY, 0);
        Texture2D* churned = makeTexture();
        if (frame == 0) firstName = churned->getName();
        // Names can be handed out again in any order, so the highest one seen marks the end of the
        // range, not the latest.
        lastName = std::max(lastName, churned->getName());
        churned->release();
        drawFrame();
    }
    EXPECT_LE(liveTextureNames(firstName, lastName), 1) << "names " << firstName << " to " << lastName;
    EXPECT_EQ(GL::keptTextureCount(), 0u);
    EXPECT_EQ(renderer->getWaitingCommandCount(), 0u);
    EXPECT_EQ(renderer->getHeldCount(), 0u);

    // While the animation is stopped no frame is drawn: the loop drops what was queued.
    director->stopAnimation();
    quad->visit(renderer, Mat4::IDENTITY, 0);
    // Goes through the main loop and not drawFrame, because drawFrame calls for a scene to be
    // drawn directly and the stopped state is the loop's to act on.
    director->mainLoop();
    EXPECT_EQ(renderer->getWaitingCommandCount(), 0u);
    EXPECT_EQ(renderer->getHeldCount(), 0u);
    kept->release();
    quad->release();
}

} // namespace
