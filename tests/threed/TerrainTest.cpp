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

#include <cmath>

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

} // namespace
