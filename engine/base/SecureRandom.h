#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// Fills the bytes from the system's cryptographic source, for values a
// peer must not foresee (keys, masks).
void fillSecureRandom(std::uint8_t* bytes, std::size_t length);

} // namespace cocos2d
