/*
 * Builds tile maps from fixture files and from XML text put together in place, and checks what the
 * parser makes of them. Small text builders wrap a data element, layers or attributes in an
 * otherwise valid map, so that a case differs from a readable one in what it is about. Accepted
 * maps are compared with numbers worked out from their text; refused ones must give null.
 * Parameterised suites run one body over a table of cases, and the fixture directory is also the
 * path that image names are joined to.
 */
#include "2d/TMXMapInfo.h"
#include "2d/TMXTiledMap.h"
#include "base/Base64.h"
#include "base/RefPtr.h"
#include "files/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace cocos2d;

namespace {

const std::string fixtures = TILEMAP_FIXTURES;
// Rows of the 4x2 fixture map from the top, as GIDs with their flags: the fifth is tile 4 with the
// horizontal flip bit 0x80000000 set, so 0x80000004, and the 0 is an empty cell.
const std::vector<uint32_t> fixtureGids = {1, 2, 3, 4, 0x80000004u, 1, 0, 2};

std::string fixtureText(const std::string& name) {
    std::ifstream in(fixtures + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A 4x2 orthogonal map of one 4-tile tileset around the <data> element given.
std::string mapAround(const std::string& data, const std::string& size = R"(width="4" height="2")") {
    // The size goes on both the map and the layer, so a case that changes it changes both alike.
    // The 16x16 image cut into 8x8 tiles holds four of them, so GIDs 1 to 4 exist and 5 is the
    // first past the tileset.
    return R"(<map orientation="orthogonal" )" + size + R"( tilewidth="8" tileheight="8">
        <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>
        <layer name="l" )" + size + ">" + data + "</layer></map>";
}

struct Encoding {
    const char* file;
    int attribs;
};

class TMXEncodings : public ::testing::TestWithParam<Encoding> {};

// Each file is expected to hold the same eight cells, so one list serves for all encodings. The
// comparison includes the flag bits: a reader that masked them off would give 4 where 0x80000004
// is expected.
TEST_P(TMXEncodings, EveryEncodingGivesTheSameTilesWithTheirFlips) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::create(fixtures + GetParam().file));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->getLayers().size(), 1u);
    EXPECT_EQ(info->getLayers().at(0)->tiles, fixtureGids);
    EXPECT_EQ(info->getLayerAttribs(), GetParam().attribs);
}

INSTANTIATE_TEST_SUITE_P(Files, TMXEncodings,
                         ::testing::Values(Encoding{"map.tmx", TMXLayerAttribNone},
                                           Encoding{"elements.tmx", TMXLayerAttribNone},
                                           Encoding{"base64.tmx", TMXLayerAttribBase64},
                                           Encoding{"zlib.tmx", TMXLayerAttribBase64 | TMXLayerAttribZlib},
                                           Encoding{"gzip.tmx", TMXLayerAttribBase64 | TMXLayerAttribGzip}));

