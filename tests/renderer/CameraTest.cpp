/*
 * Checks which cameras draw a node, in what order, and what the default camera projects. SetUp
 * runs a fresh scene with one probe node, whose draw call appends the visiting camera to a list.
 * Tests add cameras, render with drawFrame and compare that list with the cameras they expect. The
 * list grows over frames, so a test that draws twice clears it in between.
 */
#include "RenderFixture.h"

#include "2d/Camera.h"
#include "2d/Scene.h"

#include <vector>

using namespace cocos2d;

namespace {

// Notes the camera of every pass that draws it.
class CameraProbe : public Node {
public:
    static CameraProbe* create() {
        auto* probe = new CameraProbe();
        probe->autorelease();
        return probe;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { seen.push_back(Camera::getVisitingCamera()); }

    std::vector<const Camera*> seen;
};

class CameraTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        probe = CameraProbe::create();
        // All sixteen bits, so the probe shares one with whatever flag a camera has, until a test
        // narrows the mask.
        probe->setCameraMask(0xffff);
        scene->addChild(probe);
    }

    Camera* addCamera(unsigned short flag, int depth) {
        Camera* camera = Camera::create();
        camera->setCameraFlag(flag);
        camera->setDepth(depth);
        scene->addChild(camera);
        return camera;
    }

    Scene* scene = nullptr;
    CameraProbe* probe = nullptr;
};

TEST_F(CameraTest, EachCameraDrawsInDepthOrderAndOnlyThen) {
    Camera* late = addCamera(2, 5);
    Camera* early = addCamera(4, -3);
    drawFrame();
    // The default camera's depth is expected to lie between -3 and 5.
    const std::vector<const Camera*> firstOrder{early, scene->getDefaultCamera(), late};
    EXPECT_EQ(probe->seen, firstOrder);
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);

    probe->seen.clear();
    // Going from -3 to 9 passes the camera at 5, so a depth changed after a frame must be sorted
    // anew.
    early->setDepth(9);
    drawFrame();
    const std::vector<const Camera*> secondOrder{scene->getDefaultCamera(), late, early};
    EXPECT_EQ(probe->seen, secondOrder);
}

TEST_F(CameraTest, ANodeDrawsOnlyForCamerasSharingABitOfItsMask) {
    addCamera(2, 1);
    probe->setCameraMask(2);
    drawFrame();
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0]->getCameraFlag(), 2);
}

TEST_F(CameraTest, CamerasLeavingTheTreeStopDrawing) {
    Camera* extra = addCamera(1, 1);
    scene->removeChild(extra);
    drawFrame();
    EXPECT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(scene->getCameras().size(), 1u);
}

TEST_F(CameraTest, TheDefaultCameraFollowsTheDirectorsProjection) {
    director->setProjection(Director::Projection::_2D);
    Camera* camera = scene->getDefaultCamera();
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    const Mat4 expected = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    const Mat4 found = camera->getViewProjectionMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(found.m[i], expected.m[i], 1e-5) << i;
    scene->addChild(ColourQuad::create(Rect(8, 8, 16, 16), Color4B(0, 0, 255, 255)));
    drawFrame();
    // The quad spans 8 to 24 on both axes, which makes (16, 16) its centre.
    EXPECT_PIXEL(pixel(16, 16), 0, 0, 255, 255, 0);
}

} // namespace
