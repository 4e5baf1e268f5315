// Tile maps the tests write, drawn offscreen and read back pixel by pixel.
#include "PictureFiles.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"
#include "renderer/Texture2D.h"

#include <png.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Colours of the pictures, as RGB samples.
const std::vector<uint8_t> red = {255, 0, 0}, green = {0, 255, 0}, blue = {0, 0, 255}, white = {255, 255, 255},
                           magenta = {255, 0, 255}, yellow = {255, 255, 0};

// A 16 x 16 RGB picture whose four quarters are the colours given, top
// left, top right, bottom left, bottom right.
bool writeQuarters(const std::string& path, const std::vector<std::vector<uint8_t>>& quarters) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const auto& colour = quarters[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)];
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    return picture::writePng(path, 16, 16, PNG_COLOR_TYPE_RGB, 8, samples);
}

// One 16 x 16 tileset of `picture` with the extra elements and attributes
// given, first GID 1.
std::string tileset(const std::string& picture, const std::string& inside = "",
                    const std::string& imageAttributes = "") {
    return R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16">)" + inside + R"(<image source=")" +
           picture + R"(" width="16" height="16" )" + imageAttributes + "/></tileset>";
}

std::string csvLayer(const std::string& name, const std::string& gids, const std::string& attributes = "") {
    return R"(<layer name=")" + name + R"(" )" + attributes + R"(><data encoding="csv">)" + gids + "</data></layer>";
}

std::string mapText(const std::string& body, const std::string& attributes = R"(orientation="orthogonal")",
                int width = 1, int height = 1) {
    return "<map " + attributes + R"( width=")" + std::to_string(width) + R"(" height=")" + std::to_string(height) +
           R"(" tilewidth="16" tileheight="16">)" + body + "</map>";
}

// A frame of 320 x 160 pixels over a black clear colour.
class TileMapDraw : public RenderFixture {
protected:
    void SetUp() override {
        setenv("ENGINE_HEADLESS", "1", 1);
        openView(320, 160);
        director->setClearColor(Color4F(0, 0, 0, 1));
        scene = Scene::create();
        director->runWithScene(scene);
        ASSERT_TRUE(writeQuarters(folder.pathOf("quarters.png"), {red, green, blue, white}));
        ASSERT_TRUE(writeQuarters(folder.pathOf("keyed.png"), {magenta, yellow, magenta, yellow}));
    }

    // The map made from the text, scaled from its bottom-left corner at the
    // point given, its tiles' textures sampled without smoothing.
    TMXTiledMap* show(const std::string& text, const Vec2& at, float scale) {
        TMXTiledMap* tiles = TMXTiledMap::createWithXML(text, folder.path());
        if (!tiles) return nullptr;
        tiles->setPosition(at);
        tiles->setScale(scale);
        for (Node* child : tiles->getChildren()) static_cast<TMXLayer*>(child)->getTexture()->setAliasTexParameters();
        scene->addChild(tiles);
        return tiles;
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

// Four pixels per texel: an unshifted tile covers 0 to 64 both ways.
TEST_F(TileMapDraw, TilesOfATilesetWithAnOffsetAreDrawnShifted) {
    const std::string text = mapText(tileset("quarters.png", R"(<tileoffset x="4" y="2"/>)") + csvLayer("l", "1"));
    TMXTiledMap* drawnByQuads = show(text, Vec2(0, 40), 4);
    TMXTiledMap* drawnBySprite = show(text, Vec2(160, 40), 4);
    ASSERT_TRUE(drawnByQuads && drawnBySprite);
    ASSERT_TRUE(drawnBySprite->getLayer("l")->getTileAt(Vec2(0, 0)));
    drawFrame();
    for (int left : {0, 160}) {
        // 16 pixels right, 8 down: the strip left of the tile is empty, and
        // its right edge passes the unshifted one.
        EXPECT_PIXEL(pixel(left + 8, 40 + 48), 0, 0, 0, 255, 2);
        EXPECT_PIXEL(pixel(left + 72, 40 + 48), 0, 255, 0, 255, 2);
        EXPECT_PIXEL(pixel(left + 72, 40 + 4), 255, 255, 255, 255, 2);
        EXPECT_PIXEL(pixel(left + 20, 40 + 50), 255, 0, 0, 255, 2);
        EXPECT_PIXEL(pixel(left + 20, 40 - 4), 0, 0, 255, 255, 2);
    }
}

TEST_F(TileMapDraw, TheColourKeyOfATilesetIsTransparentInItsTilesOnly) {
    Sprite* picture = Sprite::create(folder.pathOf("keyed.png"));
    ASSERT_TRUE(picture);
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setPosition(Vec2(200, 0));
    picture->setScale(4);
    scene->addChild(picture);
    scene->addChild(ColourQuad::create(Rect(0, 0, 160, 160), Color4B(0, 0, 255, 255)));
    const std::string text = mapText(tileset("keyed.png", "", R"(trans="ff00ff")") + csvLayer("l", "1,1"), "", 2, 1);
    TMXTiledMap* tiles = show(text, Vec2(0, 0), 4);
    ASSERT_TRUE(tiles);
    ASSERT_TRUE(tiles->getLayer("l")->getTileAt(Vec2(1, 0)));
    drawFrame();
    // The map's two tiles, drawn by quads and by a sprite: magenta shows
    // what is behind.
    for (int left : {0, 64}) {
        EXPECT_PIXEL(pixel(left + 16, 32), 0, 0, 255, 255, 2);
        EXPECT_PIXEL(pixel(left + 48, 32), 255, 255, 0, 255, 2);
    }
    EXPECT_PIXEL(pixel(200 + 16, 32), 255, 0, 255, 255, 2);
    EXPECT_PIXEL(pixel(200 + 48, 32), 255, 255, 0, 255, 2);
}

TEST_F(TileMapDraw, ALayerInsideGroupsIsDrawnWithTheirOffsetOpacityAndVisibility) {
    const std::string text = mapText(tileset("quarters.png") + R"(
        <group name="outer" offsetx="20" offsety="-4" opacity="0.5">
          <group name="inner" offsetx="10">)" +
                                 csvLayer("inside", "1") + R"(</group>
          <group name="hidden" visible="0">)" +
                                 csvLayer("gone", "1") + "</group></group>");
    TMXTiledMap* tiles = show(text, Vec2(0, 0), 2);
    ASSERT_TRUE(tiles);
    TMXLayer* inside = tiles->getLayer("inside");
    ASSERT_TRUE(inside);
    ASSERT_TRUE(tiles->getLayer("gone"));
    EXPECT_FALSE(tiles->getLayer("gone")->isVisible());
    drawFrame();
    // 30 right and 4 up, at half opacity (the frame's alpha blends too):
    // the tile covers 60 to 92 across, 8 to 40 up.
    EXPECT_PIXEL(pixel(56, 16), 0, 0, 0, 255, 2);
    EXPECT_PIXEL(pixel(64, 36), 128, 0, 0, 191, 3);
    EXPECT_PIXEL(pixel(88, 12), 128, 128, 128, 191, 3);
    EXPECT_PIXEL(pixel(44, 12), 0, 0, 0, 255, 2); // where the hidden layer would be
}