TEST(TMXMapInfo, DescribesTheMapItsTilesetsLayersAndObjects) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::create(fixtures + "map.tmx"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getOrientation(), TMXOrientationOrtho);
    EXPECT_EQ(info->getMapSize(), Size(4, 2));
    EXPECT_EQ(info->getTileSize(), Size(8, 8));
    EXPECT_EQ(info->getProperties().at("title").asString(), "four colours");
    EXPECT_EQ(info->getLayers().at(0)->getProperties().at("depth").asString(), "2");

    ASSERT_EQ(info->getTilesets().size(), 2u);
    TMXTilesetInfo* numbered = info->getTilesets().at(1);
    EXPECT_EQ(numbered->name, "numbered");
    EXPECT_EQ(numbered->firstGid, 5u);
    EXPECT_EQ(numbered->margin, 1);
    EXPECT_EQ(numbered->spacing, 2);
    EXPECT_EQ(numbered->sourceImage, fixtures + "numbered.png");
    EXPECT_EQ(numbered->getRectForGID(5), Rect(1, 1, 16, 16));
    // GID 12 less firstGid 5 is index 7. A tile and its spacing take 16 + 2 = 18, and with four
    // tiles to a row index 7 is column 3 of row 1: x = 1 + 3 * 18 = 55, y = 1 + 18 = 19.
    EXPECT_EQ(numbered->getRectForGID(12), Rect(55, 19, 16, 16));
    EXPECT_EQ(numbered->getRectForGID(12 | kTMXTileHorizontalFlag), Rect(55, 19, 16, 16));

    // Tile properties are keyed by GID and not by the index within the tileset: indices 0 and 7 of
    // the tileset that starts at 5 are found under 5 and 12.
    const ValueMapIntKey& tiles = info->getTileProperties();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles.at(5).asValueMap().at("name").asString(), "five");
    EXPECT_EQ(tiles.at(12).asValueMap().at("solid").asString(), "true");

    ASSERT_EQ(info->getObjectGroups().size(), 1u);
    TMXObjectGroup* group = info->getObjectGroups().at(0);
    EXPECT_EQ(group->getGroupName(), "things");
    EXPECT_EQ(group->getProperty("kind").asString(), "markers");
    ASSERT_EQ(group->getObjects().size(), 3u);
    const ValueMap spawn = group->getObject("spawn");
    EXPECT_EQ(spawn.at("type").asString(), "start");
    EXPECT_FLOAT_EQ(spawn.at("x").asFloat(), 8);
    EXPECT_FLOAT_EQ(spawn.at("y").asFloat(), 8); // 16 high, at 4 from the top, 4 tall
    // Kept in a local because the reference on the next line points into it.
    const ValueMap fence = group->getObject("fence");
    const ValueVector& line = fence.at("polylinePoints").asValueVector();
    ASSERT_EQ(line.size(), 2u);
    EXPECT_FLOAT_EQ(line[1].asValueMap().at("x").asFloat(), 8);
    EXPECT_FLOAT_EQ(line[1].asValueMap().at("y").asFloat(), -4);
    EXPECT_EQ(group->getObject("pond").at("points").asValueVector().size(), 3u);
    // An unknown name gives an empty map, which is how a caller can tell that the object is not
    // there.
    EXPECT_TRUE(group->getObject("nobody").empty());
}

TEST(TMXMapInfo, ReadsIsometricAndHexagonalMaps) {
    RefPtr<TMXMapInfo> iso(TMXMapInfo::create(fixtures + "iso.tmx"));
    RefPtr<TMXMapInfo> hex(TMXMapInfo::create(fixtures + "hex.tmx"));
    ASSERT_TRUE(iso && hex);
    EXPECT_EQ(iso->getOrientation(), TMXOrientationIso);
    EXPECT_EQ(hex->getOrientation(), TMXOrientationHex);
}

// The first map leaves both attributes out, so its values are the defaults, right-down and odd.
// The second names another order and the other stagger, so a parser that ignored the attributes
// would fail.
TEST(TMXMapInfo, ReadsTheRenderOrderAndStaggerIndex) {
    RefPtr<TMXMapInfo> plain(TMXMapInfo::createWithXML(
        R"(<map orientation="hexagonal" width="1" height="1" tilewidth="8" tileheight="8"/>)", fixtures));
    RefPtr<TMXMapInfo> named(TMXMapInfo::createWithXML(
        R"(<map orientation="hexagonal" staggeraxis="x" staggerindex="even" renderorder="left-up" width="1" height="1" tilewidth="8" tileheight="8"/>)",
        fixtures));
    ASSERT_TRUE(plain && named);
    EXPECT_EQ(plain->getRenderOrder(), TMXRenderOrderRightDown);
    EXPECT_EQ(plain->getStaggerIndex(), TMXStaggerIndexOdd);
    EXPECT_EQ(named->getRenderOrder(), TMXRenderOrderLeftUp);
    EXPECT_EQ(named->getStaggerIndex(), TMXStaggerIndexEven);
}

// An object at the editor's (0, 0), 4 high, on hexagonal maps of 24 x 20
// cells with sides of 10: its top edge is the map's top edge, which is the
// top of the map node's content (rows of 20, plus half a row where there
// are staggered columns).
struct HexagonalObject {
    const char* what;
    const char* stagger;
    int columns;
    // Expected height of the map's content: two rows of 20 make 40, and three columns add half a
    // row, giving 50; with one column there is nothing to stagger and it stays 40.
    float top;
};

