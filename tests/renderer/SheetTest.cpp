/*
 * Tests the sprite frame cache, the animation cache and the texture cache with small property
 * lists and PNG pictures written to a temporary folder. The fixture puts an 8 by 8 sheet.png
 * there, wraps a dictionary body into a whole property list and gives access to the shared frame
 * cache. A test writes its files first, loads them by full path and then looks frames, animations
 * or textures up by name. Nothing is drawn here: the checks read cached objects, sprite state and
 * captured log text.
 */
#include "PictureFiles.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <png.h>

#include <fstream>
#include <functional>

using namespace cocos2d;

namespace {

class SheetTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Eight by eight RGB pixels take 8 * 8 * 3 = 192 bytes, here all 50. The picture has to
        // exist before a test body runs, because the sheets below refer to it as their texture.
        ASSERT_TRUE(picture::writePng(file("sheet.png"), 8, 8, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(192, 50)));
    }

    std::string file(const std::string& name) const { return folder.path() + "/" + name; }

    void write(const std::string& name, const std::string& body) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a loader can read it as soon as write returns. The body lands directly in
        // the root dictionary and therefore has to be a run of keys and values.
        std::ofstream(file(name)) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    }

    SpriteFrameCache* frames() const { return SpriteFrameCache::getInstance(); }

    TempFolder folder;
};

