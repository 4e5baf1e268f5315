// Feeds arbitrary bytes to the atlas reader as atlas text; every region it
// accepts must lie on one of its pages.
#include "spine/Atlas.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto atlas = spine::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, &error);
    if (!atlas) return 0;
    for (const spine::AtlasRegion& region : atlas->getRegions()) {
        bool onPage = false;
        for (const auto& page : atlas->getPages()) onPage = onPage || page.get() == region.page;
        if (!onPage) std::abort();
    }
    return 0;
}
