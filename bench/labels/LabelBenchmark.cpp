// Labels whose text changes every frame against labels that stay the same.
//
//   bench_labels    500 labels of eight digits drawn in a running scene,
//                   first unchanged (the reference), then with new digits
//                   every frame; prints both frame times, their ratio
//                   (target: changing within 3 times unchanged) and the
//                   glyphs rasterised (target: each digit once per face,
//                   size and outline); then the frame with a label of
//                   1 MiB that never changes added (target: within twice
//                   the unchanged frame).
//                   (BENCH_SMOKE=1: 20 labels, 3 frames, a text of 64 KiB)
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/Label.h"
#include "2d/Scene.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "fonts/FontAtlas.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

std::string digitsFor(unsigned int label, unsigned int frame) {
    char text[16];
    std::snprintf(text, sizeof text, "%08u", (label * 7919u + frame * 104729u) % 100000000u);
    return text;
}

// Milliseconds per frame over `frames` frames; `change` runs before each.
template <class Change>
double frameTime(Director* director, int frames, Change change) {
    director->drawScene();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        change(static_cast<unsigned int>(frame) + 1);
        director->drawScene();
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

} // namespace

int main() {
    const int count = benchmode::count(500, 20);
    const int frames = benchmode::count(60, 3);
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_labels", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_labels: no GL context\n");
        return 1;
    }
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    std::vector<Label*> labels;
    for (int i = 0; i < count; ++i) {
        Label* label = Label::createWithSystemFont(digitsFor(static_cast<unsigned int>(i), 0), "DejaVu Sans", 18);
        label->setPosition(Vec2(static_cast<float>(40 + (i % 10) * 90), static_cast<float>(20 + (i / 10) * 12 % 600)));
        scene->addChild(label);
        labels.push_back(label);
    }
    director->drawScene();
    const uint64_t before = FontAtlas::glyphsRasterised();
    const double unchanged = frameTime(director, frames, [](unsigned int) {});
    const double changing = frameTime(director, frames, [&](unsigned int frame) {
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setString(digitsFor(static_cast<unsigned int>(i), frame));
    });
    const uint64_t rasterised = FontAtlas::glyphsRasterised() - before;
    const double ratio = unchanged > 0 ? changing / unchanged : 0.0;
    const int largeSize = benchmode::count(1 << 20, 1 << 16);
    std::string large;
    while (large.size() < static_cast<size_t>(largeSize)) large += digitsFor(static_cast<unsigned int>(large.size()), 0);
    large.resize(static_cast<size_t>(largeSize));
    scene->addChild(Label::createWithSystemFont(large, "DejaVu Sans", 12));
    const double withLarge = frameTime(director, frames, [](unsigned int) {});
    if (benchmode::smokeRun()) {
        std::printf("bench_labels smoke: changing %.2f ms, unchanged %.2f ms, %llu glyphs rasterised, "
                    "with a large text %.2f ms\n",
                    changing, unchanged, static_cast<unsigned long long>(rasterised), withLarge);
    } else {
        std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("frame with %d unchanged labels: %.2f ms (reference)\n", count, unchanged);
        std::printf("frame with %d labels changing eight digits: %.2f ms\n", count, changing);
        std::printf("ratio: %.2f (target <= 3)\n", ratio);
        std::printf("glyphs rasterised after the first frame: %llu (target 0: each digit once per face, size and "
                    "outline)\n",
                    static_cast<unsigned long long>(rasterised));
        std::printf("frame with a label of 1 MiB that never changes added: %.2f ms (target <= 2 times the reference)\n",
                    withLarge);
    }
    Director::destroyInstance();
    TargetVerdict verdict;
    verdict.atMost(changing / unchanged, 3);
    verdict.atMost(static_cast<double>(rasterised), 0);
    verdict.atMost(withLarge / unchanged, 2);
    verdict.print();
    return 0;
}
