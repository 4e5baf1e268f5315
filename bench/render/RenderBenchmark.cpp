// How many 32x32 alpha-blended textured quads, each with its own moving
// transform (a sprite's command), the renderer draws within a 60 Hz frame
// (16.7 ms, glFinish included) on the headless context at 960 x 640; beside
// it the same figure for a plain GL loop that fills one buffer per frame and
// draws it with one call. Prints both, their ratio and the GL renderer; then
// the same for Sprite nodes of a running scene (moved every frame and drawn
// by the director) beside the plain loop.
//
//   bench_render            the measurement (read figures from a Release build)
//   bench_render <count>    smoke mode: a few frames of <count> quads each way
//                           (BENCH_SMOKE=1: 100 quads)
#include "BenchMode.h"
#include "PlainQuadLoop.h"
#include "QuadPlacement.h"
#include "TargetVerdict.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace cocos2d;

namespace {

constexpr double frameBudgetMs = 1000.0 / 60.0;
constexpr int measuredFrames = 8;

using FrameDraw = std::function<void(unsigned int count, unsigned int frame)>;

// Milliseconds of one frame of `count` quads, averaged after a warm-up.
double frameTime(const FrameDraw& draw, unsigned int count) {
    static unsigned int frame = 0;
    for (int warm = 0; warm < 2; ++warm) {
        draw(count, frame++);
        glFinish();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < measuredFrames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw(count, frame++);
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / measuredFrames;
}

// The most quads drawn within the budget, to about 2%.
unsigned int mostWithinBudget(const FrameDraw& draw) {
    unsigned int low = 0;
    unsigned int high = 256;
    while (frameTime(draw, high) <= frameBudgetMs && high < (1u << 22)) {
        low = high;
        high *= 2;
    }
    while (high - low > low / 50 + 1) {
        const unsigned int middle = low + (high - low) / 2;
        if (frameTime(draw, middle) <= frameBudgetMs) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

Texture2D* makeTexture() {
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (size_t i = 0; i < 32 * 32; ++i) {
        const auto alpha = static_cast<uint8_t>(64 + (i % 32) * 6);
        pixels[i * 4 + 0] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = pixels[i * 4 + 3] = alpha;
    }
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, 32, 32, Size(32, 32));
    texture->setPremultipliedAlpha(true);
    return texture;
}

// Sprite i placed as quadPlacement places quad i (the sprite turns about
// its centre, clockwise for positive rotation).
void placeSprite(Sprite* sprite, unsigned int i, unsigned int frame) {
    const Vec3 centre = quadPlacement(i, frame).transformPoint(Vec3(16, 16, 0));
    sprite->setPosition(centre.x, centre.y);
    sprite->setRotation(-(frame * 0.02f + static_cast<float>(i)) * 57.29578f);
}

} // namespace

int main(int argc, char** argv) {
    unsigned int smokeCount = argc > 1 ? static_cast<unsigned int>(std::strtoul(argv[1], nullptr, 10)) : 0;
    if (benchmode::smokeRun() && smokeCount == 0) smokeCount = 100;
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_render", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_render: no GL context\n");
        return 1;
    }
    director->setProjection(Director::Projection::_2D);
    Texture2D* texture = makeTexture();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    Renderer* renderer = director->getRenderer();

    std::vector<QuadCommand> commands;
    std::vector<V3F_C4B_T2F_Quad> quads;
    const FrameDraw rendererFrame = [&](unsigned int count, unsigned int frame) {
        if (commands.size() < count) {
            commands.resize(count);
            const auto& c = unitQuadCorners();
            quads.assign(count, V3F_C4B_T2F_Quad{c[0], c[1], c[2], c[3]});
        }
        for (unsigned int i = 0; i < count; ++i) {
            commands[i].init(0.0f, texture->getName(), state, BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1,
                             quadPlacement(i, frame));
            renderer->addCommand(&commands[i]);
        }
        renderer->render();
    };
    GLProgram* program = state->getGLProgram();
    PlainQuadLoop plain(program->getProgram(), texture->getName());
    const FrameDraw plainFrame = [&](unsigned int count, unsigned int frame) {
        program->setUniformsForBuiltins(Mat4::IDENTITY);
        plain.drawFrame(count, frame);
        GL::invalidateStateCache();
    };

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::vector<Sprite*> sprites;
    const FrameDraw spriteFrame = [&](unsigned int count, unsigned int frame) {
        while (sprites.size() < count) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        for (unsigned int i = 0; i < sprites.size(); ++i) {
            sprites[i]->setVisible(i < count);
            placeSprite(sprites[i], i, frame);
        }
        director->drawScene();
    };

    const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    TargetVerdict verdict;
    if (smokeCount > 0) {
        const double rendererMs = frameTime(rendererFrame, smokeCount);
        const double plainMs = frameTime(plainFrame, smokeCount);
        std::printf("bench_render smoke: %u quads, renderer %.2f ms, plain GL %.2f ms (%s)\n", smokeCount,
                    rendererMs, plainMs, glRenderer);
        // At a fixed count the rates compare as the frame times inversely.
        verdict.atLeast(plainMs / rendererMs, 0.7);
        std::printf("bench_render smoke: %u sprites in a scene %.2f ms\n", smokeCount, frameTime(spriteFrame, smokeCount));
    } else {
        const unsigned int byRenderer = mostWithinBudget(rendererFrame);
        const unsigned int byPlainLoop = mostWithinBudget(plainFrame);
        std::printf("GL renderer: %s\n", glRenderer);
        std::printf("quads in 16.7 ms, renderer (one command each): %u\n", byRenderer);
        std::printf("quads in 16.7 ms, plain GL loop (one buffer, one call): %u\n", byPlainLoop);
        std::printf("ratio: %.2f (target >= 0.70)\n", byPlainLoop ? double(byRenderer) / byPlainLoop : 0.0);
        verdict.atLeast(double(byRenderer) / byPlainLoop, 0.7);
        const unsigned int bySprites = mostWithinBudget(spriteFrame);
        std::printf("sprites in 16.7 ms, Sprite nodes of a running scene: %u\n", bySprites);
        std::printf("sprite ratio to the plain GL loop: %.2f\n", byPlainLoop ? double(bySprites) / byPlainLoop : 0.0);
    }
    texture->release();
    Director::destroyInstance();
    verdict.print();
    return 0;
}
