// Tile maps the tests write, drawn offscreen and read back pixel by pixel.
#include "PictureFiles.h"
#include "RenderFixture.h"
#include "TempFolder.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"
#include "renderer/Texture2D.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Colours of the pictures, as RGB samples.
const std::vector<uint8_t> red = {255, 0, 0}, green = {0, 255, 0}, blue = {0, 0, 255}, white = {255, 255, 255},
                           magenta = {255, 0, 255}, yellow = {255, 255, 0};

using Colour = std::vector<uint8_t>;

// An RGB picture of that size whose four quarters are the colours given, top
// left, top right, bottom left, bottom right.
bool writeQuarters(const std::string& path, const std::vector<Colour>& quarters, int width = 16, int height = 16) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& colour = quarters[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    return picture::writePng(path, width, height, PNG_COLOR_TYPE_RGB, 8, samples);
}

// A row of solid tiles of that size, one of each colour.
bool writeSolidTiles(const std::string& path, int tileWidth, int tileHeight, const std::vector<Colour>& colours) {
    const int width = tileWidth * int(colours.size());
    std::vector<uint8_t> samples;
    for (int y = 0; y < tileHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour& colour = colours[std::size_t(x / tileWidth)];
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    return picture::writePng(path, width, tileHeight, PNG_COLOR_TYPE_RGB, 8, samples);
}

// One tileset of `picture` (that large) cut into tiles of the size given,
// with the extra elements and attributes given, first GID 1.
std::string tilesetOfSize(const std::string& picture, int tileWidth, int tileHeight, int width, int height,
                          const std::string& inside = "", const std::string& imageAttributes = "") {
    return R"(<tileset firstgid="1" name="t" tilewidth=")" + std::to_string(tileWidth) + R"(" tileheight=")" +
           std::to_string(tileHeight) + R"(">)" + inside + R"(<image source=")" + picture + R"(" width=")" +
           std::to_string(width) + R"(" height=")" + std::to_string(height) + R"(" )" + imageAttributes +
           "/></tileset>";
}

// One 16 x 16 tileset of `picture` with the extra elements and attributes
// given, first GID 1.
std::string tileset(const std::string& picture, const std::string& inside = "",
                    const std::string& imageAttributes = "") {
    return tilesetOfSize(picture, 16, 16, 16, 16, inside, imageAttributes);
}

std::string csvLayer(const std::string& name, const std::string& gids, const std::string& attributes = "") {
    return R"(<layer name=")" + name + R"(" )" + attributes + R"(><data encoding="csv">)" + gids + "</data></layer>";
}

std::string mapText(const std::string& body, const std::string& attributes = R"(orientation="orthogonal")",
                    int width = 1, int height = 1, int tileWidth = 16, int tileHeight = 16) {
    return "<map " + attributes + R"( width=")" + std::to_string(width) + R"(" height=")" + std::to_string(height) +
           R"(" tilewidth=")" + std::to_string(tileWidth) + R"(" tileheight=")" + std::to_string(tileHeight) + R"(">)" +
           body + "</map>";
}

// The GIDs 1 to `count` in array order, as CSV.
std::string numberedGids(int count) {
    std::string gids;
    for (int gid = 1; gid <= count; ++gid) gids += (gid > 1 ? "," : "") + std::to_string(gid);
    return gids;
}

// What the map editor shows of maps placed in a frame: each tile's picture
// painted, with its bottom-left corner given in the map's pixels (y down
// from the map's top), over the pictures painted before it. Starts black.
class EditorView {
public:
    EditorView(int width, int height) : width_(width), height_(height), rgb_(std::size_t(width) * height * 3, 0) {}

    // Later pictures go on the map whose content is that high, its bottom-left
    // corner at that frame pixel.
    void placeMap(int left, int bottom, int mapHeight) {
        left_ = left;
        top_ = bottom + mapHeight;
    }

    // A picture of that size whose pixel `across` from its left, `down` from
    // its top is `colourAt(across, down)`.
    void paint(int left, int bottom, int width, int height, const std::function<Colour(int, int)>& colourAt) {
        for (int down = 0; down < height; ++down)
            for (int across = 0; across < width; ++across) {
                const int x = left_ + left + across, y = top_ - 1 - (bottom - height + down);
                if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                const Colour colour = colourAt(across, down);
                std::copy(colour.begin(), colour.end(), rgb_.begin() + (std::size_t(y) * width_ + x) * 3);
            }
    }