class TMXHexagonalObjects : public ::testing::TestWithParam<HexagonalObject> {};

TEST_P(TMXHexagonalObjects, SitOnTheMapsTopEdge) {
    const std::string text = std::string(R"(<map orientation="hexagonal" staggeraxis="x" )") + GetParam().stagger +
                             R"( hexsidelength="10" width=")" + std::to_string(GetParam().columns) +
                             R"(" height="2" tilewidth="24" tileheight="20">
        <tileset firstgid="1" name="c" tilewidth="24" tileheight="20"><image source="tiles.png" width="48" height="40"/></tileset>
        <objectgroup name="things"><object name="o" x="0" y="0" width="6" height="4"/></objectgroup></map>)";
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(text, fixtures));
    ASSERT_TRUE(info);
    const ValueMap object = info->getObjectGroups().at(0)->getObject("o");
    EXPECT_FLOAT_EQ(object.at("x").asFloat(), 0);
    // The object's y is its bottom edge counted up from the map's bottom, so its top is y plus
    // height: on a map 50 high, y is 46 and 46 + 4 = 50.
    EXPECT_FLOAT_EQ(object.at("y").asFloat() + object.at("height").asFloat(), GetParam().top);
    TMXTiledMap* map = TMXTiledMap::createWithXML(text, fixtures);
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->getContentSize().height, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Maps, TMXHexagonalObjects,
                         ::testing::Values(HexagonalObject{"odd_columns_lower", R"(staggerindex="odd")", 3, 50},
                                           HexagonalObject{"even_columns_lower", R"(staggerindex="even")", 3, 50},
                                           HexagonalObject{"no_stagger_attributes", "", 3, 50},
                                           HexagonalObject{"one_column", R"(staggerindex="odd")", 1, 40}),
                         [](const ::testing::TestParamInfo<HexagonalObject>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // these labels keep to, so they are used as they are.
                             return std::string(info.param.what);
                         });

// Values of attributes that the map editor does not know and reads as its
// defaults: the map is read as the map with the default written, and a line
// says what was read (the drawing tests show where its tiles go).
struct EditorDefault {
    const char* what;
    const char* written;
    const char* meant;
    const char* logged;
};

class TMXEditorDefaults : public ::testing::TestWithParam<EditorDefault> {};

// A 3 x 2 map of 8 x 8 cells (sides of 4 where hexagonal) with the
// attributes given, every cell a tile.
std::string mapOfSixTiles(const std::string& attributes) {
    return "<map " + attributes + R"( hexsidelength="4" width="3" height="2" tilewidth="8" tileheight="8">
        <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>
        <layer name="l"><data encoding="csv">1,2,3,4,1,2</data></layer></map>)";
}

TEST_P(TMXEditorDefaults, ReadAsTheEditorsDefault) {
    ::testing::internal::CaptureStdout();
    // The capture covers this map alone: it ends before the second map is made, so the line looked
    // for cannot come from that one.
    RefPtr<TMXMapInfo> read(TMXMapInfo::createWithXML(mapOfSixTiles(GetParam().written), fixtures));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::HasSubstr(GetParam().logged));
    RefPtr<TMXMapInfo> meant(TMXMapInfo::createWithXML(mapOfSixTiles(GetParam().meant), fixtures));
    ASSERT_TRUE(read && meant);
    EXPECT_EQ(read->getStaggerIndex(), meant->getStaggerIndex());
    EXPECT_EQ(read->getRenderOrder(), meant->getRenderOrder());
    EXPECT_EQ(read->getMapSize(), meant->getMapSize());
    EXPECT_EQ(read->getHexSideLength(), meant->getHexSideLength());
    ASSERT_EQ(read->getLayers().size(), 1u);
    EXPECT_EQ(read->getLayers().at(0)->tiles, meant->getLayers().at(0)->tiles);
}

