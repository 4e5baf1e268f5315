#include "base/BoundedInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace cocos2d {
namespace {

// windowBits 15 + 32 lets zlib detect a zlib or a gzip header by itself.
constexpr int kAutoDetectWindow = 15 + 32;
constexpr std::size_t kChunk = 64 * 1024;

// A zlib stream reading `data`; not ok when there is nothing to read, more
// than zlib takes at once, or zlib refuses to start.
class InflateStream {
public:
    InflateStream(const std::uint8_t* data, std::size_t length) {
        if (data == nullptr || length == 0 || length > UINT_MAX) return;
        ok_ = inflateInit2(&stream_, kAutoDetectWindow) == Z_OK;
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(length);
    }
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
    InflateStream inflater(data, length);
    if (!inflater.ok()) {
        return refuse(InflateFailure::Corrupt);
    }
    z_stream& stream = inflater.get();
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

bool inflateExactly(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t size,
                    InflateFailure* failure) {
    const auto refuse = [failure](InflateFailure why) {
        if (failure) *failure = why;
        return false;
    };
    InflateStream inflater(data, length);
    if (!inflater.ok() || (out == nullptr && size > 0)) {
        return refuse(InflateFailure::Corrupt);
    }
    z_stream& stream = inflater.get();
    std::size_t written = 0;
    // Once `out` is full, a byte of scratch room shows whether the stream
    // wants more.
    std::uint8_t spare = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const bool full = written == size;
        const std::size_t room = full ? 1 : std::min<std::size_t>(size - written, UINT_MAX);
        stream.next_out = full ? &spare : out + written;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = room - stream.avail_out;
        if (full && produced > 0) {
            return refuse(InflateFailure::TooLong);
        }
        written += produced;
        if (status != Z_OK && status != Z_STREAM_END) {
            return refuse(InflateFailure::Corrupt); // corrupt data, or input ended mid-stream (Z_BUF_ERROR)
        }
    }
    return written == size || refuse(InflateFailure::TooShort);
}

} // namespace cocos2d
