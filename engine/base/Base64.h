#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cocos2d::base64 {

// Decodes standard base64 (RFC 4648 alphabet, '=' padding optional). Spaces,
// tabs and line breaks between characters are skipped, as files wrap them.
// Any other character, a stray '=' or a dangling single character is an error.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

// Encodes bytes as padded standard base64 on one line.
std::string encode(const std::uint8_t* bytes, std::size_t length);

} // namespace cocos2d::base64
