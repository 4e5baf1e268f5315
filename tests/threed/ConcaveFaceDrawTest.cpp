// A concave face drawn as a player sees it: the notch of a U-shaped face
// and the hole of a ring stay empty, their arms are filled (drawn offscreen).
#include "ModelSceneFixture.h"

using namespace cocos2d;

namespace {

// Both 3 units square, facing +z, their lower left corner at the origin.
constexpr char uShapeModel[] = "v 0 0 0\nv 3 0 0\nv 3 3 0\nv 2 3 0\nv 2 1 0\nv 1 1 0\nv 1 3 0\nv 0 3 0\n"
                               "f 1 2 3 4 5 6 7 8\n";
constexpr char ringModel[] = "v 0 0 0\nv 3 0 0\nv 3 3 0\nv 0 3 0\nv 1 1 0\nv 1 2 0\nv 2 2 0\nv 2 1 0\n"
                             "f 1 2 3 4 1 5 6 7 8 5\n";

class ConcaveFaceDrawTest : public ModelSceneFixture {
protected:
    // The model centred on the view, three times its size: one model unit
    // is about 16.6 pixels.
    void show(const char* text) {
        writeModel("face.obj", text);
        Sprite3D* model = addModel("face.obj", Vec3(-4.5f, -4.5f, 0.0f));
        ASSERT_NE(model, nullptr);
        model->setScale(3.0f);
        drawFrame();
    }
};

TEST_F(ConcaveFaceDrawTest, TheNotchOfAUShapeStaysEmpty) {
    show(uShapeModel);
    const pixels::Rgba background = pixel(1, 62);
    EXPECT_PIXEL(pixel(32, 40), background.r, background.g, background.b, background.a, 2); // the notch
    EXPECT_PIXEL(pixel(16, 40), 255, 255, 255, 255, 2);                                   // the left arm
    EXPECT_PIXEL(pixel(48, 40), 255, 255, 255, 255, 2);                                   // the right arm
    EXPECT_PIXEL(pixel(32, 16), 255, 255, 255, 255, 2);                                   // the base
}

TEST_F(ConcaveFaceDrawTest, TheHoleOfARingStaysEmpty) {
    show(ringModel);
    const pixels::Rgba background = pixel(1, 62);
    EXPECT_PIXEL(pixel(32, 32), background.r, background.g, background.b, background.a, 2); // the hole
    for (const auto& side : {std::make_pair(16, 32), std::make_pair(48, 32), std::make_pair(32, 16),
                             std::make_pair(32, 48)})
        EXPECT_PIXEL(pixel(side.first, side.second), 255, 255, 255, 255, 2);
}

} // namespace
