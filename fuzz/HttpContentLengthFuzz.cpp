// The Content-Length reader over any header block, one line per "\n". A
// length read is one the block spells in digits; a block read twice (each
// value repeated) reads the same; a malformed one announces no length.
#include "FuzzCheck.h"
#include "network/HttpContentLength.h"

#include <string>

using cocos2d::network::HttpContentLength;

namespace {

HttpContentLength lengthOf(const std::string& block, int times) {
    HttpContentLength length;
    for (int time = 0; time < times; ++time) length.takeHeaderBlock(block.data(), block.size());
    return length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string block(reinterpret_cast<const char*>(data), size);
    const HttpContentLength once = lengthOf(block, 1);
    const HttpContentLength twice = lengthOf(block, 2);
    FUZZ_CHECK(once.length() >= -1);
    FUZZ_CHECK(!once.malformed() || once.length() == -1);
    FUZZ_CHECK(once.malformed() == twice.malformed() && once.length() == twice.length());
    if (once.length() >= 0) FUZZ_CHECK(block.find(std::to_string(once.length())) != std::string::npos);
    return 0;
}
