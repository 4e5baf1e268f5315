// The readers of a 416 answer's and a 206 answer's Content-Range over any
// header block, one line per "\n". A number read is one the block spells in
// digits (after "bytes */" for a length); a block read with its lines
// repeated reads the same, and no block reads as both.
#include "FuzzCheck.h"
#include "network/HttpContentRange.h"

#include <string>

using cocos2d::network::partialRangeStart;
using cocos2d::network::unsatisfiedRangeLength;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string block(reinterpret_cast<const char*>(data), size);
    const int64_t once = unsatisfiedRangeLength(block.data(), block.size());
    const std::string twice = block + "\n" + block;
    FUZZ_CHECK(once >= -1);
    FUZZ_CHECK(unsatisfiedRangeLength(twice.data(), twice.size()) == once);
    if (once >= 0) FUZZ_CHECK(block.find("*/") != std::string::npos);
    if (once >= 0) FUZZ_CHECK(block.find(std::to_string(once)) != std::string::npos);
    const int64_t start = partialRangeStart(block.data(), block.size());
    FUZZ_CHECK(start >= -1);
    FUZZ_CHECK(partialRangeStart(twice.data(), twice.size()) == start);
    FUZZ_CHECK(start < 0 || once < 0);
    if (start >= 0) FUZZ_CHECK(block.find(std::to_string(start) + "-") != std::string::npos);
    return 0;
}
