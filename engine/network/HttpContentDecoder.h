#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <zlib.h>

namespace cocos2d {
namespace network {

// Decodes one response body by its Content-Encoding as its bytes arrive:
// gzip (also named x-gzip), deflate (a zlib stream, or a bare deflate stream
// as some servers send), or none ("identity" or no header). The body is
// whole only when a compressed stream that began has reached its end; bytes
// after that end are ignored.
class HttpContentDecoder {
public:
    // Takes a piece of the decoded body; false stops the decoding.
    using Sink = std::function<bool(const char* data, size_t size)>;

    explicit HttpContentDecoder(const std::string& contentEncoding);
    ~HttpContentDecoder();
    HttpContentDecoder(const HttpContentDecoder&) = delete;
    HttpContentDecoder& operator=(const HttpContentDecoder&) = delete;

    // False for an encoding other than these (or a chain of several).
    bool supported() const { return coding_ != Coding::Unsupported; }
    // Hands the decoded bytes to the sink in pieces of at most 64 KiB; false
    // when the data is corrupt or the sink refused a piece.
    bool decode(const char* data, size_t size, const Sink& sink);
    // Whether the body is whole as far as its encoding tells.
    bool complete() const;
    // Whether the data was corrupt (rather than refused by the sink).
    bool corrupt() const { return corrupt_; }

private:
    enum class Coding { Identity, Gzip, Deflate, Unsupported };

    // Whether the bytes kept so far tell how to start the inflater: a
    // deflate body's first two bytes tell a zlib from a bare deflate stream.
    bool readyToStart() const;
    bool startInflater();
    bool inflateInto(const char* data, size_t size, const Sink& sink);

    Coding coding_;
    z_stream stream_{};
    bool started_ = false;
    bool ended_ = false;
    bool corrupt_ = false;
    size_t received_ = 0;
    // The first bytes, kept until the inflater starts.
    std::string pending_;
    std::vector<unsigned char> out_;
};

} // namespace network
} // namespace cocos2d
