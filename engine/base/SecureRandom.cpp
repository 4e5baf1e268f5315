/*
 * Fills a buffer from OpenSSL's generator, or byte by byte from std::random_device when that call
 * reports failure.
 */
#include "base/SecureRandom.h"

#include <openssl/rand.h>
#include <random>

namespace cocos2d {

void fillSecureRandom(std::uint8_t* bytes, std::size_t length) {
    if (RAND_bytes(bytes, static_cast<int>(length)) == 1) return;
    std::random_device device;
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(device());
}

} // namespace cocos2d
