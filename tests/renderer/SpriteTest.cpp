/*
 * Draws sprites, textures, batch nodes and atlas nodes into a small view and compares single
 * pixels with the colours expected there. Most of it rests on one two by two picture: red and
 * green above, blue and a half-transparent quarter below, which shows as grey 128 on black. The
 * fixture starts a scene and writes that picture; a test then loads it, places nodes, calls
 * drawFrame and reads pixels back. Pixel y counts upwards, so a larger y is higher in the picture.
 * Other tests cover sheet loading and the limits of batches and atlases.
 */
#include "PictureFiles.h"
#include "QuarterPicture.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/AtlasNode.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <png.h>

#include <algorithm>
#include <fstream>

using namespace cocos2d;

namespace {

class SpriteTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        ASSERT_TRUE(writeQuarterPicture(file("quarters.png")));
    }

    std::string file(const std::string& name) const { return folder.path() + "/" + name; }

    // A sprite of the picture scaled eight times at the view's centre.
    Sprite* bigSprite(const std::string& picture) {
        Sprite* sprite = Sprite::create(file(picture));
        // Googletest's ASSERT macros need a function that returns void, so this helper records the
        // failure with EXPECT and returns null by hand.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        // Linear sampling would smear the two by two texels over each other at this scale; nearest
        // sampling leaves four plain squares.
        sprite->getTexture()->setAliasTexParameters();
        sprite->setPosition(32, 32);
        sprite->setScale(8);
        scene->addChild(sprite);
        return sprite;
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

// Two texels at scale 8 cover 24 to 40 around the centre, 32. The points 28 and 36 are the middles
// of the quarters, while 20 and 44 lie outside on either side and must stay black.
TEST_F(SpriteTest, DrawsItsPictureCentredOnItsAnchorWithHalfAlphaBlended) {
    bigSprite("quarters.png");
    drawFrame();
    EXPECT_PIXEL(pixel(28, 36), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(36, 36), 0, 255, 0, 255, 2);
    EXPECT_PIXEL(pixel(28, 28), 0, 0, 255, 255, 2);
    EXPECT_PIXEL(pixel(36, 28), 128, 128, 128, 255, 2);
    EXPECT_PIXEL(pixel(20, 32), 0, 0, 0, 255, 0);
    EXPECT_PIXEL(pixel(44, 32), 0, 0, 0, 255, 0);
}

TEST_F(SpriteTest, AJpegPictureDrawsWithinTolerance) {
    std::vector<uint8_t> orange;
    for (int i = 0; i < 8 * 8; ++i) orange.insert(orange.end(), {240, 130, 20});
    ASSERT_TRUE(picture::writeJpeg(file("orange.jpg"), 8, 8, false, orange));
    Sprite* sprite = bigSprite("orange.jpg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getTexture()->hasPremultipliedAlpha());
    // At the helper's scale of 8 this 8 by 8 picture would fill the whole view. At 2 it covers 24
    // to 40, which leaves (10, 10) as background. The tolerance of 6 allows for the losses of JPEG
    // compression.
    sprite->setScale(2);
    drawFrame();
    EXPECT_PIXEL(pixel(32, 32), 240, 130, 20, 255, 6);
    EXPECT_PIXEL(pixel(10, 10), 0, 0, 0, 255, 0);
}

TEST_F(SpriteTest, ATextureDrawsAtOnceAtAPointAndInARectangle) {
    Texture2D* texture = director->getTextureCache()->addImage(file("quarters.png"));
    ASSERT_NE(texture, nullptr);
    texture->setAliasTexParameters();
    // The frame comes first to give a black background; the two calls after it draw straight onto
    // that result, and the pixels are read without another frame.
    drawFrame();
    texture->drawInRect(Rect(8, 8, 16, 16));
    // The point is the lower left corner, and the picture keeps its own size of 2 by 2. So (40,
    // 40) shows the blue texel and (40, 41) the red one above it.
    texture->drawAtPoint(Vec2(40, 40));
    EXPECT_PIXEL(pixel(12, 20), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(20, 12), 128, 128, 128, 255, 2);
    EXPECT_PIXEL(pixel(40, 40), 0, 0, 255, 255, 2);
    EXPECT_PIXEL(pixel(40, 41), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(30, 30), 0, 0, 0, 255, 0);
}

TEST_F(SpriteTest, PicturesConvertToThePackedFormatsOnUpload) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile(file("quarters.png")));
    const Texture2D::PixelFormat formats[] = {Texture2D::PixelFormat::RGB565, Texture2D::PixelFormat::RGBA4444,
                                              Texture2D::PixelFormat::RGB5A1, Texture2D::PixelFormat::AI88};
    for (Texture2D::PixelFormat format : formats) {
        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithImage(&image, format));
        SCOPED_TRACE(texture->getStringForFormat());
        texture->setAliasTexParameters();
        // A new frame wipes what the previous format drew, so an upload that draws nothing cannot
        // pass on an older picture.
        drawFrame();
        texture->drawInRect(Rect(0, 0, 64, 64));
        const bool grey = format == Texture2D::PixelFormat::AI88;
        // Red, or its grey (0.299 of full) in grey-alpha.
        EXPECT_PIXEL(pixel(16, 48), grey ? 76 : 255, grey ? 76 : 0, grey ? 76 : 0, 255, 8);
        texture->release();
    }
}

