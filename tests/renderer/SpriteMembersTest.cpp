// The sprite's init forms, vertex rectangle, dirty flag and child removal in
// a batch; the frame's point forms of init and the frame cache's init.
#include "PictureFiles.h"
#include "QuarterPicture.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionTransform.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "resources/TextureCache.h"

#include <png.h>

#include <fstream>

using namespace cocos2d;

namespace {

// Gives a test a running scene and the loaded quarter picture, which is two by two texels: red and
// green above, blue and a half-transparent quarter below. The tests compare against this texture
// pointer to see that loading the same path again yields the cached object.
class SpriteMembersTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        ASSERT_TRUE(writeQuarterPicture(file("quarters.png")));
        texture = director->getTextureCache()->addImage(file("quarters.png"));
        ASSERT_NE(texture, nullptr);
        // Nearest sampling keeps the quarters from blending into each other when the picture is
        // enlarged, so that a probed pixel has one plain colour.
        texture->setAliasTexParameters();
    }

    std::string file(const std::string& name) const { return folder.path() + "/" + name; }

    // A sprite of the whole picture, eight times its size, at the view's centre.
    Sprite* bigSprite() {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(32, 32);
        sprite->setScale(8);
        scene->addChild(sprite);
        return sprite;
    }

    TempFolder folder;
    Scene* scene = nullptr;
    Texture2D* texture = nullptr;
};

// One sprite goes through the init forms in turn, so each success must overwrite what the one
// before it left, and each failure must leave that state as it was. The rectangle (1, 0, 1, 2) is
// chosen because it differs from both the whole picture and the rectangle asked of the missing
// file.
TEST_F(SpriteMembersTest, InitFormsTakeAFileAFrameNameOrATextureAndLeaveTheSpriteWhenNothingLoads) {
    Sprite* sprite = Sprite::create();
    ASSERT_TRUE(sprite->initWithFile(file("quarters.png")));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 2));
    ASSERT_TRUE(sprite->initWithFile(file("quarters.png"), Rect(1, 0, 1, 2)));
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 0, 1, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    EXPECT_FALSE(sprite->initWithFile(file("missing.png")));
    EXPECT_FALSE(sprite->initWithFile(file("missing.png"), Rect(0, 0, 1, 1)));
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 0, 1, 2)) << "a picture that does not load changes nothing";

    ASSERT_TRUE(sprite->initWithTexture(texture, Rect(0, 1, 2, 1), true));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // Leaving out the rotation argument has to clear the flag that the previous init set.
    ASSERT_TRUE(sprite->initWithTexture(texture, Rect(0, 1, 2, 1)));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    ASSERT_TRUE(sprite->initWithTexture(texture));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 2));

    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 1, 1)), "dot");
    ASSERT_TRUE(sprite->initWithSpriteFrameName("dot"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 1, 1));
    EXPECT_FALSE(sprite->initWithSpriteFrameName("nothing"));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 1, 1));
    // The frame cache is shared by the whole process, so the name is taken out again.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("dot");
}

TEST_F(SpriteMembersTest, AVertexRectangleStretchesTheSameTexelsOverALargerQuad) {
    Sprite* sprite = bigSprite();
    drawFrame();
    // Two texels at scale 8 make 16 pixels, so the sprite covers 24 to 40 in both directions and
    // this point lies outside it. Once the quad is 4 by 4 it covers 16 to 48, and the same point
    // falls in the red quarter.
    EXPECT_PIXEL(pixel(20, 44), 0, 0, 0, 255, 0);
    sprite->setVertexRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    drawFrame();
    // The quad spans 4 x 4 points around the same centre: the picture's
    // quarters now cover 16 pixels each way from the centre.
    EXPECT_PIXEL(pixel(20, 44), 255, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(44, 44), 0, 255, 0, 255, 2);
    EXPECT_PIXEL(pixel(20, 20), 0, 0, 255, 255, 2);
    EXPECT_PIXEL(pixel(44, 20), 128, 128, 128, 255, 2);
    sprite->setFlippedX(true);
    drawFrame();
    EXPECT_PIXEL(pixel(20, 44), 0, 255, 0, 255, 2) << "a flip keeps the stretched quad";
    // The frame of the whole 2 by 2 picture still counts as displayed, although getTextureRect
    // reported 4 by 4 after the stretch.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2))));
}

