// The reader of an answer's strong validator over any header block, one
// line per "\n". What it reads stands in the block, can go out as a header
// value (no control character), and is a strong entity tag or a date; a
// block read with its lines repeated reads the same.
#include "FuzzCheck.h"
#include "network/HttpValidator.h"

#include <string>

using cocos2d::network::strongValidator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string block(reinterpret_cast<const char*>(data), size);
    const std::string validator = strongValidator(block.data(), block.size());
    const std::string twice = block + "\n" + block;
    FUZZ_CHECK(strongValidator(twice.data(), twice.size()) == validator);
    if (validator.empty()) return 0;
    FUZZ_CHECK(block.find(validator) != std::string::npos);
    for (const char c : validator) FUZZ_CHECK(c != 0x7f && (c < 0 || c >= 0x20));
    const bool tag = validator.size() >= 2 && validator.front() == '"' && validator.back() == '"' &&
                     validator.find('"', 1) == validator.size() - 1;
    FUZZ_CHECK(tag || validator.find('"') == std::string::npos);
    return 0;
}