    void paintSolid(int left, int bottom, int width, int height, const Colour& colour) {
        paint(left, bottom, width, height, [&](int, int) { return colour; });
    }

    // The frame's pixels that differ from this view: their number, and the
    // first few (frame pixels, origin bottom left).
    std::string differencesFromFrame() const {
        std::vector<uint8_t> frame(std::size_t(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        int count = 0;
        std::ostringstream first;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t at = std::size_t(y) * width_ + x;
                const uint8_t *shown = &frame[at * 4], *expected = &rgb_[at * 3];
                bool same = true;
                for (int c = 0; c < 3; ++c) same = same && std::abs(int(shown[c]) - int(expected[c])) <= 2;
                if (!same && ++count <= 5) {
                    first << " (" << x << "," << y << ") is " << rgbText(shown) << " not " << rgbText(expected) << ";";
                }
            }
        return count ? std::to_string(count) + " pixels differ:" + first.str() : std::string();
    }

private:
    static std::string rgbText(const uint8_t* rgb) {
        return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
    }

    int width_;
    int height_;
    std::vector<uint8_t> rgb_;
    int left_ = 0;
    int top_ = 0;
};

// Colours of solid tiles, no two alike.
const std::vector<Colour> tileColours = {{255, 0, 0},   {0, 255, 0},    {0, 0, 255},    {255, 255, 0}, {255, 0, 255},
                                         {0, 255, 255}, {255, 128, 0},  {128, 0, 255},  {0, 128, 64},  {128, 128, 128},
                                         {64, 0, 0},    {255, 255, 255}};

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

// The name of a test's parameter, with underscores for what is not a letter or digit.
template <class Param>
std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// A hexagonal map of 3 x 2 cells of 24 x 20 with sides of 10, one solid tile
// a cell: the columns are 17 apart, so neighbours overlap by 7, and the
// staggered ones are 10 lower. The editor draws each row's columns that are
// not staggered first and then its staggered ones over them, each from the
// left; the map's content is 3 x 17 + 7 wide and 2 x 20 + 10 high.
struct HexagonalStagger {
    const char* name;
    bool evenColumnsLower;
};

class TileMapHexagonalOrder : public TileMapDraw, public ::testing::WithParamInterface<HexagonalStagger> {};

TEST_P(TileMapHexagonalOrder, DrawsEachRowsStaggeredColumnsOverTheOthers) {
    ASSERT_TRUE(writeSolidTiles(folder.pathOf("cells.png"), 24, 20, tileColours));
    const std::string text =
        mapText(tilesetOfSize("cells.png", 24, 20, 24 * 12, 20) + csvLayer("l", numberedGids(6)),
                std::string(R"(orientation="hexagonal" staggeraxis="x" hexsidelength="10" staggerindex=")") +
                    GetParam().name + '"',
                3, 2, 24, 20);
    TMXTiledMap* tiles = show(text, Vec2(20, 20), 1);
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->getContentSize(), Size(58, 50));
    drawFrame();
    EditorView editor(320, 160);
    editor.placeMap(20, 20, 50);
    for (int row = 0; row < 2; ++row)
        for (bool staggeredRun : {false, true})
            for (int column = 0; column < 3; ++column) {
                const bool lower = (column % 2 == 1) != GetParam().evenColumnsLower;
                if (lower != staggeredRun) continue;
                editor.paintSolid(column * 17, row * 20 + (lower ? 10 : 0) + 20, 24, 20, tileColours[row * 3 + column]);
            }
    EXPECT_EQ(editor.differencesFromFrame(), "");
}

INSTANTIATE_TEST_SUITE_P(StaggerIndex, TileMapHexagonalOrder,
                         ::testing::Values(HexagonalStagger{"odd", false}, HexagonalStagger{"even", true},
                                           HexagonalStagger{"ODD", false}, HexagonalStagger{"2", false}),
                         caseName<HexagonalStagger>);

