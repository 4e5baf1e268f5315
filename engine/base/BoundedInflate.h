#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cocos2d {

// Inflates zlib or gzip data (told apart by their headers) without ever
// producing more than `limit` bytes: a stream that would grow past the limit
// (an inflation bomb) is refused, as is a truncated or corrupt one.
// With `exact` set, the whole output must be exactly `limit` bytes long.
struct InflateLimit {
    std::size_t bytes = 0;
    bool exact = false;
};

// Why a stream was refused: it would grow past the limit, it ended short of
// an exact limit, or it is empty, truncated or corrupt.
enum class InflateFailure { TooLong, TooShort, Corrupt };

std::optional<std::vector<std::uint8_t>> boundedInflate(const std::uint8_t* data, std::size_t length,
                                                        InflateLimit limit, InflateFailure* failure = nullptr);

// Inflates zlib or gzip data straight into `out`, which the stream must fill
// exactly: one that holds more or fewer than `size` bytes is refused, as is a
// truncated or corrupt one. On refusal `out` holds whatever was inflated.
bool inflateExactly(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t size,
                    InflateFailure* failure = nullptr);

} // namespace cocos2d
