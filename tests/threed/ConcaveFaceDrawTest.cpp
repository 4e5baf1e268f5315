// A concave face drawn as a player sees it: the notch of a U-shaped face
// and the hole of a ring stay empty, their arms are filled (drawn offscreen).
#include "../renderer/RenderFixture.h"
#include "TempFolder.h"

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "3d/Sprite3D.h"

#include <fstream>

using namespace cocos2d;

namespace {

// Both 3 units square, facing +z, their lower left corner at the origin.
constexpr char uShapeModel[] = "v 0 0 0\nv 3 0 0\nv 3 3 0\nv 2 3 0\nv 2 1 0\nv 1 1 0\nv 1 3 0\nv 0 3 0\n"
                               "f 1 2 3 4 5 6 7 8\n";
constexpr char ringModel[] = "v 0 0 0\nv 3 0 0\nv 3 3 0\nv 0 3 0\nv 1 1 0\nv 1 2 0\nv 2 2 0\nv 2 1 0\n"
                             "f 1 2 3 4 1 5 6 7 8 5\n";

class ConcaveFaceDrawTest : public RenderFixture {
protected:
    // A camera 10 units up z looking at the origin sees about 5.8 units
    // either side: one model unit, scaled by 3, is about 16.6 pixels.
    void SetUp() override {
        RenderFixture::SetUp();
        std::ofstream(folder.path() + "/u.obj") << uShapeModel;
        std::ofstream(folder.path() + "/ring.obj") << ringModel;
        scene = Scene::create();
        Camera* camera = Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
        camera->setCameraFlag(static_cast<unsigned short>(CameraFlag::USER1));
        camera->setDepth(1);
        camera->setPosition3D(Vec3(0.0f, 0.0f, 10.0f));
        camera->lookAt(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        scene->addChild(camera);
        director->runWithScene(scene);
    }

    // The model centred on the view, three times its size.
    void show(const std::string& file) {
        Sprite3D* model = Sprite3D::create(folder.path() + "/" + file);
        ASSERT_NE(model, nullptr);
        model->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
        model->setScale(3.0f);
        model->setPosition3D(Vec3(-4.5f, -4.5f, 0.0f));
        scene->addChild(model);
        drawFrame();
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

TEST_F(ConcaveFaceDrawTest, TheNotchOfAUShapeStaysEmpty) {
    show("u.obj");
    const pixels::Rgba background = pixel(1, 62);
    EXPECT_PIXEL(pixel(32, 40), background.r, background.g, background.b, background.a, 2); // the notch
    EXPECT_PIXEL(pixel(16, 40), 255, 255, 255, 255, 2);                                   // the left arm
    EXPECT_PIXEL(pixel(48, 40), 255, 255, 255, 255, 2);                                   // the right arm
    EXPECT_PIXEL(pixel(32, 16), 255, 255, 255, 255, 2);                                   // the base
}

TEST_F(ConcaveFaceDrawTest, TheHoleOfARingStaysEmpty) {
    show("ring.obj");
    const pixels::Rgba background = pixel(1, 62);
    EXPECT_PIXEL(pixel(32, 32), background.r, background.g, background.b, background.a, 2); // the hole
    for (const auto& side : {std::make_pair(16, 32), std::make_pair(48, 32), std::make_pair(32, 16),
                             std::make_pair(32, 48)})
        EXPECT_PIXEL(pixel(side.first, side.second), 255, 255, 255, 255, 2);
}

} // namespace
