// The time of one frame that updates and draws ten particle systems of
// 1,000 live particles each, beside the time of one frame that moves and
// draws a batch of 10,000 sprites, on the headless context at 960 x 640.
// Both are 12 pixels wide. Prints both and their ratio (target: particles within 2 times the sprites).
//
//   bench_particles     the measurement (read figures from a Release build)
//   BENCH_SMOKE=1       a few frames of 20 particles per system and 200 sprites
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/ParticleExamples.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace cocos2d;

namespace {

// Particles and sprites cover the same pixels: the rasteriser's fill weighs alike.
constexpr float particleSize = 12.0f;

// Milliseconds of one frame, averaged after a warm-up.
double frameTime(Director* director, const std::function<void(int)>& beforeFrame, int frames) {
    for (int warm = 0; warm < 3; ++warm) {
        beforeFrame(warm);
        director->drawScene();
    }
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        beforeFrame(frame);
        director->drawScene();
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

Scene* spriteScene(Texture2D* texture, int count, SpriteBatchNode** batch) {
    Scene* scene = Scene::create();
    *batch = SpriteBatchNode::createWithTexture(texture, count);
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(particleSize / texture->getContentSize().width);
        (*batch)->addChild(sprite);
    }
    scene->addChild(*batch);
    return scene;
}

// Systems whose particles live long and are all emitted before measuring.
Scene* particleScene(int systems, int perSystem) {
    Scene* scene = Scene::create();
    for (int s = 0; s < systems; ++s) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(perSystem);
        system->setTexture(getDefaultParticleTexture());
        system->setLife(1000.0f);
        system->setSpeed(20.0f);
        system->setAngleVar(360.0f);
        system->setStartSize(particleSize);
        system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        system->setStartColor(Color4F(1, 0.5f, 0.2f, 1));
        system->setEndColor(Color4F(0.2f, 0.2f, 1, 1));
        system->setGravity(Vec2(0, -10));
        system->setPosition(Vec2(80.0f + s * 80.0f, 320.0f));
        while (system->addParticle()) {
        }
        scene->addChild(system);
    }
    return scene;
}

} // namespace

int main() {
    const int systems = 10;
    const int perSystem = benchmode::count(1000, 20);
    const int sprites = benchmode::count(10000, 200);
    const int frames = benchmode::count(60, 3);
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_particles", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_particles: no GL context\n");
        return 1;
    }
    Texture2D* texture = getDefaultParticleTexture();

    SpriteBatchNode* batch = nullptr;
    director->runWithScene(spriteScene(texture, sprites, &batch));
    const double spriteMs = frameTime(director, [&](int frame) {
        int i = 0;
        for (Node* sprite : batch->getChildren()) {
            sprite->setPosition(std::fmod(i * 7.0f + frame, 960.0f), std::fmod(i * 13.0f + frame, 640.0f));
            ++i;
        }
    }, frames);

    director->replaceScene(particleScene(systems, perSystem));
    const double particleMs = frameTime(director, [](int) {}, frames);

    const double ratio = spriteMs > 0 ? particleMs / spriteMs : 0.0;
    if (benchmode::smokeRun()) {
        std::printf("bench_particles smoke: %d systems of %d, %.2f ms; %d sprites, %.2f ms; ratio %.2f\n", systems,
                    perSystem, particleMs, sprites, spriteMs, ratio);
    } else {
        std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("frame of %d particle systems of %d live particles: %.2f ms\n", systems, perSystem, particleMs);
        std::printf("frame of a batch of %d moving sprites: %.2f ms\n", sprites, spriteMs);
        std::printf("ratio: %.2f (target <= 2.00)\n", ratio);
    }
    Director::destroyInstance();
    TargetVerdict verdict;
    verdict.atMost(particleMs / spriteMs, 2);
    verdict.print();
    return 0;
}
