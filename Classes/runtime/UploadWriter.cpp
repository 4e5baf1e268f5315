#include "UploadWriter.h"

#include "FileTimes.h"
#include "UploadTarget.h"

#include "files/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// 0 when the path holds a regular file or nothing, else the error an open
// of it for writing gives: ELOOP for a symbolic link, EISDIR for a folder,
// ENXIO for anything else.
int notARegularFile(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return 0;
    return S_ISLNK(info.st_mode) ? ELOOP : S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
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

// A part with index 1 replaces the file whole (a failed write keeps the old
// one); a later part is appended. Neither writes through a symbolic link in
// the file's place nor waits on a FIFO; anything but a regular file there is
// refused.
std::optional<UploadResult> UploadWriter::writeContent(const ReceivedPart& part, const std::string& target) {
    const FileSendProtos& header = part.header;
    if (header.part_index() != 1) return appendContent(part, target);
    if (const int error = notARegularFile(target)) return failed(header.path(), OUTCOME_OPEN_FAILED, error);
    const auto* bytes = reinterpret_cast<const char*>(part.content.data());
    errno = 0;
    if (!cocos2d::replaceFileContents(bytes, part.content.size(), target)) {
        return failed(header.path(), OUTCOME_WRITE_FAILED, lastErrorOr(EIO));
    }
    times_.record(header.path(), header.mtime());
    return UploadResult{header.path(), OUTCOME_OK, 0, false};
}

std::optional<UploadResult> UploadWriter::appendContent(const ReceivedPart& part, const std::string& target) {
    const std::string& path = part.header.path();
    errno = 0;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return failed(path, OUTCOME_OPEN_FAILED, lastErrorOr(EACCES));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(path, OUTCOME_OPEN_FAILED, ENXIO);
    }
    errno = 0;
    if (!writeWhole(fd, part.content)) {
        const int32_t error = lastErrorOr(EIO);
        ::close(fd);
        return failed(path, OUTCOME_WRITE_FAILED, error);
    }
    if (::close(fd) != 0) return failed(path, OUTCOME_WRITE_FAILED, lastErrorOr(EIO));
    return std::nullopt;
}

UploadResult UploadWriter::failed(const std::string& path, Outcome outcome, int32_t errorCode) {
    failedPath_ = path;
    return UploadResult{path, outcome, errorCode, false};
}

} // namespace runtime