// The match is exact, case included. "EVEN" shows it best: it falls back to odd and does not
// become even, whereas "ODD" alone could not tell a default from a match that ignores case.
// "down-left" has its words in the wrong order and gives right-down as well.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TMXEditorDefaults,
    ::testing::Values(
        EditorDefault{"stagger_index_in_capitals", R"(orientation="hexagonal" staggeraxis="x" staggerindex="ODD")",
                      R"(orientation="hexagonal" staggeraxis="x" staggerindex="odd")",
                      R"(TMX: staggerindex "ODD" is not known; it is read as "odd")"},
        EditorDefault{"even_in_capitals", R"(orientation="hexagonal" staggeraxis="x" staggerindex="EVEN")",
                      R"(orientation="hexagonal" staggeraxis="x" staggerindex="odd")",
                      R"(TMX: staggerindex "EVEN" is not known; it is read as "odd")"},
        EditorDefault{"stagger_index_number", R"(orientation="hexagonal" staggeraxis="x" staggerindex="2")",
                      R"(orientation="hexagonal" staggeraxis="x" staggerindex="odd")",
                      R"(TMX: staggerindex "2" is not known; it is read as "odd")"},
        EditorDefault{"render_order_bogus", R"(orientation="orthogonal" renderorder="bogus")",
                      R"(orientation="orthogonal" renderorder="right-down")",
                      R"(TMX: renderorder "bogus" is not known; it is read as "right-down")"},
        EditorDefault{"render_order_reversed_words", R"(orientation="orthogonal" renderorder="down-left")",
                      R"(orientation="orthogonal" renderorder="right-down")",
                      R"(TMX: renderorder "down-left" is not known; it is read as "right-down")"}),
    [](const ::testing::TestParamInfo<EditorDefault>& info) { return std::string(info.param.what); });

// A hexagonal side length is refused as written, also one past the range
// of int that would wrap into the tile.
class TMXHexagonalSides : public ::testing::TestWithParam<const char*> {};

// The parameter stays text because the numbers do not fit an int. The log has to repeat it digit
// for digit, so a value that was wrapped or cut to a range before the check would fail here even
// if the map were refused.
TEST_P(TMXHexagonalSides, AreRefusedAndLoggedAsWritten) {
    const std::string text = std::string(R"(<map orientation="hexagonal" hexsidelength=")") + GetParam() +
                             R"(" width="1" height="1" tilewidth="8" tileheight="8"/>)";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(TMXMapInfo::createWithXML(text, fixtures), nullptr);
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                ::testing::HasSubstr(std::string("TMX: hexagonal side length ") + GetParam() +
                                     " refused for tiles 8 wide"));
}

// 4294967302 is 2^32 + 6: kept in 32 bits it would be 6, a side that fits a tile 8 wide. The last
// value does not fit 64 bits either.
INSTANTIATE_TEST_SUITE_P(Lengths, TMXHexagonalSides,
                         ::testing::Values("99999999999", "4294967302", "99999999999999999999999"));

TEST(TMXMapInfo, AMissingFileMakesNothing) { EXPECT_EQ(TMXMapInfo::create(fixtures + "missing.tmx"), nullptr); }

struct Hostile {
    const char* what;
    // The whole map as XML. Some numbers past 32 bits would wrap to ordinary ones: 4294967304 is
    // 2^32 + 8, a proper tile width, and 4294967297 is 2^32 + 1, so the range has to be checked
    // before the value is narrowed.
    std::string text;
};

class TMXHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(TMXHostile, IsRefusedByTheDescriptionAndTheMapNode) {
    EXPECT_EQ(TMXMapInfo::createWithXML(GetParam().text, fixtures), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML(GetParam().text, fixtures), nullptr);
}

