#pragma once

#include "UploadReceiver.h"

#include <functional>
#include <optional>
#include <string>

namespace runtime {

class FileTimes;

// What to answer for an uploaded part.
struct UploadResult {
    std::string path;
    Outcome outcome = OUTCOME_OK;
    int32_t errorCode = 0;
    bool closeConnection = false;
};

// Writes received parts below the upload folder, in the order received: a
// part with index 1 replaces its file whole (a failure keeps the old one)
// and is answered, later parts are appended without an answer. The file-times record is never an
// upload's target. After a part of a path fails here
// (its path refused, its file not opened or not written whole), the later
// parts of that path are dropped until a part with index 1 arrives. A
// failure of the receiving side is answered in its turn.
class UploadWriter {
public:
    using UploadNotice = std::function<void(const std::string& path)>;

    // `noteUpload` hears the path of every part about to be written.
    UploadWriter(std::string folder, FileTimes& times, UploadNotice noteUpload);

    std::optional<UploadResult> write(const ReceivedPart& part);

private:
    std::optional<UploadResult> writeContent(const ReceivedPart& part, const std::string& target);
    std::optional<UploadResult> appendContent(const ReceivedPart& part, const std::string& target);
    UploadResult failed(const std::string& path, Outcome outcome, int32_t errorCode);

    std::string folder_;
    FileTimes& times_;
    UploadNotice noteUpload_;
    std::string failedPath_;
};

} // namespace runtime
