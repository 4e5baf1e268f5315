// The cost of drawing through a grid effect: a window-sized NodeGrid over a
// few colour layers with a 32 x 24 Waves3D, drawn by the director headless at
// 960 x 640 for 600 frames (glFinish after each), beside the same scene
// without the effect in the same run. Target: the effect adds less than the
// plain frame's own time (ratio below 2). The median frames are printed too:
// on a shared machine they move less with the other work than the means.
//
//   bench_grids     the measurement (read figures from a Release build)
//   BENCH_SMOKE=1   a few frames each way
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/LayerColor.h"
#include "2d/NodeGrid.h"
#include "2d/Scene.h"
#include "actions/ActionComposite.h"
#include "actions/ActionGrid3D.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

// A scene of a NodeGrid over four coloured quarters, running the effect when asked.
Scene* sceneWith(bool effect, const Size& size) {
    Scene* scene = Scene::create();
    NodeGrid* grid = NodeGrid::create();
    const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < 4; ++i) {
        LayerColor* quarter = LayerColor::create(colours[i], size.width / 2, size.height / 2);
        quarter->setPosition(Vec2((i % 2) * size.width / 2, (i / 2) * size.height / 2));
        grid->addChild(quarter);
    }
    scene->addChild(grid);
    if (effect) grid->runAction(RepeatForever::create(Waves3D::create(2.0f, Size(32, 24), 4, 20.0f)));
    return scene;
}

struct FrameTimes {
    double mean = 0.0;   // milliseconds
    double median = 0.0; // milliseconds
};

// Milliseconds per frame of the scene, run by the director.
FrameTimes frameTimes(Director* director, Scene* scene, int frames) {
    director->replaceScene(scene);
    for (int warm = 0; warm < 3; ++warm) director->mainLoop();
    glFinish();
    std::vector<double> each;
    each.reserve(static_cast<size_t>(frames));
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (int i = 0; i < frames; ++i) {
        director->mainLoop();
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        each.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    const std::chrono::duration<double, std::milli> spent = last - start;
    auto middle = each.begin() + static_cast<long>(each.size() / 2);
    std::nth_element(each.begin(), middle, each.end());
    return FrameTimes{spent.count() / frames, *middle};
}

} // namespace

int main() {
    setenv("ENGINE_HEADLESS", "1", 1);
    setenv("ENGINE_FRAME_STEP", "0.016666", 1);
    const int frames = benchmode::count(600, 5);
    Director* director = Director::getInstance();
    GLViewImpl* view = GLViewImpl::createWithRect("bench_grids", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::fprintf(stderr, "bench_grids: no GL context\n");
        return 1;
    }
    const Size size = director->getWinSize();
    director->runWithScene(Scene::create());
    const FrameTimes plain = frameTimes(director, sceneWith(false, size), frames);
    const FrameTimes waves = frameTimes(director, sceneWith(true, size), frames);
    const char* smoke = benchmode::smokeRun() ? " smoke" : "";
    std::printf("bench_grids%s: %.3f ms a frame with a 32x24 Waves3D, %.3f ms plain (ratio %.2f, target below 2) "
                "over %d frames; median frames %.3f ms and %.3f ms (ratio %.2f)\n",
                smoke, waves.mean, plain.mean, plain.mean > 0 ? waves.mean / plain.mean : 0.0, frames, waves.median,
                plain.median, plain.median > 0 ? waves.median / plain.median : 0.0);
    Director::destroyInstance();
    PoolManager::getInstance()->getCurrentPool()->clear();
    TargetVerdict verdict;
    verdict.below(waves.mean / plain.mean, 2);
    verdict.print();
    return 0;
}
