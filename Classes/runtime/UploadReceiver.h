#pragma once

#include "Protos.pb.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

// Where a receiver reads the bytes of one connection.
class UploadByteSource {
public:
    virtual ~UploadByteSource() = default;
    // Fills the buffer; false when the stream closed or failed first.
    virtual bool readExactly(void* buffer, size_t size) = 0;
};

// A failure of the receiving side, answered in its turn after the parts
// received before it.
struct ReceiveFailure {
    Outcome outcome = OUTCOME_OK;
    int32_t errorCode = 0;
    // The connection is not read any further: it closes once answered.
    bool closeConnection = false;
};

// One uploaded part as received: its header and its content (inflated),
// or the failure to answer in its place.
struct ReceivedPart {
    FileSendProtos header;
    std::vector<uint8_t> content;
    std::optional<ReceiveFailure> failure;
    // The path may not be written (see isConfinedRelativePath): the
    // content was read and dropped.
    bool pathRefused = false;
};

// Reads the upload frames of one connection: finds each frame's start in
// steps of 12 bytes, parses its header (fields decoded before a parse
// error stay), and reads and inflates its content within the size caps.
// After a part of a path fails here, the later parts of that path (index
// other than 1) are read and dropped, until a part with index 1 arrives.
class UploadReceiver {
public:
    explicit UploadReceiver(UploadByteSource& source) : source_(source) {}

    // The next part; false when the stream ends. After a part whose failure
    // closes the connection, the caller stops reading.
    bool receive(ReceivedPart& part);

private:
    bool findFrameStart();
    bool readHeader(FileSendProtos& header);
    bool readContent(uint64_t size, std::vector<uint8_t>& content);
    bool skipContent(uint64_t size);
    void inflateContent(ReceivedPart& part);
    void fail(ReceivedPart& part, Outcome outcome, int32_t errorCode, bool closeConnection);

    UploadByteSource& source_;
    std::string failedPath_;
};

} // namespace runtime