// The 4x2 map needs eight tiles, so the CSV lists of seven and nine miss by one on either side,
// and plain base64 would have to hold 8 * 4 = 32 bytes. The tile 4294967296 is 2^32 and would wrap
// to 0, an empty cell. GID 5 is one past the tileset's four tiles, and a side of 9 is one more
// than the tile's width of 8. The two distant chunks lie at x = -2147483000 and 2147483000: each
// place fits an int, but the span of 4294966001 does not.
INSTANTIATE_TEST_SUITE_P(
    Maps, TMXHostile,
    ::testing::Values(
        Hostile{"truncated XML", fixtureText("map.tmx").substr(0, 300)},
        Hostile{"not a map", "<tileset/>"},
        Hostile{"bad base64", mapAround(R"(<data encoding="base64">AQAAAA*=</data>)")},
        Hostile{"too few CSV tiles", mapAround(R"(<data encoding="csv">1,2,3,4,1,2,3</data>)")},
        Hostile{"too many CSV tiles", mapAround(R"(<data encoding="csv">1,2,3,4,1,2,3,4,1</data>)")},
        Hostile{"a CSV tile past 32 bits", mapAround(R"(<data encoding="csv">1,2,3,4,1,2,3,4294967296</data>)")},
        Hostile{"too few tile elements", mapAround(R"(<data><tile gid="1"/></data>)")},
        Hostile{"plain base64 of the wrong length", mapAround(R"(<data encoding="base64">AQAAAA==</data>)")},
        Hostile{"an inflate bomb",
                mapAround(R"(<data encoding="base64" compression="zlib">)" + fixtureText("bomb.b64") + "</data>")},
        Hostile{"a corrupt zlib stream", mapAround(R"(<data encoding="base64" compression="zlib">eJwBAgM=</data>)")},
        Hostile{"an unknown compression", mapAround(R"(<data encoding="base64" compression="zstd">AQAAAA==</data>)")},
        Hostile{"a GID past every tileset", mapAround(R"(<data encoding="csv">1,2,3,4,1,2,3,5</data>)")},
        Hostile{"zero width", mapAround(R"(<data encoding="csv"></data>)", R"(width="0" height="2")")},
        Hostile{"a huge map", mapAround(R"(<data encoding="csv">1</data>)", R"(width="100000" height="100000")")},
        Hostile{"a staggered map",
                R"(<map orientation="staggered" width="1" height="1" tilewidth="8" tileheight="8"/>)"},
        Hostile{"a hexagonal map staggered by rows",
                R"(<map orientation="hexagonal" staggeraxis="y" width="1" height="1" tilewidth="8" tileheight="8"/>)"},
        Hostile{"zero tile size", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="0" tileheight="8"/>)"},
        Hostile{"a tile width past 32 bits",
                R"(<map orientation="orthogonal" width="1" height="1" tilewidth="4294967304" tileheight="8"/>)"},
        Hostile{"a tileset spacing past 32 bits",
                R"(<map width="1" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1" name="c" tilewidth="8" tileheight="8" spacing="4294967297"/></map>)"},
        Hostile{"a layer width past 32 bits",
                R"(<map width="1" height="1" tilewidth="8" tileheight="8"><layer name="l" width="4294967297" height="1"><data encoding="csv">0</data></layer></map>)"},
        Hostile{"a colour key that is no colour",
                R"(<map width="1" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" trans="ff00f"/></tileset></map>)"},
        Hostile{"a hexagonal side longer than the tile",
                R"(<map orientation="hexagonal" hexsidelength="9" width="1" height="1" tilewidth="8" tileheight="8"/>)"},
        Hostile{"an infinite map's chunk without a place",
                R"(<map infinite="1" width="1" height="1" tilewidth="8" tileheight="8"><layer name="l"><data encoding="csv"><chunk width="1" height="1">0</chunk></data></layer></map>)"},
        Hostile{"an infinite map's chunk of the wrong length",
                R"(<map infinite="1" width="1" height="1" tilewidth="8" tileheight="8"><layer name="l"><data encoding="csv"><chunk x="0" y="0" width="2" height="1">0</chunk></data></layer></map>)"},
        Hostile{"an infinite map's chunks too far apart",
                R"(<map infinite="1" width="1" height="1" tilewidth="8" tileheight="8"><layer name="l"><data encoding="csv"><chunk x="-2147483000" y="0" width="1" height="1">0</chunk><chunk x="2147483000" y="0" width="1" height="1">0</chunk></data></layer></map>)"},
        Hostile{"a missing tileset file",
                R"(<map width="1" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1" source="none.tsx"/></map>)"}),
    [](const ::testing::TestParamInfo<Hostile>& info) {
        std::string name;
        // Anything but a letter or digit becomes an underscore, so "bad base64" is named
        // bad_base64; two labels must not come out alike, since names in a suite have to differ.
        // The cast is needed because isalnum is undefined for a negative char.
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A layer of 2048 x 2048 empty tiles: 16 MiB of GIDs that zlib packs into
// about 16 KiB.
std::string emptyLayer(const std::string& name) {
    // Packed once, on the first call, and shared by later ones: the layers differ in name only, so
    // the 16 MiB need not be packed again for each.
    static const std::string data = [] {
        const std::vector<Bytef> gids(std::size_t(2048) * 2048 * 4, 0);
        std::vector<Bytef> packed(compressBound(uLong(gids.size())));
        // Goes in as the room in the buffer and comes back as the number of bytes written; just
        // that many are encoded below, not the unused rest.
        uLongf packedSize = uLongf(packed.size());
        compress2(packed.data(), &packedSize, gids.data(), uLong(gids.size()), Z_BEST_COMPRESSION);
        return base64::encode(packed.data(), packedSize);
    }();
    return R"(<layer name=")" + name + R"(" width="2048" height="2048"><data encoding="base64" compression="zlib">)" +
           data + "</data></layer>";
}

// A map of 2048 x 2048 tiles with `layers` such layers (inside a group when
// `grouped`), and one layer of a single tile when `oneMore`.
std::string mapOfEmptyLayers(int layers, bool oneMore, bool grouped = false) {
    std::string text = R"(<map orientation="orthogonal" width="2048" height="2048" tilewidth="8" tileheight="8">
        <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>)";
    // Two groups deep, so a count kept per group or at the top level alone would not see these
    // layers together with the rest.
    if (grouped) text += "<group><group>";
    for (int layer = 0; layer < layers; ++layer) text += emptyLayer("l" + std::to_string(layer));
    if (grouped) text += "</group></group>";
    // Stands outside the groups and has a size of its own, one cell, so it adds exactly one tile
    // to the sum.
    if (oneMore) text += R"(<layer name="one" width="1" height="1"><data encoding="csv">0</data></layer>)";
    return text + "</map>";
}

// The bound lies at four layers of 2048 x 2048, which is 16777216 tiles or 64 MiB of GIDs, counted
// over the whole map: four layers are read, and a single tile more is refused. The extra layer is
// tiny by itself, so it takes a running sum to tell the two maps apart.
TEST(TMXMapInfo, TheTilesOfAllLayersTogetherAreBounded) {
    const std::string atTheBound = mapOfEmptyLayers(4, false);
    const std::string pastTheBound = mapOfEmptyLayers(4, true);
    // The text is small although it unpacks to 64 MiB, so its length could not serve as the limit.
    EXPECT_LT(pastTheBound.size(), 100u * 1024);
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(atTheBound, fixtures));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getLayers().size(), 4u);
    EXPECT_EQ(TMXMapInfo::createWithXML(pastTheBound, fixtures), nullptr);
    EXPECT_EQ(TMXTiledMap::createWithXML(pastTheBound, fixtures), nullptr);
    // Here the bound is passed by the fifth of six layers, and not by the last one.
    EXPECT_EQ(TMXMapInfo::createWithXML(mapOfEmptyLayers(6, false), fixtures), nullptr);
    EXPECT_EQ(TMXMapInfo::createWithXML(mapOfEmptyLayers(4, true, true), fixtures), nullptr);
}