TEST_F(SpriteTest, FlipsRotationAndAnchorMoveThePicture) {
    Sprite* sprite = bigSprite("quarters.png");
    sprite->setFlippedX(true);
    drawFrame();
    EXPECT_PIXEL(pixel(28, 36), 0, 255, 0, 255, 2);
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    sprite->setRotation(180);
    drawFrame();
    // Flipped in y and turned half way round: mirrored in x.
    EXPECT_PIXEL(pixel(28, 36), 0, 255, 0, 255, 2);
    EXPECT_PIXEL(pixel(36, 36), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(28, 28), 128, 128, 128, 255, 2);
    EXPECT_PIXEL(pixel(36, 28), 0, 0, 255, 255, 2);
    sprite->setRotation(0);
    sprite->setFlippedY(false);
    // With the anchor in the lower left corner the picture covers 32 to 48 instead of 24 to 40.
    // The middle of the red quarter moves to (36, 44), and (28, 28) is now background.
    sprite->setAnchorPoint(Vec2(0, 0));
    drawFrame();
    EXPECT_PIXEL(pixel(36, 44), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(28, 28), 0, 0, 0, 255, 0);
}

TEST_F(SpriteTest, ARotatedSheetFrameDrawsUpright) {
    // A frame 1 wide and 2 high (red over blue) that the packer turned a
    // quarter clockwise: in the texture it is blue then red in one row.
    ASSERT_TRUE(picture::writePng(file("sheet.png"), 2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                                  {0, 0, 255, 255, 255, 0, 0, 255}));
    std::ofstream(file("sheet.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>column</key><dict>
    <key>frame</key><string>{{0,0},{1,2}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{1,2}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file("sheet.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(file("sheet.plist")));
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("column");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isRotated());
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(32, 32);
    sprite->setScale(8);
    scene->addChild(sprite);
    drawFrame();
    // Upright, the frame covers 28 to 36 across and 24 to 40 up, with red on top. If it were drawn
    // lying as it is stored, it would reach from 24 to 40 across, and the probe at (24, 32) would
    // not be black.
    EXPECT_PIXEL(pixel(32, 36), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(32, 26), 0, 0, 255, 255, 2);
    EXPECT_PIXEL(pixel(24, 32), 0, 0, 0, 255, 0);
}

TEST_F(SpriteTest, SheetsThatDoNotReadOrNameAMissingTextureAddNothing) {
    std::ofstream(file("broken.plist")) << "not xml at all";
    std::ofstream(file("lost.plist")) << R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>nowhere.png</string></dict>
</dict></plist>)";
    // The three files fail at different stages: one is not XML, one reads well but names a picture
    // that does not exist, and one was never written. The second holds a proper frame entry, a, so
    // its absence afterwards shows that no frames are kept without their texture.
    for (const char* name : {"broken.plist", "lost.plist", "absent.plist"}) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file(name));
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(file(name))) << name;
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("a"), nullptr);
}

// Two sprites, the second nested in the first and drawn under it, then a
// third beside them; under `parent`.
void arrange(Node* parent, Texture2D* texture) {
    Sprite* big = Sprite::createWithTexture(texture);
    big->setPosition(20, 40);
    big->setScale(8);
    Sprite* nested = Sprite::createWithTexture(texture);
    // The offset is in the parent's own units from its lower left corner, so 2 becomes 16 pixels
    // and the nested sprite is centred on (28, 32). It overlaps the parent's half-transparent
    // quarter, where a wrong drawing order would change the blended colour.
    nested->setPosition(2, 0);
    nested->setFlippedX(true);
    big->addChild(nested, -1);
    Sprite* beside = Sprite::createWithTexture(texture);
    beside->setPosition(48, 16);
    beside->setScale(8);
    beside->setRotation(90);
    parent->addChild(big);
    parent->addChild(beside);
}

