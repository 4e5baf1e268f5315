#include "renderer/PixelBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace cocos2d;

namespace cocos2d {
void PrintTo(const PixelBox& box, std::ostream* out) {
    *out << "{" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << "}";
}
} // namespace cocos2d

namespace {

constexpr float pi = 3.14159265f;

Mat4 ortho(float width, float height) { return Mat4::createOrthographicOffCenter(0, width, 0, height, -1024, 1024); }

// The director's 3D projection of a window of that size in points.
Mat4 perspective(float width, float height) {
    const float zEye = height / 1.1547005f;
    return Mat4::createPerspective(60, width / height, 10, zEye + height / 2) *
           Mat4::createLookAt(Vec3(width / 2, height / 2, zEye), Vec3(width / 2, height / 2, 0), Vec3(0, 1, 0));
}

Mat4 at(float x, float y) { return Mat4::createTranslation(x, y, 0); }

Mat4 turned(const Vec3& axis, float degrees) { return Mat4::createRotation(Quaternion(axis, degrees * pi / 180)); }

struct Case {
    const char* name;
    Mat4 clipTransform;
    Size size;
    PixelBox viewport;
    PixelBox box;
};

TEST(PixelBoxTest, TheBoxIsAroundTheRectangleAsDrawnInTheViewportsPixels) {
    const Case cases[] = {
        {"a design of 480 x 320 shown on 960 x 640", ortho(480, 320) * at(10, 10), Size(40, 40), {0, 0, 960, 640},
         {20, 20, 80, 80}},
        {"a design of 600 x 320 letterboxed on 960 x 640", ortho(600, 320) * at(10, 10), Size(40, 40),
         {0, 64, 960, 512}, {16, 80, 64, 64}},
        {"the same drawn into a texture of 600 x 320", ortho(600, 320) * at(10, 10), Size(40, 40), {0, 0, 600, 320},
         {10, 10, 40, 40}},
        {"the 3D projection draws the plane z = 0 as the 2D one", perspective(480, 320) * at(10, 10), Size(40, 40),
         {0, 0, 960, 640}, {20, 20, 80, 80}},
        {"turned by 45 degrees: the box around the turned square", ortho(100, 100) * at(50, 20) *
             turned(Vec3(0, 0, 1), 45), Size(20, 20), {0, 0, 100, 100}, {36, 20, 28, 28}},
        {"partly beside the viewport: the part inside", ortho(100, 100) * at(-10, 90), Size(40, 40),
         {5, 5, 100, 100}, {5, 95, 30, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelBoxAround(c.clipTransform, c.size, c.viewport), c.box) << c.name;
    }
}

// A strip from x = 580 of a 960 x 640 window, standing out of the screen
// towards the eye and leaning left, past the eye's plane: what is behind the
// eye is not drawn, so the box runs from the strip's foot at the screen to
// the viewport's right edge, where the strip meets the near plane. Its far
// end, behind the eye, would be drawn mirrored at x = 556.
TEST(PixelBoxTest, WhatLiesBehindTheEyeWidensNothing) {
    const Mat4 clipTransform = perspective(960, 640) * at(580, 300) * turned(Vec3(0, 1, 0), -98.5f);
    const PixelBox box = pixelBoxAround(clipTransform, Size(2000, 40), {0, 0, 960, 640});
    EXPECT_EQ(box.x, 580);
    EXPECT_EQ(box.x + box.width, 960);
    EXPECT_GT(box.height, 40);

    // Wholly behind the eye, around its line of sight: nothing is drawn.
    const Mat4 behind = perspective(960, 640) * Mat4::createTranslation(400, 300, 1000);
    EXPECT_EQ(pixelBoxAround(behind, Size(160, 40), {0, 0, 960, 640}), (PixelBox{0, 0, 0, 0}));
}

// Strips turned by -30 degrees (their left ends lowest) partly beside each
// edge of the viewport: the box holds only the part drawn, where holding
// each corner to the viewport on its own kept a corner's other coordinate.
// The first is a 400 x 20 strip at (100, -150) of the window: drawn over x
// 320..446 of the bottom rows, where its corner below the window held x 90.
TEST(PixelBoxTest, WhatLiesBesideTheViewportWidensNothing) {
    const Mat4 window = ortho(960, 640);
    const Mat4 strip = turned(Vec3(0, 0, 1), 30);
    const Case cases[] = {
        {"beside the bottom edge", window * at(100, -150) * strip, Size(400, 20), {0, 0, 960, 640},
         {320, 0, 126, 67}},
        {"beside the left edge", window * at(-150, 300) * strip, Size(400, 20), {0, 0, 960, 640},
         {0, 387, 196, 130}},
        {"beside the top edge", window * at(500, 600) * strip, Size(400, 20), {0, 0, 960, 640}, {490, 600, 79, 40}},
        {"beside the right edge", window * at(800, 100) * strip, Size(400, 20), {0, 0, 960, 640},
         {790, 100, 170, 115}},
        {"beside a texture's bottom edge", ortho(400, 300) * at(50, -75) * strip, Size(200, 10), {0, 0, 400, 300},
         {160, 0, 63, 34}},
        {"beside the left edge of a letterboxed viewport", ortho(600, 320) * at(-100, 200) * strip, Size(400, 20),
         {0, 64, 960, 512}, {0, 476, 173, 100}},
        {"tilted about x under the 3D projection, its foot below the window",
         perspective(960, 640) * at(300, -60) * turned(Vec3(1, 0, 0), -60), Size(400, 200), {0, 0, 960, 640},
         {315, 0, 366, 107}},
        {"wholly beside the viewport: nothing", ortho(100, 100) * at(-60, 20), Size(40, 40), {5, 5, 100, 100},
         {5, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelBoxAround(c.clipTransform, c.size, c.viewport), c.box) << c.name;
    }
}

TEST(PixelBoxTest, ATransformThatIsNotANumberDrawsNothing) {
    Mat4 broken = ortho(100, 100);
    broken.m[12] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pixelBoxAround(broken, Size(40, 40), {3, 4, 100, 100}), (PixelBox{3, 4, 0, 0}));
    broken.m[12] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(pixelBoxAround(broken, Size(40, 40), {3, 4, 100, 100}), (PixelBox{3, 4, 0, 0}));
    EXPECT_EQ(pixelBoxAround(ortho(100, 100), Size(NAN, 40), {3, 4, 100, 100}), (PixelBox{3, 4, 0, 0}));
}

TEST(PixelBoxTest, TheOverlapOfTwoBoxes) {
    EXPECT_EQ(overlapOf({0, 0, 50, 50}, {20, 30, 100, 100}), (PixelBox{20, 30, 30, 20}));
    EXPECT_EQ(overlapOf({0, 0, 10, 10}, {20, 30, 5, 5}).width, 0);
    EXPECT_EQ(overlapOf({0, 0, 10, 10}, {20, 30, 5, 5}).height, 0);
}

} // namespace