// One sheet format and the frame it must produce. The name serves as file name, frame name and
// trace label at once, so it has to differ from case to case.
struct SheetCase {
    const char* name;
    const char* frame;
    int format;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

TEST_F(SheetTest, SheetFormatsZeroToThreeGiveTheirFrames) {
    // The same rectangle is spelled with the keys of four formats. In format 0 an original width
    // of -5 must come back as 5. Formats 1 and 2 carry the same rotated key, but format 1 ignores
    // it, so case one expects false. Format 3 takes the original size from spriteSourceSize,
    // {7,8}, and not from spriteSize, {3,4}.
    const SheetCase cases[] = {
        {"zero", "<key>x</key><real>1</real><key>y</key><real>2</real><key>width</key><real>3</real>"
                 "<key>height</key><real>4</real><key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
                 "<key>originalWidth</key><integer>-5</integer><key>originalHeight</key><integer>6</integer>",
         0, Rect(1, 2, 3, 4), false, Vec2(0.5f, -1), Size(5, 6)},
        {"one", "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{1,1}</string>"
                "<key>sourceSize</key><string>{5,6}</string><key>rotated</key><true/>",
         1, Rect(1, 2, 3, 4), false, Vec2(1, 1), Size(5, 6)},
        {"two", "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{-1,2}</string>"
                "<key>sourceSize</key><string>{5,6}</string><key>rotated</key><true/>",
         2, Rect(1, 2, 3, 4), true, Vec2(-1, 2), Size(5, 6)},
        {"three", "<key>textureRect</key><string>{{1,2},{3,4}}</string><key>spriteOffset</key><string>{0,1}</string>"
                  "<key>spriteSize</key><string>{3,4}</string><key>spriteSourceSize</key><string>{7,8}</string>"
                  "<key>textureRotated</key><true/><key>aliases</key><array><string>other</string></array>",
         3, Rect(1, 2, 3, 4), true, Vec2(0, 1), Size(7, 8)},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sheet = std::string(c.name) + ".plist";
        // The texture is named without a folder, so it has to be found beside the property list.
        write(sheet, std::string("<key>frames</key><dict><key>") + c.name + "</key><dict>" + c.frame +
                         "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                         std::to_string(c.format) + "</integer><key>textureFileName</key><string>sheet.png</string>"
                         "</dict>");
        frames()->addSpriteFramesWithFile(file(sheet));
        SpriteFrame* frame = frames()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_NE(frame->getTexture(), nullptr);
    }
    // The aliases array of format 3 gives the frame a second name for the same object. This is
    // compared before the removals, which then empty the cache step by step: three by its alias,
    // two by its file and one as unused.
    EXPECT_EQ(frames()->getSpriteFrameByName("other"), frames()->getSpriteFrameByName("three"));
    frames()->removeSpriteFrameByName("other");
    EXPECT_EQ(frames()->getSpriteFrameByName("three"), nullptr) << "removing an alias removes its frame";
    frames()->removeSpriteFramesFromFile(file("two.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("two"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(file("two.plist")));
    // The test keeps no reference of its own to the frame of case one, so it counts as unused.
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameByName("one"), nullptr);
}

// Without a textureFileName the texture path comes from the sheet's own, so sheet.plist leads to
// the fixture's sheet.png. Entry b is a string where a dictionary belongs; it is passed over
// without costing a its frame.
TEST_F(SheetTest, ASheetWithoutTextureNameUsesItsOwnNameAndWrongTypesLoadNothingUsable) {
    write("sheet.plist", "<key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>"
                         "</dict><key>b</key><string>not a frame</string></dict>"
                         "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>");
    frames()->addSpriteFramesWithFile(file("sheet.plist"));
    ASSERT_NE(frames()->getSpriteFrameByName("a"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("b"), nullptr);
    // The named texture exists, so a missing picture cannot be the reason this sheet is not
    // recorded as loaded.
    write("wrong.plist", "<key>frames</key><array/><key>metadata</key><dict><key>format</key><integer>9</integer>"
                         "<key>textureFileName</key><string>sheet.png</string></dict>");
    frames()->addSpriteFramesWithFile(file("wrong.plist"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(file("wrong.plist")));
}

TEST_F(SheetTest, AnimationFilesOfBothFormatsSkipMissingFrames) {
    write("frames.plist", "<key>frames</key><dict>"
                          "<key>f1</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
                          "<key>f2</key><dict><key>frame</key><string>{{2,0},{2,2}}</string></dict></dict>"
                          "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>sheet.png</string></dict>");
    // This form lists frame names under one common delay and names no sheet. Its frames must
    // already be cached, which is why run.plist, which brings in frames.plist, is loaded first.
    write("walk.plist", "<key>animations</key><dict><key>walk</key><dict>"
                        "<key>frames</key><array><string>f1</string><string>gone</string><string>f2</string></array>"
                        "<key>delay</key><real>0.25</real></dict></dict>");
    write("run.plist", "<key>animations</key><dict><key>run</key><dict><key>delayPerUnit</key><real>0.5</real>"
                       "<key>loops</key><integer>3</integer><key>restoreOriginalFrame</key><true/>"
                       "<key>frames</key><array>"
                       "<dict><key>spriteframe</key><string>f2</string><key>delayUnits</key><real>2</real>"
                       "<key>notification</key><dict><key>step</key><string>left</string></dict></dict>"
                       "<dict><key>spriteframe</key><string>gone</string><key>delayUnits</key><real>1</real></dict>"
                       "</array></dict></dict>"
                       "<key>properties</key><dict><key>format</key><integer>2</integer>"
                       "<key>spritesheets</key><array><string>frames.plist</string></array></dict>");
    AnimationCache* cache = AnimationCache::getInstance();
    cache->addAnimationsWithFile(file("run.plist"));
    Animation* run = cache->getAnimation("run");
    ASSERT_NE(run, nullptr) << "the sheet named in its properties was loaded first";
    ASSERT_EQ(run->getFrames().size(), 1u);
    EXPECT_EQ(run->getLoops(), 3u);
    EXPECT_TRUE(run->getRestoreOriginalFrame());
    // The remaining frame lasts 2 units of 0.5 seconds, which is 1.0. If the missing frame still
    // counted its 1 unit, the result would be 1.5.
    EXPECT_FLOAT_EQ(run->getDuration(), 1.0f);
    EXPECT_EQ(run->getFrames().at(0)->getUserInfo().at("step").asString(), "left");

    cache->addAnimationsWithFile(file("walk.plist"));
    Animation* walk = cache->getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrames().size(), 2u);
    // Two frames of 0.25 seconds; 0.75 would mean that the missing name still took up time.
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);
    Animation* copy = walk->clone();
    EXPECT_NE(copy->getFrames().at(0), walk->getFrames().at(0));
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);

    Sprite* sprite = Sprite::create();
    // With the missing name dropped, index 1 of walk is f2. Index 2 is then past the end, -1 lies
    // before the start and the last name is unknown, so those three calls must leave f2 displayed.
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("f2")));
    sprite->setDisplayFrameWithAnimationName("walk", 2);
    sprite->setDisplayFrameWithAnimationName("walk", -1);
    sprite->setDisplayFrameWithAnimationName("nothing", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("f2")));
    cache->addAnimationsWithFile(file("missing.plist"));
    EXPECT_EQ(cache->getAnimation("missing"), nullptr);
}

