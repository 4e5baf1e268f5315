/*
 * Decodes a response body piece by piece as it arrives. The constructor picks the coding from the
 * header value; decode then passes identity data straight on, or runs it through one zlib stream
 * that lives across calls and hands the output to the sink. Input is held back until there is
 * enough to tell which format it has. Once the body has ended, complete tells whether the
 * compressed stream ended too.
 */
#include "network/HttpContentDecoder.h"

#include <cctype>

namespace cocos2d {
namespace network {

namespace {

constexpr size_t decodedPieceBytes = 64 * 1024;

// The codings of a Content-Encoding value in order, lower-cased, without
// "identity".
std::vector<std::string> contentCodingsOf(const std::string& value) {
    std::vector<std::string> codings;
    std::string current;
    // The added comma closes the last coding too: "GZIP, identity" gives just "gzip".
    for (char c : value + ",") {
        if (c == ',') {
            if (!current.empty() && current != "identity") codings.push_back(current);
            current.clear();
        } else if (c != ' ' && c != '\t') {
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return codings;
}

// The two bytes a zlib stream starts with: method deflate, a window of at
// most 32 KiB, and a check that makes them a multiple of 31.
bool startsZlibStream(unsigned char first, unsigned char second) {
    // For example 0x78 0x9c: low nibble 8 is deflate, high nibble 7 a 32 KiB window, and 0x789c is
    // 30876, or 31 * 996.
    return (first & 0x0f) == Z_DEFLATED && (first >> 4) <= 7 && ((first << 8) | second) % 31 == 0;
}

} // namespace

// Anything not matched below, such as two codings in a row, stays Unsupported.
HttpContentDecoder::HttpContentDecoder(const std::string& contentEncoding) : coding_(Coding::Unsupported) {
    const std::vector<std::string> codings = contentCodingsOf(contentEncoding);
    if (codings.empty()) {
        coding_ = Coding::Identity;
    } else if (codings.size() == 1 && (codings[0] == "gzip" || codings[0] == "x-gzip")) {
        coding_ = Coding::Gzip;
    } else if (codings.size() == 1 && codings[0] == "deflate") {
        coding_ = Coding::Deflate;
    }
}

HttpContentDecoder::~HttpContentDecoder() {
    // Only a stream that inflateInit2 set up may be ended.
    if (started_) inflateEnd(&stream_);
}

bool HttpContentDecoder::decode(const char* data, size_t size, const Sink& sink) {
    if (coding_ == Coding::Identity) return size == 0 || sink(data, size);
    if (!supported() || corrupt_) return false;
    received_ += size;
    if (started_) return inflateInto(data, size, sink);
    pending_.append(data, size);
    if (!readyToStart()) return true;
    if (!startInflater()) return false;
    // zlib reads straight from this buffer, so it has to outlive the inflateInto call.
    const std::string first = std::move(pending_);
    pending_.clear();
    return inflateInto(first.data(), first.size(), sink);
}

bool HttpContentDecoder::complete() const {
    // A body without a byte counts as complete; otherwise zlib must have seen the stream's end,
    // which exposes a body cut short.
    return coding_ == Coding::Identity || received_ == 0 || ended_;
}

bool HttpContentDecoder::readyToStart() const {
    // Gzip is settled by its name, but deflate needs two bytes to look at, which may come in
    // separate pieces.
    return coding_ == Coding::Gzip || pending_.size() >= 2;
}

bool HttpContentDecoder::startInflater() {
    // Adding 16 makes zlib expect a gzip header and trailer.
    int windowBits = 16 + MAX_WBITS;
    if (coding_ == Coding::Deflate) {
        const bool zlib = startsZlibStream(static_cast<unsigned char>(pending_[0]), static_cast<unsigned char>(pending_[1]));
        // "deflate" is sent both with the zlib wrapper and as raw data; negative window bits
        // select raw.
        windowBits = zlib ? MAX_WBITS : -MAX_WBITS;
    }
    started_ = inflateInit2(&stream_, windowBits) == Z_OK;
    corrupt_ = !started_;
    out_.resize(decodedPieceBytes);
    return started_;
}

// Inflates until the input is used up or the stream ends.
bool HttpContentDecoder::inflateInto(const char* data, size_t size, const Sink& sink) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream_.avail_in = static_cast<uInt>(size);
    while (!ended_) {
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible, so it isn't corruption.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            corrupt_ = true;
            return false;
        }
        ended_ = status == Z_STREAM_END;
        const size_t produced = out_.size() - stream_.avail_out;
        if (produced > 0 && !sink(reinterpret_cast<const char*>(out_.data()), produced)) return false;
        // A full output buffer may leave more inside zlib even with the input used up, so only
        // spare room ends the loop here. If nothing was left after all, the next round gets
        // Z_BUF_ERROR and stops below.
        if (stream_.avail_in == 0 && stream_.avail_out > 0) break;
        if (status == Z_BUF_ERROR) break;
    }
    return true;
}

} // namespace network
} // namespace cocos2d
