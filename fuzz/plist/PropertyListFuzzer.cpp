// Feeds arbitrary bytes to the property-list reader; whatever it reads, the
// writer must take back and the reader read again.
#include "files/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace PropertyList = cocos2d::PropertyList;
    const char* bytes = reinterpret_cast<const char*>(data);
    const cocos2d::ValueMap map = PropertyList::readMap(bytes, size);
    const cocos2d::ValueVector vector = PropertyList::readVector(bytes, size);
    std::string text;
    if (!map.empty() && (!PropertyList::writeMap(map, &text) || PropertyList::readMap(text.data(), text.size()).empty())) {
        std::abort();
    }
    if (!vector.empty() &&
        (!PropertyList::writeVector(vector, &text) || PropertyList::readVector(text.data(), text.size()).empty())) {
        std::abort();
    }
    return 0;
}