// A sheet or an animation file that does not read is named in the reader's
// log line, as every other property list is.
TEST_F(SheetTest, AFileThatDoesNotReadIsNamedInTheLog) {
    write("broken.plist", "<key>frames</key>");
    const std::string broken = file("broken.plist");
    // Removing frames by file has to read the property list too, so it belongs among the loads.
    const std::function<void()> loads[] = {
        [&] { frames()->addSpriteFramesWithFile(broken); },
        [&] { frames()->addSpriteFramesWithFile(broken, file("sheet.png")); },
        [&] { frames()->removeSpriteFramesFromFile(broken); },
        [&] { AnimationCache::getInstance()->addAnimationsWithFile(broken); },
    };
    for (const auto& load : loads) {
        // Output is captured afresh for each call, so each must log the line itself. One capture
        // has to end before the next begins, because googletest permits a single stdout capture at
        // a time.
        testing::internal::CaptureStdout();
        load();
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_NE(logged.find("PropertyList: " + broken + ": the key \"frames\" has no value"), std::string::npos)
            << logged;
    }
}

// The cache files its frames by texture: a texture's frames go with it
// under every name they have, frames made from its file included, and a
// frame follows its texture when that changes after it was cached.
TEST_F(SheetTest, TheFramesOfATextureGoWithItWhereverTheyCameFrom) {
    ASSERT_TRUE(picture::writePng(file("other.png"), 4, 4, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(48, 90)));
    TextureCache* textures = Director::getInstance()->getTextureCache();
    Texture2D* sheet = textures->addImage(file("sheet.png"));
    Texture2D* other = textures->addImage(file("other.png"));
    ASSERT_TRUE(sheet && other);
    const Rect rect(0, 0, 2, 2);
    SpriteFrame* twice = SpriteFrame::createWithTexture(sheet, rect);
    SpriteFrame* movedIn = SpriteFrame::createWithTexture(other, rect);
    SpriteFrame* movedOut = SpriteFrame::createWithTexture(sheet, rect);
    frames()->addSpriteFrame(twice, "twice");
    frames()->addSpriteFrame(twice, "twice again");
    frames()->addSpriteFrame(movedIn, "moved in");
    frames()->addSpriteFrame(movedOut, "moved out");
    frames()->addSpriteFrame(SpriteFrame::create(file("sheet.png"), rect), "from the file");
    // Both frames change texture after they were cached. The removal must go by the texture a
    // frame has now: "moved in" goes with the sheet although it was added under the other texture,
    // and "moved out" survives.
    movedIn->setTexture(sheet);
    movedOut->setTexture(other);

    frames()->removeSpriteFramesFromTexture(sheet);
    for (const char* name : {"twice", "twice again", "moved in", "from the file"}) {
        EXPECT_EQ(frames()->getSpriteFrameByName(name), nullptr) << name;
    }
    EXPECT_EQ(frames()->getSpriteFrameByName("moved out"), movedOut);
    frames()->removeSpriteFramesFromTexture(other);
    EXPECT_EQ(frames()->getSpriteFrameByName("moved out"), nullptr);
}

// A texture goes from the cache by itself or by its key; the cache's report
// lists what is left by key.
TEST_F(SheetTest, TheTextureCacheLetsGoOfATextureByItselfOrByItsKey) {
    TextureCache* textures = Director::getInstance()->getTextureCache();
    Image pixel;
    const unsigned char white[4] = {255, 255, 255, 255};
    ASSERT_TRUE(pixel.initWithRawData(white, 4, 1, 1, 8));
    for (const char* key : {"d", "b", "a", "c"}) ASSERT_NE(textures->addImage(&pixel, key), nullptr);
    textures->removeTexture(textures->getTextureForKey("a"));
    textures->removeTextureForKey("d");
    EXPECT_EQ(textures->getTextureForKey("a"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("d"), nullptr);
    const std::string report = textures->getCachedTextureInfo();
    // The quotes keep a letter inside some other word from matching. A text that is not found
    // gives npos, the largest value, so this check also fails if b itself is gone.
    EXPECT_LT(report.find("\"b\""), report.find("\"c\"")) << report;
    EXPECT_EQ(report.find("\"a\""), std::string::npos) << report;
}

} // namespace