// The quarters turned on a one-tile hexagonal map, four pixels per texel.
// Two points of the drawn tile, 5 texels from its centre below the
// horizontal by 15 and 75 degrees, show which quarter each turn brings there.
struct HexagonalTurn {
    const char* what;
    uint32_t flags;
    std::vector<uint8_t> at15;
    std::vector<uint8_t> at75;
};

class TileMapHexagonalTurns : public TileMapDraw, public ::testing::WithParamInterface<HexagonalTurn> {};

TEST_P(TileMapHexagonalTurns, TurnTheTileClockwiseAboutItsCentre) {
    const uint32_t gid = 1u | GetParam().flags;
    const std::string text =
        mapText(tileset("quarters.png") + csvLayer("l", std::to_string(gid)), R"(orientation="hexagonal" hexsidelength="8")");
    TMXTiledMap* drawnByQuads = show(text, Vec2(0, 0), 4);
    TMXTiledMap* drawnBySprite = show(text, Vec2(160, 0), 4);
    ASSERT_TRUE(drawnByQuads && drawnBySprite);
    EXPECT_EQ(drawnByQuads->getContentSize(), Size(16, 16));
    ASSERT_TRUE(drawnBySprite->getLayer("l")->getTileAt(Vec2(0, 0)));
    drawFrame();
    for (int left : {0, 160}) {
        const auto& at15 = GetParam().at15;
        const auto& at75 = GetParam().at75;
        EXPECT_PIXEL(pixel(left + 32 + 19, 32 - 5), at15[0], at15[1], at15[2], 255, 2) << left;
        EXPECT_PIXEL(pixel(left + 32 + 5, 32 - 19), at75[0], at75[1], at75[2], 255, 2) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, TileMapHexagonalTurns,
    ::testing::Values(HexagonalTurn{"none", 0, white, white},
                      HexagonalTurn{"diagonal_60", kTMXTileDiagonalFlag, green, white},
                      HexagonalTurn{"fourth_120", kTMXTileRotated120Flag, red, green},
                      HexagonalTurn{"both_180", kTMXTileDiagonalFlag | kTMXTileRotated120Flag, red, red},
                      HexagonalTurn{"mirrored_then_60", kTMXTileHorizontalFlag | kTMXTileDiagonalFlag, red, blue}),
    [](const ::testing::TestParamInfo<HexagonalTurn>& info) { return std::string(info.param.what); });

TEST_F(TileMapDraw, AHexagonalMapCoversItsStaggeredColumns) {
    // 60 columns of 20 x 20 cells with sides of 10: each column 15 further,
    // the last one's slanted edge 5 more; 60 rows, odd columns 10 lower.
    std::string gids(60 * 60 * 2 - 1, ',');
    for (std::size_t i = 0; i < gids.size(); i += 2) gids[i] = '0';
    TMXTiledMap* tiles = TMXTiledMap::createWithXML(
        R"(<map orientation="hexagonal" staggeraxis="x" staggerindex="odd" hexsidelength="10" width="60" height="60" tilewidth="20" tileheight="20">)" +
            tileset("quarters.png") + csvLayer("l", gids) + "</map>",
        folder.path());
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->getContentSize(), Size(905, 1210));
    TMXLayer* layer = tiles->getLayer("l");
    EXPECT_EQ(layer->getContentSize(), Size(905, 1210));
    EXPECT_EQ(layer->getPositionAt(Vec2(0, 0)), Vec2(0, 1190));
    EXPECT_EQ(layer->getPositionAt(Vec2(1, 0)), Vec2(15, 1180));
    EXPECT_EQ(layer->getPositionAt(Vec2(59, 59)), Vec2(885, 0));
}

} // namespace
