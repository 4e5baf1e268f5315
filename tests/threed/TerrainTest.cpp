// Terrains from generated height maps: heights at and between samples, the
// normal of a slope, a ray's hit, the extremes, chunks and their levels.
#include "../renderer/PictureFiles.h"
#include "../renderer/RenderFixture.h"
#include "TempFolder.h"

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "3d/Ray.h"
#include "3d/Terrain.h"

#include <png.h>

#include <set>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

class TerrainTest : public RenderFixture {
protected:
    // A 3 x 3 grey ramp rising along x: 0, 51, 102 in every row; with a map
    // height of 2 and a scale of 1 the samples stand 0, 0.4 and 0.8 high at
    // x = -1, 0, 1.
    Terrain* ramp(float mapScale = 1.0f) {
        const std::string path = folder.path() + "/ramp.png";
        EXPECT_TRUE(picture::writePng(path, 3, 3, PNG_COLOR_TYPE_GRAY, 8, {0, 51, 102, 0, 51, 102, 0, 51, 102}));
        Terrain::TerrainData data;
        data._heightMapSrc = path;
        data._mapHeight = 2.0f;
        data._mapScale = mapScale;
        return Terrain::create(data);
    }

    // A hilly 33 x 33 map (heights from a fixed pseudo-random sequence) in
    // 4 x 4 chunks of 8 samples, 10 units apart, seen from a corner (along
    // the diagonal, 30 degrees wide) so that its chunks take levels 0 to 3.
    Terrain* hillsSeenFromACorner(Terrain::CrackFixedType crackFix) {
        const std::string path = folder.path() + "/hills.png";
        std::vector<uint8_t> greys(hillSamples * hillSamples);
        uint32_t seed = 12345u;
        for (uint8_t& grey : greys) {
            seed = seed * 1103515245u + 12345u;
            grey = static_cast<uint8_t>(seed >> 24);
        }
        EXPECT_TRUE(picture::writePng(path, hillSamples, hillSamples, PNG_COLOR_TYPE_GRAY, 8, greys));
        Terrain::TerrainData data;
        data._heightMapSrc = path;
        data._chunkSize = Size(hillChunk, hillChunk);
        data._mapHeight = 2.0f;
        data._mapScale = 10.0f;
        Terrain* terrain = Terrain::create(data, crackFix);
        if (!terrain) return nullptr;
        Scene* scene = Scene::create();
        scene->addChild(terrain);
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        Camera* camera = Camera::createPerspective(30.0f, 1.0f, 1.0f, 1000.0f);
        camera->setCameraFlag(static_cast<unsigned short>(CameraFlag::USER1));
        camera->setPosition3D(Vec3(-160.0f, 30.0f, -160.0f));
        camera->lookAt(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        scene->addChild(camera);
        terrain->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
        terrain->setIsEnableFrustumCull(false);
        terrain->setLODDistance(100.0f, 180.0f, 260.0f);
        drawFrame();
        return terrain;
    }

    // The grid vertices a chunk drew on a line of samples (x = at, or y =
    // at), in their order along it.
    static std::vector<Vec3> verticesOnLine(const Terrain* terrain, int chunk, bool constantX, int at) {
        std::set<uint32_t> on;
        for (uint32_t index : terrain->getChunkIndices(chunk)) {
            if (index >= static_cast<uint32_t>(hillSamples * hillSamples)) continue; // a skirt's
            const int x = static_cast<int>(index) % hillSamples;
            const int y = static_cast<int>(index) / hillSamples;
            if ((constantX ? x : y) == at) on.insert(index); // row by row: sorted along either line
        }
        std::vector<Vec3> points;
        for (uint32_t index : on) points.push_back(terrain->getVertex(index));
        return points;
    }

    // Vertices of the finer chunk on a shared border that stand off the
    // coarser neighbour's edge there (its polyline through its own border
    // vertices).
    static int verticesOffTheCoarserEdge(const Terrain* terrain) {
        int off = 0;
        const int perRow = (hillSamples - 1) / hillChunk;
        const std::vector<int>& levels = terrain->getChunkLevels();
        for (int chunk = 0; chunk < terrain->getChunkCount(); ++chunk) {
            const int column = chunk % perRow;
            const int row = chunk / perRow;
            for (const bool acrossX : {true, false}) {
                if ((acrossX ? column : row) + 1 >= perRow) continue;
                const int neighbour = acrossX ? chunk + 1 : chunk + perRow;
                if (levels[chunk] == levels[neighbour]) continue;
                const int finer = levels[chunk] < levels[neighbour] ? chunk : neighbour;
                const int coarser = finer == chunk ? neighbour : chunk;
                const int border = ((acrossX ? column : row) + 1) * hillChunk;
                const std::vector<Vec3> fine = verticesOnLine(terrain, finer, acrossX, border);
                const std::vector<Vec3> coarse = verticesOnLine(terrain, coarser, acrossX, border);
                EXPECT_GE(coarse.size(), 2u);
                for (const Vec3& p : fine) {
                    const float along = acrossX ? p.z : p.x;
                    bool onEdge = false;
                    for (size_t k = 0; k + 1 < coarse.size(); ++k) {
                        const float from = acrossX ? coarse[k].z : coarse[k].x;
                        const float to = acrossX ? coarse[k + 1].z : coarse[k + 1].x;
                        if (along < from - 1e-3f || along > to + 1e-3f) continue;
                        const float height = coarse[k].y + (coarse[k + 1].y - coarse[k].y) * (along - from) / (to - from);
                        onEdge = onEdge || std::fabs(height - p.y) < 1e-3f;
                    }
                    off += onEdge ? 0 : 1;
                }
            }
        }
        return off;
    }

    static constexpr int hillSamples = 33;
    static constexpr int hillChunk = 8;
    TempFolder folder;
};

TEST_F(TerrainTest, HeightsAtAndBetweenSamples) {
    Terrain* terrain = ramp();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NEAR(terrain->getHeight(-1.0f, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(terrain->getHeight(0.0f, 1.0f), 0.4f, 1e-5f);
    EXPECT_NEAR(terrain->getHeight(1.0f, -1.0f), 0.8f, 1e-5f);
    EXPECT_NEAR(terrain->getHeight(0.5f, 0.25f), 0.6f, 1e-5f);
    EXPECT_NEAR(terrain->getHeight(Vec2(-0.75f, 0.0f)), 0.1f, 1e-5f);
    EXPECT_EQ(terrain->getHeight(5.0f, 0.0f), 0.0f) << "outside the map";
    EXPECT_NEAR(terrain->getImageHeight(2, 0), 0.8f, 1e-5f);
    EXPECT_EQ(terrain->getImageHeight(3, 0), 0.0f);
    EXPECT_NEAR(terrain->getMinHeight(), 0.0f, 1e-6f);
    EXPECT_NEAR(terrain->getMaxHeight(), 0.8f, 1e-5f);
}

TEST_F(TerrainTest, HeightsFollowTheNodesPlaceAndScale) {
    Terrain* terrain = ramp(2.0f);
    ASSERT_NE(terrain, nullptr);
    terrain->setPosition3D(Vec3(10.0f, 5.0f, 0.0f));
    // Samples 2 apart, 1.6 high at the far side; the node stands 5 up at x 10.
    EXPECT_NEAR(terrain->getHeight(12.0f, 0.0f), 5.0f + 1.6f, 1e-4f);
    EXPECT_NEAR(terrain->getHeight(11.0f, 0.0f), 5.0f + 1.2f, 1e-4f);
    const Vec2 sample = terrain->convertToTerrainSpace(Vec2(11.0f, 2.0f));
    EXPECT_NEAR(sample.x, 1.5f, 1e-5f);
    EXPECT_NEAR(sample.y, 2.0f, 1e-5f);
}

TEST_F(TerrainTest, NormalOfTheSlope) {
    Terrain* terrain = ramp();
    ASSERT_NE(terrain, nullptr);
    const Vec3 expected = Vec3(-0.4f, 1.0f, 0.0f).getNormalized();
    const Vec3 sample = terrain->getNormal(1, 1);
    EXPECT_NEAR(sample.x, expected.x, 1e-4f);
    EXPECT_NEAR(sample.y, expected.y, 1e-4f);
    EXPECT_NEAR(sample.z, 0.0f, 1e-6f);
    Vec3 between;
    terrain->getHeight(0.0f, 0.5f, &between); // between two interior samples
    EXPECT_NEAR(between.x, expected.x, 1e-4f);
    EXPECT_NEAR(between.y, expected.y, 1e-4f);
}

TEST_F(TerrainTest, RayHitsTheSurface) {
    Terrain* terrain = ramp();
    ASSERT_NE(terrain, nullptr);
    const Vec3 down = terrain->getIntersectionPoint(Ray(Vec3(0.5f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f)));
    EXPECT_NEAR(down.x, 0.5f, 1e-4f);
    EXPECT_NEAR(down.y, 0.6f, 1e-3f);
    EXPECT_NEAR(down.z, 0.0f, 1e-4f);
    // Slanting down across the slope from the high side.
    Vec3 slant;
    ASSERT_TRUE(terrain->getIntersectionPoint(Ray(Vec3(-1.0f, 1.0f, 0.0f), Vec3(1.0f, -1.0f, 0.0f)), &slant));
    EXPECT_NEAR(slant.y, terrain->getHeight(slant.x, slant.z), 1e-3f);
    EXPECT_FALSE(terrain->getIntersectionPoint(Ray(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)), &slant));
}

TEST_F(TerrainTest, MissingOrOversizedHeightMapsGiveNothing) {
    Terrain::TerrainData data;
    data._heightMapSrc = folder.path() + "/none.png";
    EXPECT_EQ(Terrain::create(data), nullptr);
    const std::string wide = folder.path() + "/wide.png";
    ASSERT_TRUE(picture::writePng(wide, Terrain::maxSamplesPerSide + 1, 2, PNG_COLOR_TYPE_GRAY, 8,
                                  std::vector<uint8_t>((Terrain::maxSamplesPerSide + 1) * 2, 0)));
    data._heightMapSrc = wide;
    EXPECT_EQ(Terrain::create(data), nullptr);
}

TEST_F(TerrainTest, ChunksTakeLevelsByDistance) {
    const std::string path = folder.path() + "/flat.png";
    ASSERT_TRUE(picture::writePng(path, 33, 9, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(33 * 9, 0)));
    Terrain::TerrainData data;
    data._heightMapSrc = path;
    data._chunkSize = Size(8.0f, 8.0f);
    data._mapScale = 10.0f;
    Terrain* terrain = Terrain::create(data);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->getChunkCount(), 4);
    Scene* scene = Scene::create();
    scene->addChild(terrain);
    director->runWithScene(scene);
    Camera* camera = Camera::createPerspective(60.0f, 1.0f, 1.0f, 1000.0f);
    camera->setCameraFlag(static_cast<unsigned short>(CameraFlag::USER1));
    camera->setPosition3D(Vec3(-160.0f, 10.0f, 0.0f));
    camera->lookAt(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    scene->addChild(camera);
    terrain->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    terrain->setIsEnableFrustumCull(false);
    terrain->setLODDistance(50.0f, 150.0f, 250.0f);
    drawFrame();
    // Chunk centres at x -120, -40, 40, 120: 40, 120, 200 and 280 from the camera.
    EXPECT_EQ(terrain->getChunkLevels(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TerrainTest, FinerChunksMeetCoarserNeighboursOnTheirEdge) {
    // The default, and a number naming no type (taken as the default).
    for (const auto crackFix : {Terrain::CrackFixedType::INCREASE_LOWER, static_cast<Terrain::CrackFixedType>(7)}) {
        SCOPED_TRACE(static_cast<int>(crackFix));
        Terrain* terrain = hillsSeenFromACorner(crackFix);
        ASSERT_NE(terrain, nullptr);
        const std::vector<int>& levels = terrain->getChunkLevels();
        ASSERT_EQ(levels.size(), 16u);
        EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), 0);
        EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 3);
        EXPECT_EQ(verticesOffTheCoarserEdge(terrain), 0);
    }
}

TEST_F(TerrainTest, TheCullingSwitchDropsChunksOutOfView) {
    Terrain* terrain = hillsSeenFromACorner(Terrain::CrackFixedType::INCREASE_LOWER);
    ASSERT_NE(terrain, nullptr);
    for (int chunk = 0; chunk < terrain->getChunkCount(); ++chunk) {
        EXPECT_FALSE(terrain->getChunkIndices(chunk).empty()) << "without culling chunk " << chunk << " draws";
    }
    terrain->setIsEnableFrustumCull(true);
    drawFrame();
    // The camera looks along the diagonal: the last chunks of the first row
    // and column lie more than 25 degrees off it, outside its view.
    EXPECT_TRUE(terrain->getChunkIndices(3).empty());
    EXPECT_TRUE(terrain->getChunkIndices(12).empty());
    EXPECT_FALSE(terrain->getChunkIndices(5).empty());
    EXPECT_FALSE(terrain->getChunkIndices(15).empty());
}

TEST_F(TerrainTest, ReloadReadsTheHeightMapAgain) {
    Terrain* terrain = ramp();
    ASSERT_NE(terrain, nullptr);
    const std::string path = folder.path() + "/ramp.png";
    ASSERT_TRUE(picture::writePng(path, 3, 3, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(9, 255)));
    EXPECT_NEAR(terrain->getImageHeight(0, 0), 0.0f, 1e-6f) << "nothing changes before the reload";
    terrain->reload();
    EXPECT_NEAR(terrain->getImageHeight(0, 0), 2.0f, 1e-5f);
    EXPECT_NEAR(terrain->getMinHeight(), 2.0f, 1e-5f);
    EXPECT_NEAR(terrain->getHeight(0.5f, 0.5f), 2.0f, 1e-5f);
    // A new map of another size replaces the grid and its chunks.
    const std::string wide = folder.path() + "/wide.png";
    ASSERT_TRUE(picture::writePng(wide, 5, 3, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(15, 0)));
    terrain->resetHeightMap(wide);
    EXPECT_EQ(terrain->getSamplesWide(), 5);
    EXPECT_NEAR(terrain->getMaxHeight(), 0.0f, 1e-6f);
    EXPECT_NEAR(terrain->getHeight(2.0f, 0.0f), 0.0f, 1e-6f) << "the wider map reaches x = 2";
    // A reload that cannot read the map keeps the terrain as it was.
    std::remove(wide.c_str());
    terrain->reload();
    EXPECT_EQ(terrain->getSamplesWide(), 5);
}

TEST_F(TerrainTest, SkirtsLeaveTheEdgesAsTheyAreAndHangBelowThem) {
    Terrain* terrain = hillsSeenFromACorner(Terrain::CrackFixedType::SKIRT);
    ASSERT_NE(terrain, nullptr);
    // The finer chunks keep their own border vertices: on these hills many
    // stand off the coarser edge, and only the skirts hide the gaps.
    EXPECT_GT(verticesOffTheCoarserEdge(terrain), 0);
    bool hangsSkirts = false;
    for (uint32_t index : terrain->getChunkIndices(0)) hangsSkirts = hangsSkirts || index >= 33u * 33u;
    EXPECT_TRUE(hangsSkirts);
}

} // namespace
