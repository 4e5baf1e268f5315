// The readers of a 416 answer's and a 206 answer's Content-Range over any
// header block, one line per "\n". A number read is one the block spells in
// digits (after "bytes */" for a length); a part read runs forward and ends
// before the file's length when that is known; a block read with its lines
// repeated reads the same, and no block reads as both.
#include "FuzzCheck.h"
#include "network/HttpContentRange.h"

#include <string>

using cocos2d::network::ContentRange;
using cocos2d::network::partialRange;
using cocos2d::network::unsatisfiedRangeLength;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string block(reinterpret_cast<const char*>(data), size);
    const int64_t once = unsatisfiedRangeLength(block.data(), block.size());
    const std::string twice = block + "\n" + block;
    FUZZ_CHECK(once >= -1);
    FUZZ_CHECK(unsatisfiedRangeLength(twice.data(), twice.size()) == once);
    if (once >= 0) FUZZ_CHECK(block.find("*/") != std::string::npos);
    if (once >= 0) FUZZ_CHECK(block.find(std::to_string(once)) != std::string::npos);
    const ContentRange part = partialRange(block.data(), block.size());
    const ContentRange again = partialRange(twice.data(), twice.size());
    FUZZ_CHECK(part.first >= -1);
    FUZZ_CHECK(again.first == part.first && again.last == part.last && again.complete == part.complete);
    FUZZ_CHECK(part.first < 0 || once < 0);
    if (part.first >= 0) {
        FUZZ_CHECK(block.find(std::to_string(part.first) + "-" + std::to_string(part.last) + "/") != std::string::npos);
        FUZZ_CHECK(part.last >= part.first && (part.complete < 0 || part.complete > part.last));
        if (part.complete >= 0) FUZZ_CHECK(block.find("/" + std::to_string(part.complete)) != std::string::npos);
    }
    return 0;
}