TEST_F(SpriteMembersTest, ABatchedSpriteIsDirtyFromItsChangesUntilTheAtlasTakesItsQuad) {
    Sprite* loose = Sprite::createWithTexture(texture);
    loose->setFlippedX(true);
    loose->setRotationSkewX(20);
    EXPECT_FALSE(loose->isDirty()) << "outside a batch nothing marks it";
    loose->setDirty(true);
    EXPECT_TRUE(loose->isDirty());

    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    Sprite* sprite = Sprite::createWithTexture(texture);
    batch->addChild(sprite);
    EXPECT_FALSE(sprite->isDirty());
    // Each entry makes one change that must mark the sprite by itself. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char* change;
        void (*apply)(Sprite*);
    } changes[] = {
        {"vertex rectangle", [](Sprite* s) { s->setVertexRect(Rect(0, 0, 1, 1)); }},
        {"texture rectangle", [](Sprite* s) { s->setTextureRect(Rect(1, 1, 1, 1)); }},
        {"flip", [](Sprite* s) { s->setFlippedY(true); }},
        {"rotation skew x", [](Sprite* s) { s->setRotationSkewX(30); }},
        {"rotation skew y", [](Sprite* s) { s->setRotationSkewY(-30); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.apply(sprite);
        EXPECT_TRUE(sprite->isDirty());
        // Drawing clears the flag, so the next entry starts from a sprite that is not dirty and
        // cannot pass on the mark of the one before.
        drawFrame();
        EXPECT_FALSE(sprite->isDirty()) << "the drawn batch took the quad";
    }
    EXPECT_FLOAT_EQ(sprite->getRotationSkewX(), 30);
    EXPECT_FLOAT_EQ(sprite->getRotationSkewY(), -30);
}

TEST_F(SpriteMembersTest, RemovingAllChildrenOfABatchedSpriteTakesTheirQuadsOutAtOnce) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    Sprite* holder = Sprite::createWithTexture(texture);
    Sprite* inner = Sprite::createWithTexture(texture);
    Sprite* innermost = Sprite::createWithTexture(texture);
    // The tree is built before it meets the batch, so adding the holder has to bring in all three
    // levels: holder, inner and innermost, one quad apiece.
    inner->addChild(innermost);
    holder->addChild(inner);
    batch->addChild(holder);
    drawFrame();
    ASSERT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3);
    // Removal makes the holder give up its reference. This one keeps inner, and through it
    // innermost, alive for the checks and for the second half of the test; the release at the end
    // balances it.
    inner->retain();
    inner->runAction(RotateBy::create(5, 90));
    holder->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
    EXPECT_EQ(holder->getChildrenCount(), 0);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 0) << "cleaned up";
    EXPECT_EQ(inner->getBatchNode(), nullptr);
    EXPECT_EQ(innermost->getAtlasIndex(), -1) << "the removed subtree left the batch";
    EXPECT_EQ(holder->getAtlasIndex(), 0);

    // The same child goes under a parent outside any batch and gets a new action, since the
    // cleanup above removed the first one.
    Sprite* loose = Sprite::createWithTexture(texture);
    loose->addChild(inner);
    inner->runAction(RotateBy::create(5, 90));
    loose->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1) << "without cleanup the actions stay";
    inner->release();
}

TEST_F(SpriteMembersTest, FrameInitsInPointsGoThroughTheContentScale) {
    // At a factor of 2 a point is two pixels, so (0.5, 0, 0.5, 1) in points must be stored as (1,
    // 0, 1, 2) in pixels. The factor is set back at the end because the director outlives this
    // test.
    director->setContentScaleFactor(2);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2));
    ASSERT_TRUE(frame->initWithTexture(texture, Rect(0.5f, 0, 0.5f, 1)));
    EXPECT_EQ(frame->getRect(), Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(frame->getRectInPixels(), Rect(1, 0, 1, 2));
    EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(1, 2));
    EXPECT_FALSE(frame->isRotated());
    ASSERT_TRUE(frame->initWithTextureFilename(file("quarters.png"), Rect(0, 0.5f, 1, 0.5f)));
    EXPECT_EQ(frame->getRectInPixels(), Rect(0, 1, 2, 1));
    EXPECT_EQ(frame->getTexture(), texture) << "loaded from the file when asked";
    director->setContentScaleFactor(1);
}

TEST_F(SpriteMembersTest, TheFrameCacheInitForgetsWhichSheetsItReadAndKeepsTheirFrames) {
    std::ofstream(file("sheet.plist"))
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>corner</key><dict>"
           "<key>frame</key><string>{{0,0},{1,1}}</string></dict></dict><key>metadata</key><dict>"
           "<key>format</key><integer>2</integer><key>textureFileName</key><string>quarters.png</string>"
           "</dict></dict></plist>";
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(file("sheet.plist"));
    ASSERT_TRUE(cache->isSpriteFramesWithFileLoaded(file("sheet.plist")));
    SpriteFrame* corner = cache->getSpriteFrameByName("corner");
    ASSERT_NE(corner, nullptr);
    // Init drops the record of sheets read but not the frames, so corner must still be the same
    // object. With the record gone, adding the sheet again reads it anew and marks it as loaded.
    EXPECT_TRUE(cache->init());
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(file("sheet.plist")));
    EXPECT_EQ(cache->getSpriteFrameByName("corner"), corner);
    cache->addSpriteFramesWithFile(file("sheet.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(file("sheet.plist"))) << "read again";
    cache->removeSpriteFrames();
}

} // namespace