// A magenta tile in the middle of a 3 x 3 tileset picture of green ones,
// turned by 60 or 120 degrees on a one-tile hexagonal map and drawn by the
// layer's quads and by the tile's sprite, at that scale, smoothed: as in the
// editor, no pixel takes colour from the green tiles. (Drawn without
// smoothing each pixel takes one texel, and so its own tile's.)
struct SlantedTurn {
    const char* name;
    uint32_t flags;
    float scale;
};

class TileMapSlantedTurns : public TileMapDraw, public ::testing::WithParamInterface<SlantedTurn> {};

// A picture of 3 x 3 solid square tiles of that side, the middle one `middle`
// and the others `around`.
bool writeTileAmongOthers(const std::string& path, int side, const Colour& middle, const Colour& around) {
    std::vector<uint8_t> samples;
    for (int y = 0; y < 3 * side; ++y)
        for (int x = 0; x < 3 * side; ++x) {
            const Colour& colour = x / side == 1 && y / side == 1 ? middle : around;
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    return picture::writePng(path, 3 * side, 3 * side, PNG_COLOR_TYPE_RGB, 8, samples);
}

// The pixels of the frame whose green shows.
int greenPixels(int width, int height) {
    std::vector<uint8_t> frame(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    int count = 0;
    for (std::size_t at = 0; at < frame.size(); at += 4) count += frame[at + 1] > 8;
    return count;
}

TEST_P(TileMapSlantedTurns, SampleOnlyTheirOwnTile) {
    ASSERT_TRUE(writeTileAmongOthers(folder.pathOf("among.png"), 24, magenta, green));
    const std::string text =
        mapText(tilesetOfSize("among.png", 24, 24, 72, 72) + csvLayer("l", std::to_string(5u | GetParam().flags)),
                R"(orientation="hexagonal" staggeraxis="x" hexsidelength="12")", 1, 1, 24, 24);
    for (float left : {20.0f, 170.0f}) {
        TMXTiledMap* tiles = TMXTiledMap::createWithXML(text, folder.path());
        ASSERT_TRUE(tiles);
        tiles->setPosition(Vec2(left, 20));
        tiles->setScale(GetParam().scale);
        TMXLayer* layer = tiles->getLayer("l");
        layer->getTexture()->setAntiAliasTexParameters();
        if (left > 100) {
            ASSERT_TRUE(layer->getTileAt(Vec2(0, 0)));
        }
        scene->addChild(tiles);
    }
    drawFrame();
    EXPECT_EQ(pixel(20 + int(12 * GetParam().scale), 20 + int(12 * GetParam().scale)).r, 255);
    EXPECT_EQ(greenPixels(320, 160), 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, TileMapSlantedTurns,
                         ::testing::Values(SlantedTurn{"60", kTMXTileDiagonalFlag, 1},
                                           SlantedTurn{"120", kTMXTileRotated120Flag, 1},
                                           SlantedTurn{"60_scaled", kTMXTileDiagonalFlag, 4.5f},
                                           SlantedTurn{"mirrored_120_scaled",
                                                       kTMXTileHorizontalFlag | kTMXTileRotated120Flag, 1.5f}),
                         caseName<SlantedTurn>);

// A 20 x 24 tile of four quarters turned about its diagonal, then mirrored as
// its other flags say (across over its new width, down over its new height).
// The editor shows it as a 24 x 20 picture with its bottom-left corner on its
// cell's: on an orthogonal map of 20 x 24 cells that of the map, at tile
// (1, 0) of an isometric 2 x 2 map of 24 x 12 cells (24 high) 24 right of the
// map's left and 18 down from its top. Each map is drawn once by the layer's
// quads and once by the tile's sprite.
struct DiagonalFlip {
    const char* name;
    bool across;
    bool down;
};

class TileMapDiagonalFlips : public TileMapDraw, public ::testing::WithParamInterface<DiagonalFlip> {};

TEST_P(TileMapDiagonalFlips, ShowTheTurnedPictureOnTheCellsBottomLeftCorner) {
    const std::vector<Colour> quarters = {red, green, blue, white};
    ASSERT_TRUE(writeQuarters(folder.pathOf("tall.png"), quarters, 20, 24));
    const uint32_t gid = 1u | kTMXTileDiagonalFlag | (GetParam().across ? kTMXTileHorizontalFlag : 0u) |
                         (GetParam().down ? kTMXTileVerticalFlag : 0u);
    const std::string tallTiles = tilesetOfSize("tall.png", 20, 24, 20, 24);
    const std::string orthogonal = mapText(tallTiles + csvLayer("l", std::to_string(gid)), "", 1, 1, 20, 24);
    const std::string isometric = mapText(tallTiles + csvLayer("l", "0," + std::to_string(gid) + ",0,0"),
                                          R"(orientation="isometric")", 2, 2, 24, 12);
    struct Placed {
        const std::string& text;
        int left;
        bool bySprite;
        Vec2 tile;
        int cellLeft;
        int cellBottom;
    };
    const Placed maps[] = {{orthogonal, 10, false, Vec2(0, 0), 0, 24},
                           {orthogonal, 60, true, Vec2(0, 0), 0, 24},
                           {isometric, 110, false, Vec2(1, 0), 24, 18},
                           {isometric, 200, true, Vec2(1, 0), 24, 18}};
    const bool across = GetParam().across, down = GetParam().down;
    // The picture's pixel (u, v) shows where the turn puts it at (v, u).
    auto turned = [&](int x, int y) {
        const int u = down ? 19 - y : y, v = across ? 23 - x : x;
        return quarters[std::size_t((v < 12 ? 0 : 2) + (u < 10 ? 0 : 1))];
    };
    EditorView editor(320, 160);
    for (const Placed& map : maps) {
        TMXTiledMap* tiles = show(map.text, Vec2(float(map.left), 40), 1);
        ASSERT_TRUE(tiles);
        if (map.bySprite) {
            ASSERT_TRUE(tiles->getLayer("l")->getTileAt(map.tile));
        }
        editor.placeMap(map.left, 40, 24);
        editor.paint(map.cellLeft, map.cellBottom, 24, 20, turned);
    }
    drawFrame();
    EXPECT_EQ(editor.differencesFromFrame(), "");
}

INSTANTIATE_TEST_SUITE_P(Flags, TileMapDiagonalFlips,
                         ::testing::Values(DiagonalFlip{"diagonal", false, false},
                                           DiagonalFlip{"diagonal_across", true, false},
                                           DiagonalFlip{"diagonal_down", false, true},
                                           DiagonalFlip{"diagonal_across_down", true, true}),
                         caseName<DiagonalFlip>);

// A 3 x 3 orthogonal map of 16 x 16 cells whose solid tiles are 24 x 24,
// each reaching 8 over the cell to its right and the one above. The editor
// draws it row by row: right-down from the top, each row from the left;
// right-up from the bottom, from the left; left-down from the top, from the
// right; left-up from the bottom, from the right.
struct RenderOrder {
    const char* name;
    bool rowsUp;
    bool leftward;
};

class TileMapRenderOrders : public TileMapDraw, public ::testing::WithParamInterface<RenderOrder> {};

TEST_P(TileMapRenderOrders, DrawRowsAndColumnsInTheMapsOrder) {
    ASSERT_TRUE(writeSolidTiles(folder.pathOf("big.png"), 24, 24, tileColours));
    const std::string text =
        mapText(tilesetOfSize("big.png", 24, 24, 24 * 12, 24) + csvLayer("l", numberedGids(9)),
                std::string(R"(orientation="orthogonal" renderorder=")") + GetParam().name + '"', 3, 3);
    ASSERT_TRUE(show(text, Vec2(40, 40), 1));
    drawFrame();
    EditorView editor(320, 160);
    editor.placeMap(40, 40, 48);
    for (int step = 0; step < 3; ++step)
        for (int columnStep = 0; columnStep < 3; ++columnStep) {
            const int row = GetParam().rowsUp ? 2 - step : step;
            const int column = GetParam().leftward ? 2 - columnStep : columnStep;
            editor.paintSolid(column * 16, (row + 1) * 16, 24, 24, tileColours[std::size_t(row * 3 + column)]);
        }
    EXPECT_EQ(editor.differencesFromFrame(), "");
}

INSTANTIATE_TEST_SUITE_P(Orders, TileMapRenderOrders,
                         ::testing::Values(RenderOrder{"right-down", false, false},
                                           RenderOrder{"right-up", true, false},
                                           RenderOrder{"left-down", false, true},
                                           RenderOrder{"left-up", true, true},
                                           RenderOrder{"bogus", false, false}),
                         caseName<RenderOrder>);

} // namespace
