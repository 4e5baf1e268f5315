// Models outside the camera's view queue nothing: a Sprite3D whose box
// leaves the frustum, and each mesh of a model on its own.
#include "ModelSceneFixture.h"

#include "renderer/Renderer.h"

using namespace cocos2d;

namespace {

// Two triangles a unit wide: the mesh "near" around the model's origin and
// the mesh "far" 10 units along x.
constexpr char twoPartModel[] =
    "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\n"
    "v 9.5 -0.5 0\nv 10.5 -0.5 0\nv 10 0.5 0\n"
    "usemtl near\nf 1 2 3\nusemtl far\nf 4 5 6\n";
constexpr char onePartModel[] = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0 0.5 0\nf 1 2 3\n";

class ModelCullingTest : public ModelSceneFixture {
protected:
    void SetUp() override {
        ModelSceneFixture::SetUp();
        writeModel("two.obj", twoPartModel);
        writeModel("one.obj", onePartModel);
    }

    unsigned int meshesDrawn() {
        drawFrame();
        return director->getRenderer()->getDrawnMeshes();
    }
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