// The counterpart of the refused texts: the same wrapper with eight tiles in range is read, so a
// refusal there comes from what the case changed.
TEST(TMXMapInfo, AGoodMapAroundTheHostileOnesIsRead) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(mapAround(R"(<data encoding="csv">1,2,3,4,1,2,3,4</data>)"),
                                                      fixtures));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getTilesets().at(0)->sourceImage, fixtures + "tiles.png");
}

// A map of 8 x 8 tiles of one tileset around the elements given.
std::string mapWith(const std::string& elements, const std::string& attributes = "") {
    return R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8" )" + attributes + R"(>
        <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>)" +
           elements + "</map>";
}

// Offsets add up, opacities multiply and a hidden group hides what is inside it, through both
// levels of groups. The layer after the groups has none of their settings.
TEST(TMXMapInfo, LayersAndObjectGroupsInsideGroupsTakeTheirGroupsSettings) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(mapWith(R"(
        <layer name="first" offsetx="1"><data encoding="csv">1,2</data></layer>
        <group name="outer" offsetx="10" offsety="20" opacity="0.5">
          <layer name="inside" offsetx="1" offsety="2" opacity="0.5"><data encoding="csv">3,4</data></layer>
          <group name="inner" offsetx="100" visible="0">
            <objectgroup name="things" offsety="3"><object name="o" x="8" y="0" width="0" height="0"/></objectgroup>
            <layer name="deep"><data encoding="csv">2,1</data></layer>
          </group>
        </group>
        <layer name="last"><data encoding="csv">4,4</data></layer>)"),
                                                      fixtures));
    ASSERT_TRUE(info);
    std::vector<std::string> names;
    for (TMXLayerInfo* layer : info->getLayers()) names.push_back(layer->name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "inside", "deep", "last"}));
    const TMXLayerInfo* inside = info->getLayers().at(1);
    // The offsets are added, 10 + 1 and 20 + 2, and y changes its sign because the file counts
    // down and the engine up: (11, -22).
    EXPECT_EQ(inside->offset, Vec2(11, -22));
    // 0.5 * 0.5 * 255 = 63.75, which is rounded to 64 and not cut off to 63.
    EXPECT_EQ(inside->opacity, 64);
    EXPECT_TRUE(inside->visible);
    EXPECT_EQ(inside->tiles, (std::vector<uint32_t>{3, 4}));
    const TMXLayerInfo* deep = info->getLayers().at(2);
    EXPECT_EQ(deep->offset, Vec2(110, -20));
    // Of the two groups, outer alone sets an opacity: 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(deep->opacity, 128);
    EXPECT_FALSE(deep->visible);
    EXPECT_EQ(info->getLayers().at(3)->offset, Vec2(0, 0));
    ASSERT_EQ(info->getObjectGroups().size(), 1u);
    EXPECT_EQ(info->getObjectGroups().at(0)->getPositionOffset(), Vec2(110, -23));
}

