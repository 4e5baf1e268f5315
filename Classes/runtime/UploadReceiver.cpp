/*
 * Turns one connection's byte stream into parts, one for each successful receive() call. A pass
 * finds the magic, decodes the header, checks sizes and path, then reads the content and inflates
 * it if compressed. Unwanted content is still read to its end, so that the next search begins at a
 * frame; only a body above the size cap is left unread, and that failure closes the connection.
 * The path of a failed part stays in failedPath_ between calls.
 */
#include "UploadReceiver.h"

#include "UploadFrame.h"
#include "UploadTarget.h"
#include "base/BoundedInflate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <zlib.h>

namespace runtime {

namespace {

// Content is read in pieces of at most this size.
constexpr size_t receiveChunkBytes = size_t{1} << 20;

int32_t zlibCodeOf(cocos2d::InflateFailure failure) {
    return failure == cocos2d::InflateFailure::TooLong ? Z_BUF_ERROR : Z_DATA_ERROR;
}

} // namespace

bool UploadReceiver::receive(ReceivedPart& part) {
    for (;;) {
        // Starts empty on every pass: readContent counts the bytes already in the buffer, so
        // leftovers of the caller's previous part would shorten the read.
        part = ReceivedPart();
        if (!findFrameStart() || !readHeader(part.header)) return false;
        const FileSendProtos& header = part.header;
        if (header.body_size() > maxUploadPartBytes) {
            // The body stays unread, so the stream no longer stands at a frame's start and the
            // connection has to close.
            fail(part, OUTCOME_RECEIVE_FAILED, EFBIG, true);
            return true;
        }
        if (header.part_index() == 1) {
            failedPath_.clear();
        } else if (header.path() == failedPath_) {
            if (!skipContent(header.body_size())) return false;
            continue;
        }
        // An empty body is not a valid zlib stream, so an empty file passes through without
        // inflating.
        const bool compressed = header.compression() == COMPRESSION_ZLIB && header.body_size() > 0;
        if (!isConfinedRelativePath(header.path()) || (compressed && header.raw_size() > maxUploadPartBytes)) {
            if (!skipContent(header.body_size())) return false;
            if (compressed && isConfinedRelativePath(header.path())) {
                fail(part, OUTCOME_INFLATE_FAILED, Z_MEM_ERROR, false);
            } else {
                // failedPath_ is left alone here: the writer answers the refusal and drops the
                // path's later parts itself.
                part.pathRefused = true;
            }
            return true;
        }
        if (!readContent(header.body_size(), part.content)) return false;
        if (compressed) inflateContent(part);
        return true;
    }
}

bool UploadReceiver::findFrameStart() {
    char magic[uploadMagicSize];
    do {
        if (!source_.readExactly(magic, sizeof(magic))) return false;
    } while (std::memcmp(magic, uploadFrameMagic, uploadMagicSize) != 0);
    return true;
}

bool UploadReceiver::readHeader(FileSendProtos& header) {
    unsigned char headBytes[4];
    if (!source_.readExactly(headBytes, sizeof(headBytes))) return false;
    const UploadHead head = decodeUploadHead(headBytes);
    std::string bytes(head.length, '\0');
    if (!source_.readExactly(bytes.data(), bytes.size())) return false;
    // What decodes before an error stays; the rest keeps its defaults.
    header.ParsePartialFromString(bytes);
    return true;
}

bool UploadReceiver::readContent(uint64_t size, std::vector<uint8_t>& content) {
    // The buffer grows with what arrives, never ahead of it to a size the
    // peer only announced.
    while (content.size() < size) {
        // A body of 2.5 MiB arrives as pieces of 1, 1 and 0.5 MiB.
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(receiveChunkBytes, size - content.size()));
        const size_t before = content.size();
        content.resize(before + piece);
        if (!source_.readExactly(content.data() + before, piece)) return false;
    }
    return true;
}

bool UploadReceiver::skipContent(uint64_t size) {
    // One buffer of at most 1 MiB is overwritten by each piece, so skipping a large body costs
    // little memory.
    std::vector<uint8_t> sink(static_cast<size_t>(std::min<uint64_t>(receiveChunkBytes, size)));
    while (size > 0) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(sink.size(), size));
        if (!source_.readExactly(sink.data(), piece)) return false;
        size -= piece;
    }
    return true;
}

void UploadReceiver::inflateContent(ReceivedPart& part) {
    cocos2d::InflateFailure failure = cocos2d::InflateFailure::Corrupt;
    auto inflated =
        cocos2d::boundedInflate(part.content.data(), part.content.size(),
                                cocos2d::InflateLimit{static_cast<size_t>(part.header.raw_size()), false}, &failure);
    part.content.clear();
    part.content.shrink_to_fit();
    if (inflated) {
        part.content = std::move(*inflated);
    } else {
        fail(part, OUTCOME_INFLATE_FAILED, zlibCodeOf(failure), false);
    }
}

void UploadReceiver::fail(ReceivedPart& part, Outcome outcome, int32_t errorCode, bool closeConnection) {
    part.failure = ReceiveFailure{outcome, errorCode, closeConnection};
    part.content.clear();
    // Later parts of this path would continue a file that lacks this one, so receive() drops them.
    failedPath_ = part.header.path();
}

} // namespace runtime
