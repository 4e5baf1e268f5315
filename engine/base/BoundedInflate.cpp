#include "base/BoundedInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace cocos2d {
namespace {

// windowBits 15 + 32 lets zlib detect a zlib or a gzip header by itself.
constexpr int kAutoDetectWindow = 15 + 32;
constexpr std::size_t kChunk = 64 * 1024;

class InflateStream {
public:
    InflateStream() { ok_ = inflateInit2(&stream_, kAutoDetectWindow) == Z_OK; }
    ~InflateStream() {
        if (ok_) inflateEnd(&stream_);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool ok() const { return ok_; }
    z_stream& get() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

std::optional<std::vector<std::uint8_t>> boundedInflate(const std::uint8_t* data, std::size_t length,
                                                        InflateLimit limit, InflateFailure* failure) {
    const auto refuse = [failure](InflateFailure why) {
        if (failure) *failure = why;
        return std::nullopt;
    };
    if (data == nullptr || length == 0 || length > UINT_MAX) {
        return refuse(InflateFailure::Corrupt);
    }
    InflateStream inflater;
    if (!inflater.ok()) {
        return refuse(InflateFailure::Corrupt);
    }
    z_stream& stream = inflater.get();
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);

    std::vector<std::uint8_t> out;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // One byte of room past the limit shows whether the stream wants more.
        const std::size_t room = std::min(kChunk, limit.bytes + 1 - out.size());
        const std::size_t before = out.size();
        out.resize(before + room);
        stream.next_out = out.data() + before;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + (room - stream.avail_out));
        if (out.size() > limit.bytes) {
            return refuse(InflateFailure::TooLong);
        }
        if (status != Z_OK && status != Z_STREAM_END) {
            return refuse(InflateFailure::Corrupt); // corrupt data, or input ended mid-stream (Z_BUF_ERROR)
        }
    }
    if (limit.exact && out.size() != limit.bytes) {
        return refuse(InflateFailure::TooShort);
    }
    return out;
}

} // namespace cocos2d