TEST(TMXMapInfo, ReadsTheTileOffsetAndColourKeyOfTilesets) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(
        R"(<map width="1" height="1" tilewidth="8" tileheight="8">
             <tileset firstgid="1" name="a" tilewidth="8" tileheight="8"><tileoffset x="3" y="-16"/><image source="tiles.png" trans="FF00fe"/></tileset>
             <tileset firstgid="5" name="b" tilewidth="8" tileheight="8"><image source="tiles.png" trans="#0a0b0c"/></tileset>
             <tileset firstgid="9" name="c" tilewidth="8" tileheight="8"><image source="tiles.png"/></tileset></map>)",
        fixtures));
    ASSERT_TRUE(info);
    const auto& tilesets = info->getTilesets();
    // Kept as written in the file, y included, unlike the layer offsets above, whose y changes its
    // sign.
    EXPECT_EQ(tilesets.at(0)->tileOffset, Vec2(3, -16));
    ASSERT_TRUE(tilesets.at(0)->colourKey);
    // FF, 00 and fe are 255, 0 and 254: the digits may be of either case, and the # that the next
    // tileset writes in front is optional.
    EXPECT_EQ(*tilesets.at(0)->colourKey, Color3B(255, 0, 254));
    EXPECT_EQ(*tilesets.at(1)->colourKey, Color3B(10, 11, 12));
    // Without a trans attribute there is no key at all, rather than black, which is a colour an
    // image may use.
    EXPECT_FALSE(tilesets.at(2)->colourKey);
    EXPECT_EQ(tilesets.at(2)->tileOffset, Vec2(0, 0));
}

