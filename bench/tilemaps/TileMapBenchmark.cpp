// How long the engine takes to read a 256 x 256 TMX map of four base64 +
// zlib layers and build its map node (TMXTiledMap::createWithXML), beside the
// bare work of the same text: tinyxml2 parsing it, base64 decoding and zlib
// inflating each layer's data. Prints both times and their ratio (target:
// at most 3).
//
//   bench_tilemaps            the full run: the quickest of 20 rounds of each
//   BENCH_SMOKE=1             a 16 x 16 map, 2 rounds
#include "BenchMode.h"
#include "TargetVerdict.h"

#include "2d/TMXTiledMap.h"
#include "AllocatorTuning.h"
#include "app/Director.h"
#include "app/GLViewImpl.h"
#include "base/AutoreleasePool.h"
#include "base/Base64.h"
#include "resources/PngWriter.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int layerCount = 4;

std::string layerData(int side, int seed) {
    std::vector<uint8_t> raw(size_t(side) * side * 4);
    for (size_t i = 0; i < raw.size() / 4; ++i) raw[i * 4] = uint8_t(1 + (i * 7 + seed) % 4);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    return base64::encode(packed.data(), packedSize);
}

std::string mapText(int side) {
    std::string text = "<map orientation=\"orthogonal\" width=\"" + std::to_string(side) + "\" height=\"" +
                       std::to_string(side) + "\" tilewidth=\"8\" tileheight=\"8\">"
                       "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\">"
                       "<image source=\"tiles.png\" width=\"16\" height=\"16\"/></tileset>";
    for (int layer = 0; layer < layerCount; ++layer) {
        text += "<layer name=\"l" + std::to_string(layer) + "\" width=\"" + std::to_string(side) + "\" height=\"" +
                std::to_string(side) + "\"><data encoding=\"base64\" compression=\"zlib\">" + layerData(side, layer) +
                "</data></layer>";
    }
    return text + "</map>";
}

// The bare work: parse, then decode and inflate every layer.
size_t parseAndInflate(const std::string& text, int side) {
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    size_t total = 0;
    for (auto* layer = document.RootElement()->FirstChildElement("layer"); layer;
         layer = layer->NextSiblingElement("layer")) {
        const auto packed = base64::decode(layer->FirstChildElement("data")->GetText());
        std::vector<uint8_t> raw(size_t(side) * side * 4);
        uLongf rawSize = static_cast<uLongf>(raw.size());
        uncompress(raw.data(), &rawSize, packed->data(), static_cast<uLong>(packed->size()));
        total += rawSize;
    }
    return total;
}

template <class Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    // As the client runs: freed memory is kept for the next load.
    platform::keepFreedMemoryForReuse();
    const int side = benchmode::count(256, 16);
    const int rounds = benchmode::count(20, 2);
    auto* view = GLViewImpl::createWithRect("bench_tilemaps", Rect(0, 0, 64, 64));
    Director::getInstance()->setOpenGLView(view);
    const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/";
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    PngPixels picture;
    picture.data = pixels.data();
    picture.width = picture.height = 16;
    writePng(folder + "tiles.png", picture);

    const std::string text = mapText(side);
    // Rounds of one each, in turn; the quickest of each counts (the machine's
    // other load only ever slows a round down).
    size_t inflated = 0;
    bool built = true;
    double reference = 1e9, engine = 1e9;
    for (int round = 0; round < rounds; ++round) {
        reference = std::min(reference, secondsOf([&] { inflated += parseAndInflate(text, side); }));
        engine = std::min(engine, secondsOf([&] {
            TMXTiledMap* map = TMXTiledMap::createWithXML(text, folder);
            built = built && map && map->getChildrenCount() == layerCount;
            PoolManager::getInstance()->getCurrentPool()->clear();
        }));
    }
    if (!built || inflated == 0) {
        std::printf("bench_tilemaps: the map was not built\n");
        return 1;
    }
    std::printf("map %dx%d, %d base64+zlib layers, quickest of %d rounds\n", side, side, layerCount, rounds);
    std::printf("tinyxml2 + base64 + zlib: %.3f ms\n", reference * 1000);
    std::printf("TMXTiledMap::createWithXML: %.3f ms\n", engine * 1000);
    std::printf("ratio %.2f (target <= 3)\n", engine / reference);
    TargetVerdict verdict;
    verdict.atMost(engine / reference, 3);
    verdict.print();
    return 0;
}
