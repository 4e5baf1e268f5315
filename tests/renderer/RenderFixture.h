#pragma once

#include "2d/Node.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/Types.h"
#include "renderer/QuadCommand.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

// A headless view of the frame size installed in the director; the
// director goes (with its scenes, caches and context) after each test.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void openView(float width, float height);
    // Runs one frame of the director and reads a pixel (origin bottom left).
    void drawFrame();
    pixels::Rgba pixel(int x, int y) const { return pixels::readFramebuffer(x, y); }

    cocos2d::Director* director = nullptr;
    cocos2d::GLViewImpl* view = nullptr;
};

// A node that draws one untextured quad of its content size in a colour,
// with a blend function and a global z.
class ColourQuad : public cocos2d::Node {
public:
    static ColourQuad* create(const cocos2d::Rect& rect, const cocos2d::Color4B& colour,
                              const cocos2d::BlendFunc& blend = cocos2d::BlendFunc::ALPHA_PREMULTIPLIED,
                              GLuint texture = 0);
    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override;

    GLuint texture = 0;
    // The program state it draws with; null: the textured program's shared one.
    cocos2d::GLProgramState* state = nullptr;

private:
    cocos2d::V3F_C4B_T2F_Quad quad_;
    cocos2d::BlendFunc blend_;
    cocos2d::QuadCommand command_;
};

// A 1x1 opaque white texture (for quads whose colour is their vertices').
GLuint whiteTexture();

#define EXPECT_PIXEL(actual, r, g, b, a, tolerance)                                                          \
    EXPECT_TRUE(pixels::near(actual, pixels::Rgba{r, g, b, a}, tolerance))                                  \
        << "found " << pixels::describe(actual) << ", expected " << pixels::describe(pixels::Rgba{r, g, b, a})
