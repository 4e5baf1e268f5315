// The time of one frame that animates and draws 100 skeletons of 30 slots
// (one atlas page), beside the time of one frame that draws sprites of that
// page placed as the skeletons' regions are (the same number of quads), on
// the headless context at 960 x 640. Prints both, their ratio (target:
// skeletons within 2.5 times the sprites) and the renderer's draw calls of
// each (target: one per page and blend run, as far as the renderer's
// buffers allow).
//
//   bench_spine         the measurement (read figures from a Release build)
//   BENCH_SMOKE=1       a few frames of 2 skeletons
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "resources/PngWriter.h"
#include "spine/SkeletonAnimation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kSlots = 30;
constexpr int kCell = 16;
constexpr int kPage = 128;

double frameTime(Director* director, int frames) {
    for (int warm = 0; warm < 3; ++warm) director->drawScene();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        director->drawScene();
        glFinish();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

// A page of coloured cells, an atlas naming one region per cell, and a
// skeleton of a chain of bones each showing one region, with a looping wave.
std::string writeFixture() {
    char folderTemplate[] = "/tmp/bench_spine_XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    std::vector<uint8_t> pixels(kPage * kPage * 4);
    for (int y = 0; y < kPage; ++y) {
        for (int x = 0; x < kPage; ++x) {
            uint8_t* pixel = &pixels[(y * kPage + x) * 4];
            pixel[0] = static_cast<uint8_t>(x * 2);
            pixel[1] = static_cast<uint8_t>(y * 2);
            pixel[2] = 128;
            pixel[3] = 255;
        }
    }
    writePng(folder + "/page.png", PngPixels{pixels.data(), kPage, kPage, true, false});
    std::ofstream atlas(folder + "/bench.atlas");
    atlas << "\npage.png\nsize: " << kPage << "," << kPage
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    std::string bones = R"({"name":"root"})";
    std::string slots;
    std::string skin;
    std::string timelines;
    for (int i = 0; i < kSlots; ++i) {
        const int perRow = kPage / kCell;
        atlas << "r" << i << "\n  rotate: false\n  xy: " << (i % perRow) * kCell << ", " << (i / perRow) * kCell
              << "\n  size: " << kCell << ", " << kCell << "\n  orig: " << kCell << ", " << kCell
              << "\n  offset: 0, 0\n  index: -1\n";
        const std::string name = "b" + std::to_string(i);
        const std::string parent = i % 6 == 0 ? "root" : "b" + std::to_string(i - 1);
        const int x = i % 6 == 0 ? (i / 6) * 14 - 28 : 8;
        bones += R"(,{"name":")" + name + R"(","parent":")" + parent + R"(","x":)" + std::to_string(x) + "}";
        slots += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":")" + name +
                 R"(","attachment":"r)" + std::to_string(i) + R"("})";
        skin += std::string(i ? "," : "") + R"("s)" + std::to_string(i) + R"(":{"r)" + std::to_string(i) +
                R"(":{"width":16,"height":16}})";
        timelines += std::string(i ? "," : "") + R"(")" + name + R"(":{"rotate":[{"time":0,"angle":0},)" +
                     R"({"time":0.5,"angle":20,"curve":[0.25,0,0.75,1]},{"time":1,"angle":0}]})";
    }
    std::ofstream(folder + "/bench.json") << R"({"bones":[)" << bones << R"(],"slots":[)" << slots
                                          << R"(],"skins":{"default":{)" << skin
                                          << R"(}},"animations":{"wave":{"bones":{)" << timelines << "}}}}";
    return folder;
}

Vec2 placeOf(int index, int count) {
    const int columns = 10;
    const int rows = (count + columns - 1) / columns;
    return Vec2(60.0f + (index % columns) * 90.0f, 60.0f + (index / columns) * (520.0f / rows));
}

Scene* skeletonScene(const std::string& folder, int count) {
    Scene* scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        auto* skeleton = spine::SkeletonAnimation::createWithFile(folder + "/bench.json", folder + "/bench.atlas");
        skeleton->setAnimation(0, "wave", true);
        skeleton->setPosition(placeOf(i, count));
        scene->addChild(skeleton);
    }
    return scene;
}

// One sprite per visible region of each skeleton, where that region shows at
// the setup pose.
Scene* spriteScene(const std::string& folder, int count) {
    Scene* scene = Scene::create();
    auto* model = spine::SkeletonAnimation::createWithFile(folder + "/bench.json", folder + "/bench.atlas");
    model->updateWorldTransform();
    Texture2D* texture = model->getSkeleton()->data->atlas->getPages()[0]->texture.get();
    for (int i = 0; i < count; ++i) {
        for (const auto& slot : model->getSkeleton()->drawOrder) {
            const spine::AtlasRegion& region = *static_cast<spine::RegionAttachment*>(slot->attachment)->region;
            Sprite* sprite =
                Sprite::createWithTexture(texture, Rect(region.x, region.y, region.width, region.height));
            sprite->setPosition(placeOf(i, count) + Vec2(slot->bone->worldX, slot->bone->worldY));
            sprite->setRotation(-slot->bone->worldRotation);
            scene->addChild(sprite);
        }
    }
    return scene;
}

} // namespace

int main() {
    const int skeletons = benchmode::count(100, 2);
    const int frames = benchmode::count(60, 3);
    setenv("ENGINE_HEADLESS", "1", 1);
    Director* director = Director::getInstance();
    auto* view = GLViewImpl::createWithRect("bench_spine", Rect(0, 0, 960, 640));
    director->setOpenGLView(view);
    if (!view->hasGLContext()) {
        std::printf("bench_spine: no GL context\n");
        return 1;
    }
    const std::string folder = writeFixture();

    director->runWithScene(spriteScene(folder, skeletons));
    const double spriteMs = frameTime(director, frames);
    const unsigned int spriteCalls = director->getRenderer()->getDrawnBatches();

    director->replaceScene(skeletonScene(folder, skeletons));
    const double skeletonMs = frameTime(director, frames);
    const unsigned int skeletonCalls = director->getRenderer()->getDrawnBatches();

    const double ratio = spriteMs > 0 ? skeletonMs / spriteMs : 0.0;
    if (benchmode::smokeRun()) {
        std::printf("bench_spine smoke: %d skeletons, %.2f ms, %u draw calls; sprites %.2f ms, %u draw calls; "
                    "ratio %.2f\n",
                    skeletons, skeletonMs, skeletonCalls, spriteMs, spriteCalls, ratio);
    } else {
        std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("frame of %d skeletons of %d slots, animating: %.2f ms, %u draw calls\n", skeletons, kSlots,
                    skeletonMs, skeletonCalls);
        std::printf("frame of %d sprites of the same page: %.2f ms, %u draw calls\n", skeletons * kSlots, spriteMs,
                    spriteCalls);
        std::printf("ratio: %.2f (target <= 2.50)\n", ratio);
    }
    Director::destroyInstance();
    std::filesystem::remove_all(folder);
    // One page and one blend: one draw call.
    TargetVerdict verdict;
    verdict.atMost(skeletonMs / spriteMs, 2.5);
    verdict.atMost(skeletonCalls, 1);
    verdict.print();
    return 0;
}
