// Feeds arbitrary bytes to the TMX map reader as map text; whatever it
// reads must hold exactly the tiles its layers' sizes call for.
#include "2d/TMXMapInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cocos2d::TMXMapInfo info;
    if (!info.parseXMLString(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    for (cocos2d::TMXLayerInfo* layer : info.getLayers()) {
        const size_t tiles = static_cast<size_t>(layer->layerSize.width) * static_cast<size_t>(layer->layerSize.height);
        if (layer->tiles.size() != tiles) std::abort();
    }
    return 0;
}
