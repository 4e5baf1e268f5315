#include "UploadWriter.h"

#include "FileTimes.h"
#include "UploadTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace runtime {

namespace {

// The system's error number of a failed call, never 0.
int32_t lastErrorOr(int fallback) { return errno != 0 ? errno : fallback; }

// Writes every byte; false (errno set) when the file takes fewer.
bool writeWhole(int fd, const std::vector<uint8_t>& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t result = ::write(fd, content.data() + written, content.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            if (result == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

} // namespace

UploadWriter::UploadWriter(std::string folder, FileTimes& times, UploadNotice noteUpload)
    : folder_(std::move(folder)), times_(times), noteUpload_(std::move(noteUpload)) {}

std::optional<UploadResult> UploadWriter::write(const ReceivedPart& part) {
    const FileSendProtos& header = part.header;
    if (part.failure) {
        return UploadResult{header.path(), part.failure->outcome, part.failure->errorCode,
                            part.failure->closeConnection};
    }
    if (header.part_index() == 1) {
        failedPath_.clear();
    } else if (header.path() == failedPath_) {
        return std::nullopt;
    }
    if (part.pathRefused) return failed(header.path(), OUTCOME_OPEN_FAILED, EACCES);
    noteUpload_(header.path());
    std::string target;
    if (const int error = prepareUploadTarget(folder_, header.path(), target)) {
        return failed(header.path(), OUTCOME_OPEN_FAILED, error);
    }
    return writeContent(part, target);
}

std::optional<UploadResult> UploadWriter::writeContent(const ReceivedPart& part, const std::string& target) {
    const FileSendProtos& header = part.header;
    const bool first = header.part_index() == 1;
    // A symbolic link in the file's place is never written through.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (first ? O_TRUNC : O_APPEND);
    errno = 0;
    const int fd = ::open(target.c_str(), flags, 0644);
    if (fd < 0) return failed(header.path(), OUTCOME_OPEN_FAILED, lastErrorOr(EACCES));
    errno = 0;
    if (!writeWhole(fd, part.content)) {
        const int32_t error = lastErrorOr(EIO);
        ::close(fd);
        return failed(header.path(), OUTCOME_WRITE_FAILED, error);
    }
    if (::close(fd) != 0) return failed(header.path(), OUTCOME_WRITE_FAILED, lastErrorOr(EIO));
    if (!first) return std::nullopt;
    times_.record(header.path(), header.mtime());
    return UploadResult{header.path(), OUTCOME_OK, 0, false};
}

UploadResult UploadWriter::failed(const std::string& path, Outcome outcome, int32_t errorCode) {
    failedPath_ = path;
    return UploadResult{path, outcome, errorCode, false};
}

} // namespace runtime