TEST_F(SpriteTest, ABatchNodeDrawsWhatItsSpritesDrawInOneCall) {
    Texture2D* texture = director->getTextureCache()->addImage(file("quarters.png"));
    ASSERT_NE(texture, nullptr);
    texture->setAliasTexParameters();
    Node* plain = Node::create();
    arrange(plain, texture);
    scene->addChild(plain);
    drawFrame();
    std::vector<pixels::Rgba> expected;
    // Samples every fourth pixel, starting at 2, which makes 16 by 16 points. The second pass
    // below must use the same loop order, because the results are matched by a running index.
    for (int y = 2; y < 64; y += 4) {
        for (int x = 2; x < 64; x += 4) expected.push_back(pixel(x, y));
    }
    // Guards against comparing two empty pictures. Each of the three sprites shows one red quarter
    // of 8 by 8 pixels, hit by 2 by 2 samples, so 12 are expected.
    EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](const pixels::Rgba& p) { return p.r == 255; }), 10);
    // The plain nodes have to leave the scene first, or they would be drawn along with the batch
    // and add to its count of one.
    scene->removeChild(plain);

    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    arrange(batch, texture);
    scene->addChild(batch);
    drawFrame();
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 1u);
    size_t i = 0;
    for (int y = 2; y < 64; y += 4) {
        for (int x = 2; x < 64; x += 4, ++i) {
            EXPECT_TRUE(pixels::near(pixel(x, y), expected[i], 2)) << "at " << x << "," << y;
        }
    }
    const std::vector<Sprite*>& order = batch->getDescendants();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->getParent(), order[1]) << "the nested sprite of negative z comes first";
    EXPECT_EQ(order[1]->getAtlasIndex(), 1);
    // The list is a reference to the batch's own, which changes when a sprite leaves, so the
    // pointer is copied out first. The extra reference keeps the sprite alive for the checks after
    // the batch is gone.
    Sprite* nested = order[0];
    nested->retain();
    order[1]->removeChild(nested, true);
    scene->removeChild(batch);
    drawFrame();
    EXPECT_EQ(nested->getBatchNode(), nullptr) << "a sprite taken out of a batch no longer names it";
    EXPECT_FALSE(nested->setAtlasIndex(0));
    nested->release();
}

TEST_F(SpriteTest, BatchNodesRefuseOtherTexturesAndIndicesOutOfRange) {
    Texture2D* texture = director->getTextureCache()->addImage(file("quarters.png"));
    ASSERT_TRUE(picture::writePng(file("other.png"), 1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 1);
    // Neither child is acceptable: the first has another texture than the batch, the second is not
    // a sprite. Both are turned away without stopping the test, so the count stays at 0.
    batch->addChild(Sprite::create(file("other.png")));
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 0);
    Sprite* sprite = Sprite::createWithTexture(texture);
    batch->addChild(sprite);
    batch->addChild(Sprite::createWithTexture(texture));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2) << "the atlas grows past its capacity";
    // In whole numbers a third of 1 and a third of 2 are both 0, so the capacity goes from 1 to 2
    // here and from 2 to 3 below.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 2);
    batch->increaseAtlasCapacity();
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 3) << "by a third and one";
    // With two quads the valid indices are 0 and 1, so 2 is the first one past the end. The
    // removals at 7 and -1 further down must likewise leave both children in place.
    EXPECT_FALSE(sprite->setAtlasIndex(2));
    EXPECT_FALSE(sprite->setAtlasIndex(-1));
    EXPECT_FALSE(batch->getTextureAtlas()->removeQuadAtIndex(5));
    batch->removeChildAtIndex(7, true);
    batch->removeChildAtIndex(-1, true);
    EXPECT_EQ(batch->getChildrenCount(), 2);
    batch->removeChildAtIndex(0, true);
    EXPECT_EQ(batch->getChildrenCount(), 1);
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
}

TEST_F(SpriteTest, AnAtlasNodeDrawsItsTilesUpToQuadsToDraw) {
    AtlasNode* tiles = AtlasNode::create(file("quarters.png"), 1, 1, 2);
    ASSERT_NE(tiles, nullptr);
    // The picture is 2 texels wide and a tile is 1, which gives 2 tiles in a row.
    EXPECT_EQ(tiles->getItemsPerRow(), 2);
    tiles->getTexture()->setAliasTexParameters();
    // Two tiles of 16 points: the red one, then the green one beside it.
    for (int i = 0; i < 2; ++i) {
        const float x = 16.0f * i;
        // Half the texture's width is one tile, so u runs from 0 to 0.5 for the first tile and
        // from 0.5 to 1 for the second. Both use v from 0 to 0.5, the upper half of the picture,
        // where red and green lie.
        const float u = 0.5f * i;
        const Color4B white(255, 255, 255, 255);
        V3F_C4B_T2F_Quad quad;
        quad.tl = {Vec3(x, 16, 0), white, {u, 0}};
        quad.bl = {Vec3(x, 0, 0), white, {u, 0.5f}};
        quad.tr = {Vec3(x + 16, 16, 0), white, {u + 0.5f, 0}};
        quad.br = {Vec3(x + 16, 0, 0), white, {u + 0.5f, 0.5f}};
        ASSERT_TRUE(tiles->getTextureAtlas()->updateQuad(quad, i));
    }
    tiles->setPosition(16, 16);
    scene->addChild(tiles);
    drawFrame();
    EXPECT_PIXEL(pixel(24, 24), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(40, 24), 0, 255, 0, 255, 2);
    // There are two quads, so 1 is accepted while 3 and -1 are out of range and must leave it at
    // 1. The next frame then draws the red tile, and the green tile's place turns black.
    tiles->setQuadsToDraw(1);
    tiles->setQuadsToDraw(3);
    tiles->setQuadsToDraw(-1);
    EXPECT_EQ(tiles->getQuadsToDraw(), 1);
    drawFrame();
    EXPECT_PIXEL(pixel(24, 24), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(40, 24), 0, 0, 0, 255, 0);
}

} // namespace
