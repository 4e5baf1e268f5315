#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {
namespace network {

// The body length one response's header block announces, read from its
// Content-Length lines as RFC 9110 8.6 reads them: digits only; a line may
// list the same value several times ("10, 10") and several lines may repeat
// it. Anything else cannot frame a body: text that is no number, values that
// differ, or a number past what 63 bits hold, which no body can reach (read
// as a number it would wrap or be dropped, and the body read to the close).
class HttpContentLength {
public:
    // Reads one header line ("Name: value", with or without its line end);
    // lines of other names are passed over.
    void takeHeaderLine(const char* data, size_t size);
    void takeHeaderLine(const std::string& line) { takeHeaderLine(line.data(), line.size()); }
    // Reads each line of a header block, the lines ending at "\n".
    void takeHeaderBlock(const char* data, size_t size);
    // Forgets what was read, for the next header block.
    void clear();

    // Whether a Content-Length line came that cannot frame a body.
    bool malformed() const { return malformed_; }
    // The length announced: -1 without a Content-Length line, or when one
    // was malformed.
    int64_t length() const { return malformed_ ? -1 : length_; }

private:
    void takeValue(const char* begin, const char* end);

    int64_t length_ = -1;
    bool malformed_ = false;
};

} // namespace network
} // namespace cocos2d