TEST(TMXMapInfo, AllFourFlagBitsAreMaskedBeforeTheTilesetLookup) {
    // GID 2 with two flags joined on; 268435457 in the text is 2^28 + 1, GID 1 with the lowest of
    // the four flags. Left unmasked, either would be far past the tileset's four tiles and the map
    // would be refused.
    const uint32_t turned = 2u | kTMXTileRotated120Flag | kTMXTileDiagonalFlag;
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(
        R"(<map orientation="hexagonal" width="2" height="1" tilewidth="8" tileheight="8" hexsidelength="4">
             <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>
             <layer name="l"><data encoding="csv">268435457,)" +
            std::to_string(turned) + "</data></layer></map>",
        fixtures));
    ASSERT_TRUE(info);
    // The stored tiles keep their flags, since these say how a tile is turned; the masking belongs
    // to the lookups below.
    EXPECT_EQ(info->getLayers().at(0)->tiles, (std::vector<uint32_t>{268435457u, turned}));
    EXPECT_TRUE(info->getTilesets().at(0)->holds(turned));
    EXPECT_EQ(info->getTilesets().at(0)->getRectForGID(turned), Rect(8, 0, 8, 8));
    EXPECT_EQ(info->getHexSideLength(), 4);
}

// Two layers of an infinite map whose chunks lie on both sides of the
// origin, and an object at the file's origin.
const char* infiniteMap = R"(<map orientation="orthogonal" infinite="1" width="30" height="20" tilewidth="8" tileheight="8">
    <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><image source="tiles.png" width="16" height="16"/></tileset>
    <layer name="a" width="30" height="20"><data encoding="csv">
      <chunk x="-2" y="-1" width="2" height="2">1,2,3,4</chunk>
      <chunk x="2" y="0" width="1" height="1">4</chunk>
    </data></layer>
    <group><layer name="b" width="30" height="20"><data encoding="base64" compression="zlib">
      <chunk x="0" y="1" width="1" height="1">eJxjZGBgAAAACAAC</chunk>
    </data></layer></group>
    <objectgroup name="things"><object name="o" x="0" y="0" width="0" height="0"/></objectgroup>
  </map>)";

// The declared 30 x 20 gives way to the rectangle around the chunks of all layers together, and
// both layers are filled out to it. The row y = 1 comes from layer b alone, yet layer a gets it
// too, as zeros.
TEST(TMXMapInfo, AnInfiniteMapCoversTheRectangleOfItsChunks) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(infiniteMap, fixtures));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getMapSize(), Size(5, 3)); // x from -2 to 2, y from -1 to 1
    ASSERT_EQ(info->getLayers().size(), 2u);
    for (TMXLayerInfo* layer : info->getLayers()) EXPECT_EQ(layer->layerSize, Size(5, 3));
    // Places shift by 2 in x and 1 in y, away from the lowest chunk corner. The 2 x 2 chunk lands
    // at the top left, and the chunk at (2, 0) in column 4 of row 1.
    EXPECT_EQ(info->getLayers().at(0)->tiles, (std::vector<uint32_t>{1, 2, 0, 0, 0, //
                                                                     3, 4, 0, 0, 4, //
                                                                     0, 0, 0, 0, 0}));
    // The chunk at (0, 1) lands in column 2 of row 2, which is cell 2 * 5 + 2 = 12; being inside a
    // group changes nothing.
    EXPECT_EQ(info->getLayers().at(1)->tiles, (std::vector<uint32_t>{0, 0, 0, 0, 0, //
                                                                     0, 0, 0, 0, 0, //
                                                                     0, 0, 1, 0, 0}));
    // The file's origin is the top-left corner of tile (2, 1) of the map:
    // 16 right, 8 down from the top of a map 24 high.
    const ValueMap object = info->getObjectGroups().at(0)->getObject("o");
    EXPECT_FLOAT_EQ(object.at("x").asFloat(), 16);
    EXPECT_FLOAT_EQ(object.at("y").asFloat(), 16);
}

// With no chunk there is no rectangle to take, so the declared 2 x 1 stands; the empty data gives
// zeros and no refusal for too few tiles.
TEST(TMXMapInfo, AnInfiniteMapWithoutChunksHasItsDeclaredSize) {
    RefPtr<TMXMapInfo> info(TMXMapInfo::createWithXML(
        mapWith(R"(<layer name="l" width="2" height="1"><data encoding="csv"/></layer>)", R"(infinite="1")"),
        fixtures));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getMapSize(), Size(2, 1));
    EXPECT_EQ(info->getLayers().at(0)->tiles, (std::vector<uint32_t>{0, 0}));
}

} // namespace
