/*
 * Opens and reads files through POSIX descriptors, refuses what is not a regular file, and tells
 * beforehand whether a path could be written. The openers do not block and then check the kind
 * with fstat on the open descriptor, so the check concerns the very file that is read afterwards.
 * readFileAt hands the descriptor of openFileToRead to readOpenFile, and readRegularFile does the
 * same with that of openRegularFile. Failures travel in errno, with a message where there is a
 * cause argument, so errno has to survive the closing of the descriptor.
 */
#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cocos2d {

namespace {

// Closes the descriptor, keeping errno.
void closeKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

std::string messageOf(int error) { return std::generic_category().message(error); }

// False, with errno and the cause of a file too large to read.
bool tooLarge(std::size_t limit, std::string* cause) {
    *cause = "it is larger than " + std::to_string(limit) + " bytes";
    errno = EFBIG;
    return false;
}

} // namespace

// The caller owns the descriptor returned. O_NONBLOCK stays set on it, whereas openFileToRead
// clears it.
int openRegularFile(const std::string& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    ::close(fd);
    // Set after the close, which may itself change errno.
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
}

std::FILE* openRegularStream(const std::string& path, int flags, const char* mode) {
    const int fd = openRegularFile(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    // The stream takes over the descriptor only when fdopen succeeds, so on failure it is closed
    // here.
    if (!file) closeKeepingError(fd);
    return file;
}

bool readRegularFile(const std::string& path, std::string* contents) {
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    std::vector<unsigned char> bytes;
    std::string cause;
    // The largest size_t sets no limit for a file that tells its size; one that tells none still
    // stops at unsizedFileLimit.
    const bool read = readOpenFile(fd, static_cast<std::size_t>(-1), &bytes, &cause);
    closeKeepingError(fd);
    // Assigned on success only: a failed read leaves the caller's string as it was.
    if (read) contents->assign(bytes.begin(), bytes.end());
    return read;
}

std::string kindCause(mode_t mode) {
    errno = S_ISDIR(mode) ? EISDIR : EINVAL;
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "of an unknown kind";
    return std::string("it is ") + kind + ", not a regular file";
}

int openFileToRead(int folder, const std::string& name, std::string* cause) {
    // What is plainly no file is refused unopened (opening a device may do
    // something); the look after the open catches what took a file's place.
    struct stat info {};
    // A failing fstatat is not reported here: openat goes on to try the name, and its errno
    // becomes the cause.
    if (::fstatat(folder, name.c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode)) {
        *cause = kindCause(info.st_mode);
        return -1;
    }
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *cause = messageOf(errno);
        return -1;
    }
    const bool looked = ::fstat(fd, &info) == 0;
    if (!looked || !S_ISREG(info.st_mode)) {
        *cause = looked ? kindCause(info.st_mode) : messageOf(errno);
        closeKeepingError(fd);
        return -1;
    }
    // O_NONBLOCK served the open alone. It is taken out of the current flags so that the others
    // are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        *cause = messageOf(errno);
        closeKeepingError(fd);
        return -1;
    }
    return fd;
}

// Reads from the descriptor's current offset and leaves closing it to the caller. After false,
// bytes is not to be used: it may hold part of the file or, when fstat fails or the size told is
// over the limit, what it held before the call.
bool readOpenFile(int fd, std::size_t limit, std::vector<unsigned char>* bytes, std::string* cause,
                  const FileHeadCheck* head) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        *cause = messageOf(errno);
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    if (size > limit) return tooLarge(limit, cause);
    // A size of 0 counts as none told. A file that is really empty then ends at its first read,
    // successfully and with no bytes.
    const bool sized = size > 0;
    // With a limit of 100, a file telling 40 bytes gets 40 as both bound and end; one telling no
    // size gets bound 100 and end 101.
    const std::size_t bound = sized ? size : std::min(limit, unsizedFileLimit);
    // One byte past the bound tells a file without a size that is too large.
    const std::size_t end = bound + (sized ? 0 : 1);
    // The head, when the reader looks at one, is read and judged before the
    // rest: nothing more is taken (or kept room for) of a file it refuses.
    bool judged = !head || !head->check;
    const auto judge = [&]() {
        const std::size_t seen = std::min(bytes->size(), head->size);
        const std::string refusal = head->check(bytes->data(), seen, sized ? size : 0);
        if (refusal.empty()) return true;
        *cause = refusal;
        errno = EINVAL;
        return false;
    };
    bytes->clear();
    bytes->reserve(!sized ? 0 : judged ? size : std::min(size, head->size));
    unsigned char buffer[65536];
    while (bytes->size() < end) {
        // This comes before wanted is computed: with the head complete but unjudged, wanted would
        // be 0, and the 0 that read returns would pass for the end of the file.
        if (!judged && bytes->size() >= head->size) {
            if (!judge()) return false;
            judged = true;
            bytes->reserve(sized ? size : 0);
            continue;
        }
        std::size_t wanted = std::min(sizeof(buffer), end - bytes->size());
        if (!judged) wanted = std::min(wanted, head->size - bytes->size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *cause = messageOf(errno);
            return false;
        }
        // A file that shrank meanwhile also ends here, and the shorter contents are no error.
        if (got == 0) break;
        bytes->insert(bytes->end(), buffer, buffer + got);
        if (bytes->size() > bound) return tooLarge(bound, cause);
    }
    // A file no longer than the head leaves the loop unjudged. With a head of 8 bytes, a file of 5
    // is judged here on those 5.
    return judged || judge();
}

bool readFileAt(int folder, const std::string& name, std::vector<unsigned char>* bytes, std::string* cause,
                std::size_t limit) {
    const int fd = openFileToRead(folder, name, cause);
    if (fd < 0) return false;
    const bool read = readOpenFile(fd, limit, bytes, cause);
    closeKeepingError(fd);
    return read;
}

std::string cannotOpenForWriting(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return kindCause(info.st_mode);
        // Without O_CREAT or O_TRUNC this trial open leaves the file's contents alone.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return messageOf(errno);
        ::close(fd);
        return std::string();
    }
    if (errno != ENOENT) return messageOf(errno);
    // Nothing there yet, or links that end at nothing: the file would be
    // made where the last link points, in that folder.
    std::string target = path;
    // A cycle of links has already failed in stat with ELOOP; the count bounds links that change
    // during the walk.
    for (int followed = 0; followed < 40 && ::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
         ++followed) {
        char text[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), text, sizeof(text));
        if (length < 0) return messageOf(errno);
        // readlink adds no terminator and cuts long text without an error, so a full buffer may
        // hold only part of the target.
        if (length == 0 || static_cast<std::size_t>(length) >= sizeof(text)) return messageOf(ENAMETOOLONG);
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        // A relative target counts from the folder of its link: /data/a pointing to b/c gives
        // /data/b/c.
        target = text[0] == '/' ? std::string(text, length) : folder + std::string(text, length);
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    if (::stat(folder.c_str(), &info) != 0) return messageOf(errno);
    if (!S_ISDIR(info.st_mode)) return messageOf(ENOTDIR);
    // Making a file takes both write and search permission on its folder. AT_EACCESS asks for the
    // effective user, as an open would.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return messageOf(errno);
    return std::string();
}

} // namespace cocos2d
