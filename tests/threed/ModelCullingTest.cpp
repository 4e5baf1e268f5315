// Models outside the camera's view queue nothing: a Sprite3D whose box
// leaves the frustum, and each mesh of a model on its own.
#include "../renderer/RenderFixture.h"
#include "TempFolder.h"

#include "2d/Camera.h"
#include "2d/Scene.h"
#include "3d/Sprite3D.h"
#include "renderer/Renderer.h"

#include <fstream>

using namespace cocos2d;

namespace {

// Two triangles a unit wide: the mesh "near" around the model's origin and
// the mesh "far" 10 units along x.
constexpr char twoPartModel[] =
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\n"
    "v 9.5 -0.5 0\nv 10.5 -0.5 0\nv 10 0.5 0\n"
    "usemtl near\nf 1 2 3\nusemtl far\nf 4 5 6\n";
constexpr char onePartModel[] = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\nf 1 2 3\n";

class ModelCullingTest : public RenderFixture {
protected:
    // A scene whose last pass is a camera 10 units up z looking at the
    // origin (60 degrees: about 5.8 units either side at z = 0).
    void SetUp() override {
        RenderFixture::SetUp();
        std::ofstream(folder.path() + "/two.obj") << twoPartModel;
        std::ofstream(folder.path() + "/one.obj") << onePartModel;
        scene = Scene::create();
        Camera* camera = Camera::createPerspective(60.0f, 1.0f, 1.0f, 100.0f);
        camera->setCameraFlag(static_cast<unsigned short>(CameraFlag::USER1));
        camera->setDepth(1);
        camera->setPosition3D(Vec3(0.0f, 0.0f, 10.0f));
        camera->lookAt(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        scene->addChild(camera);
        director->runWithScene(scene);
    }

    Sprite3D* addModel(const std::string& file, const Vec3& place) {
        Sprite3D* model = Sprite3D::create(folder.path() + "/" + file);
        EXPECT_NE(model, nullptr);
        if (!model) return nullptr;
        model->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
        model->setPosition3D(place);
        scene->addChild(model);
        return model;
    }

    unsigned int meshesDrawn() {
        drawFrame();
        return director->getRenderer()->getDrawnMeshes();
    }

    TempFolder folder;
    Scene* scene = nullptr;
};

TEST_F(ModelCullingTest, OnlyMeshesInsideTheFrustumDraw) {
    struct Case {
        const char* what;
        const char* file;
        Vec3 place;
        unsigned int drawn;
    };
    const Case cases[] = {
        {"one mesh in view", "one.obj", Vec3(0, 0, 0), 1},
        {"one mesh beside the view", "one.obj", Vec3(12, 0, 0), 0},
        {"one mesh behind the camera", "one.obj", Vec3(0, 0, 20), 0},
        {"one mesh past the far plane", "one.obj", Vec3(0, 0, -200), 0},
        {"the near mesh in view, the far one out", "two.obj", Vec3(0, 0, 0), 1},
        {"the far mesh in view, the near one out", "two.obj", Vec3(-10, 0, 0), 1},
        {"both in view", "two.obj", Vec3(-5, 0, 0), 2},
        {"both out", "two.obj", Vec3(30, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite3D* model = addModel(c.file, c.place);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(meshesDrawn(), c.drawn);
        model->removeFromParent();
    }
}

TEST_F(ModelCullingTest, TheBoxFollowsTheNodesRotationAndScale) {
    Sprite3D* model = addModel("two.obj", Vec3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(model, nullptr);
    model->setRotation3D(Vec3(0.0f, 180.0f, 0.0f)); // the far mesh turns to x = 10
    EXPECT_EQ(meshesDrawn(), 0u);
    model->setScale(2.0f); // the far mesh reaches x = 0
    EXPECT_EQ(meshesDrawn(), 1u);
}

} // namespace
