#include "files/FileReplacement.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace cocos2d {

namespace {

// As many links in a row as the system itself follows.
constexpr int maxLinksFollowed = 40;
constexpr mode_t newFileMode = 0644;
constexpr mode_t temporaryMode = 0600;
constexpr mode_t permissionBits = 0777;
constexpr mode_t groupBits = 0070;
constexpr char temporarySuffix[] = ".writing";

// The system's reason for a failure, for a log line.
std::string because(int error) { return " (" + std::generic_category().message(error) + ")"; }

// Logs why the path is not written; false, the write's result.
bool refuse(const std::string& path, const std::string& why) {
    log("cocos2d: %s is not written: %s", path.c_str(), why.c_str());
    return false;
}

// The folder part of a path, its last slash included; empty for a bare name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a symbolic link names, a relative text read from the link's folder.
bool linkTarget(const std::string& link, std::string* target) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<size_t>(length) >= text.size()) {
        if (length >= 0) errno = ENAMETOOLONG;
        return false;
    }
    text.resize(static_cast<size_t>(length));
    *target = text[0] == '/' ? text : folderOf(link) + text;
    return true;
}

// Follows the links at `path` to the path of what they name, or refuses a
// link there. `info` then describes what is there, with a mode of 0 when
// nothing is there yet. A refused link is seen by the one look that also
// gives the target: the file then made in the path's folder takes the place
// of whatever is there as it is renamed, never of what a link names.
bool resolveTarget(const std::string& path, LinkAtPath link, std::string* target, struct stat* info) {
    std::string current = path;
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        if (::lstat(current.c_str(), info) != 0) {
            if (errno != ENOENT) return refuse(path, current + " cannot be looked up" + because(errno));
            info->st_mode = 0;
        } else if (S_ISLNK(info->st_mode)) {
            if (link == LinkAtPath::REFUSED) return refuse(path, "it is a symbolic link, which is not written through");
            const std::string linkPath = current;
            if (!linkTarget(linkPath, &current)) {
                return refuse(path, "the link " + linkPath + " cannot be read" + because(errno));
            }
            continue;
        }
        *target = current;
        return true;
    }
    return refuse(path, "more than " + std::to_string(maxLinksFollowed) + " symbolic links in a row");
}

// Sixteen hexadecimal digits standing for a name (64-bit FNV-1a).
std::string digestOf(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The one temporary name of an entry (see the header). Two long names that
// share a digest share the temporary name, which the lock makes safe.
std::string temporaryNameFor(const std::string& name) {
    std::string temporary = "." + name + temporarySuffix;
    if (temporary.size() > NAME_MAX) temporary = ".~" + digestOf(name) + temporarySuffix;
    return temporary;
}

// The temporary file of a program's own file, for log lines: beside the
// path shown, named after the name shown (in the caller's way of showing
// names), or by the digest form, which shows as it is.
std::string shownTemporaryOf(const std::string& shown, const std::string& name) {
    const std::string where = folderOf(shown);
    const std::string temporary = temporaryNameFor(name);
    if (temporary != "." + name + temporarySuffix) return where + temporary;
    return where + "." + shown.substr(where.size()) + temporarySuffix;
}

// Whether a file under the temporary name may be taken up: a regular file of
// the process's user (of anyone, run as root) that has no other name.
bool isWritersOwn(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && (::geteuid() == 0 || info.st_uid == ::geteuid());
}

// Where a write goes: an entry of a folder open as a descriptor. Every look,
// open and rename is made relative to the descriptor, so that what happens
// to the folder's own path meanwhile changes nothing of where the bytes go.
struct Place {
    int folder = AT_FDCWD;      // a descriptor of the folder (O_PATH will do)
    std::string name;           // the entry's name in it: no slash
    std::string shown;          // the path log lines name
    std::string shownTemporary; // the temporary file's path for log lines
    LinkAtPath link = LinkAtPath::WRITTEN_THROUGH;
};

// A program's own file has one name: another (a hard link) may lie outside
// its folder, and would be written in place through it.
bool hasOtherNames(const Place& place, const struct stat& info) {
    return place.link == LinkAtPath::REFUSED && S_ISREG(info.st_mode) && info.st_nlink > 1;
}

const char otherNamesRefused[] = "it has other names (hard links), through which it is not written";

bool lockWhole(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Closes the descriptor, keeping errno.
void closeKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether a failure to open or look up a temporary file leaves it possibly
// there: not when the name names nothing, or something else now.
bool mayStillBeThere(int error) {
    return error != ENOENT && error != ELOOP && error != EISDIR && error != ENXIO && error != ENOTDIR;
}

// A temporary file that a failed write could not remove: a descriptor of
// its folder (-1 when none could be had), its name there, the file it was
// (only that one is removed) and the last removal's cause.
struct LeftTemporary {
    int folder = -1;
    std::string name;
    std::string shown;
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0;
};

std::mutex leftLock;
std::vector<LeftTemporary> temporariesLeft; // under leftLock

// A descriptor of the folder of its own, or -1.
int holdFolder(int folder) {
    if (folder == AT_FDCWD) return ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    return ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
}

// Keeps in mind the temporary file `file` that the folder did not let go
// (`error` the cause), and logs it.
void keepToRemove(const Place& place, const std::string& temporary, const struct stat& file, int error) {
    LeftTemporary left{holdFolder(place.folder), temporary, place.shownTemporary, file.st_dev, file.st_ino, error};
    log("cocos2d: %s is left%s; %s", left.shown.c_str(), because(error).c_str(),
        left.folder >= 0 ? "a later write tries again to remove it" : "its folder cannot be held to remove it later");
    std::lock_guard<std::mutex> guard(leftLock);
    temporariesLeft.push_back(std::move(left));
}

// Removes the temporary file open as `fd`, locked by this writer, from its
// folder while its name there still names it; what the folder does not let
// go is kept in mind (see removeTemporaryFilesLeft).
void dropTemporary(const Place& place, const std::string& temporary, int fd) {
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !isWritersOwn(opened)) return;
    struct stat named {};
    if (::fstatat(place.folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!sameFile(named, opened) || ::unlinkat(place.folder, temporary.c_str(), 0) == 0) return;
    } else if (!mayStillBeThere(errno)) {
        return;
    }
    keepToRemove(place, temporary, opened, errno);
}

// Tries again to remove a file left; true once nothing of it stays: removed,
// gone, or taken up by a writer (which holds its lock).
bool removeLeft(LeftTemporary& left) {
    if (left.folder < 0) return false;
    const int fd = ::openat(left.folder, left.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    struct stat named {};
    bool done = false;
    if (fd < 0) {
        done = !mayStillBeThere(errno);
    } else if (::fstat(fd, &opened) != 0 || opened.st_dev != left.device || opened.st_ino != left.inode) {
        done = true;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        done = errno == EWOULDBLOCK;
    } else if (::fstatat(left.folder, left.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        done = !mayStillBeThere(errno);
    } else {
        done = !sameFile(named, opened) || ::unlinkat(left.folder, left.name.c_str(), 0) == 0;
    }
    if (!done) left.error = errno;
    if (fd >= 0) ::close(fd);
    if (!done) return false;
    log("cocos2d: %s, left by a failed write, is removed", left.shown.c_str());
    ::close(left.folder);
    return true;
}

// Tries again to remove every file left; how many stay. Under leftLock.
std::size_t retryLeft() {
    temporariesLeft.erase(std::remove_if(temporariesLeft.begin(), temporariesLeft.end(), removeLeft),
                          temporariesLeft.end());
    return temporariesLeft.size();
}

// Opens the target's temporary file, made now or left by a write cut short,
// and holds it for this write: locked against the other writers of the name
// and emptied. -1 with errno set when it cannot be had: EEXIST when what has
// the name is not the writer's own. The open never follows a link nor waits
// on a FIFO. A file opened and then not had is removed (see dropTemporary).
int takeTemporary(const Place& place, const std::string& temporary) {
    for (;;) {
        const int fd = ::openat(place.folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, temporaryMode);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO) errno = EEXIST;
            return -1;
        }
        if (!lockWhole(fd)) {
            closeKeepingError(fd);
            return -1;
        }
        struct stat opened {};
        struct stat named {};
        const bool looked = ::fstat(fd, &opened) == 0 &&
                            ::fstatat(place.folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
        bool had = false;
        if (looked && sameFile(named, opened)) {
            if (!isWritersOwn(named)) {
                ::close(fd);
                errno = EEXIST;
                return -1;
            }
            had = ::ftruncate(fd, 0) == 0;
        } else if (looked || errno == ENOENT) {
            // Another writer put the file in its target's place, or removed
            // it, while this one waited for the lock: it is opened again.
            ::close(fd);
            continue;
        }
        if (had) return fd;
        // The folder stopped letting the name be looked up (its mode
        // changed), or the file be emptied: the file may have been made now.
        const int error = errno;
        dropTemporary(place, temporary, fd);
        ::close(fd);
        errno = error;
        return -1;
    }
}

// Gives the new file the replaced one's owner and group where the process
// may, then its permission bits, less the group's when the group changed.
bool takeOwnerAndMode(int fd, const struct stat& old) {
    const bool mayChown = ::geteuid() == 0 || ::geteuid() == old.st_uid;
    // Refused for a group the process is not in, or by the file system: the
    // group's bits then go.
    const bool ownerKept = mayChown && ::fchown(fd, old.st_uid, old.st_gid) == 0;
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    mode_t mode = old.st_mode & permissionBits;
    if (!ownerKept && made.st_gid != old.st_gid) mode &= ~groupBits;
    return ::fchmod(fd, mode) == 0;
}

bool writeAll(int fd, const char* bytes, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, bytes, size, offset);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<size_t>(put);
        offset += put;
    }
    return true;
}

bool readAll(int fd, std::string* bytes) {
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof(buffer), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        bytes->append(buffer, static_cast<size_t>(got));
        offset += got;
    }
}

// Fills the temporary file with the new bytes, on the disk; the step that
// failed (errno set) or null.
const char* fillTemporary(int fd, const char* bytes, size_t size, bool replacing, const struct stat& old) {
    if (!(replacing ? takeOwnerAndMode(fd, old) : ::fchmod(fd, newFileMode) == 0)) {
        return "its temporary file cannot be given the file's mode";
    }
    if (!writeAll(fd, bytes, size, 0)) return "its temporary file cannot be written";
    if (::fsync(fd) != 0) return "its temporary file cannot be put on the disk";
    return nullptr;
}

// Refusals that come from the folder (the process may not add or replace
// entries in it), where the file itself may still be writable.
bool refusedByFolder(int error) { return error == EACCES || error == EPERM; }

// Writes the new bytes over an open file's own (see the header).
bool overwrite(int fd, bool readable, const char* bytes, size_t size, const Place& place) {
    const std::string& path = place.shown;
    struct stat info {};
    if (!lockWhole(fd) || ::fstat(fd, &info) != 0) return refuse(path, "it cannot be locked" + because(errno));
    if (!S_ISREG(info.st_mode)) return refuse(path, "it is not a regular file, and is left as it is");
    if (hasOtherNames(place, info)) return refuse(path, otherNamesRefused);
    std::string old;
    if (readable && !readAll(fd, &old)) return refuse(path, "its old contents cannot be read" + because(errno));
    const off_t oldSize = info.st_size;
    if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(oldSize)) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
        if (error != 0) {
            (void)::ftruncate(fd, oldSize);
            return refuse(path, "there is no room to write it in place" + because(error) + "; the old file is kept");
        }
    }
    if (writeAll(fd, bytes, size, 0) && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0) {
        return true;
    }
    const int error = errno;
    const bool restored = readable && writeAll(fd, old.data(), old.size(), 0) && ::ftruncate(fd, oldSize) == 0 &&
                          ::fsync(fd) == 0;
    return refuse(path, "writing it in place failed" + because(error) +
                            (restored ? "; its old contents are put back" : "; it may be left part written"));
}

// Writes an existing file in place, where its folder lets no temporary file
// take its place. The old bytes are kept in memory to be put back on a
// failure, when the process may read the file.
bool writeInPlace(const char* bytes, size_t size, const Place& place) {
    bool readable = true;
    int fd = ::openat(place.folder, place.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::openat(place.folder, place.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        return refuse(place.shown,
                      "its folder takes no temporary file beside it, and the file cannot be written in place" +
                          because(errno));
    }
    bool written = false;
    try {
        written = overwrite(fd, readable, bytes, size, place);
    } catch (const std::bad_alloc&) {
        written = refuse(place.shown, "its old contents are too large to keep while it is written in place");
    }
    ::close(fd);
    return written;
}

// Replaces the entry, whose old state is `old` (a mode of 0 when there is
// none), through its temporary file, or in place where the folder refuses one.
bool replaceAt(const Place& place, const struct stat& old, const char* bytes, size_t size) {
    {
        std::lock_guard<std::mutex> guard(leftLock);
        if (!temporariesLeft.empty()) retryLeft();
    }
    const std::string& path = place.shown;
    const bool exists = old.st_mode != 0;
    if (exists && !S_ISREG(old.st_mode)) return refuse(path, "it is not a regular file, and is left as it is");
    if (hasOtherNames(place, old)) return refuse(path, otherNamesRefused);
    const std::string temporary = temporaryNameFor(place.name);
    const int fd = takeTemporary(place, temporary);
    if (fd < 0) {
        const int error = errno;
        if (exists && refusedByFolder(error)) return writeInPlace(bytes, size, place);
        if (error == EEXIST) {
            return refuse(path,
                          place.shownTemporary + ", its temporary name, is taken by what is not the writer's own");
        }
        return refuse(path, "no temporary file can be made beside it" + because(error));
    }
    const char* failedStep = fillTemporary(fd, bytes, size, exists, old);
    const bool renamed =
        !failedStep && ::renameat(place.folder, temporary.c_str(), place.folder, place.name.c_str()) == 0;
    const int error = errno;
    // Removed while still locked, so that no other writer takes it up meanwhile.
    if (!renamed) dropTemporary(place, temporary, fd);
    ::close(fd);
    if (renamed) return true;
    if (!failedStep && exists && refusedByFolder(error)) return writeInPlace(bytes, size, place);
    const std::string step = failedStep ? failedStep : "its temporary file cannot take its place";
    return refuse(path, step + because(error) + (exists ? "; the old file is kept" : ""));
}

} // namespace

bool replaceFileContents(const char* bytes, size_t size, const std::string& path, LinkAtPath link) {
    if (!FileUtils::isUsablePath(path)) {
        log("cocos2d: a file name that is empty or holds a NUL character is not written");
        return false;
    }
    if (path.back() == '/') return refuse(path, "the name ends in a slash, as a folder's does");
    std::string target;
    struct stat old {};
    if (!resolveTarget(path, link, &target, &old)) return false;
    if (target.back() == '/') return refuse(path, "a link names the folder " + target);
    const std::string folder = folderOf(target);
    const std::string name = target.substr(folder.size());
    Place place{AT_FDCWD, name, path, folder + temporaryNameFor(name), link};
    if (!folder.empty()) {
        place.folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (place.folder < 0) return refuse(path, "no temporary file can be made beside it" + because(errno));
    }
    const bool written = replaceAt(place, old, bytes, size);
    if (place.folder != AT_FDCWD) ::close(place.folder);
    return written;
}

bool replaceOwnFileAt(int folder, const std::string& name, const char* bytes, size_t size, const std::string& shown) {
    if (!FileUtils::isUsablePath(name) || name.find('/') != std::string::npos || name == "." || name == "..") {
        return refuse(shown, "it is no name of a file in its folder");
    }
    struct stat old {};
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return refuse(shown, "it cannot be looked up" + because(errno));
        old.st_mode = 0;
    } else if (S_ISLNK(old.st_mode)) {
        return refuse(shown, "it is a symbolic link, which is not written through");
    }
    return replaceAt(Place{folder, name, shown, shownTemporaryOf(shown, name), LinkAtPath::REFUSED}, old, bytes, size);
}

std::size_t removeTemporaryFilesLeft() {
    std::lock_guard<std::mutex> guard(leftLock);
    const std::size_t kept = retryLeft();
    for (const LeftTemporary& left : temporariesLeft) {
        log("cocos2d: %s is left: it cannot be removed%s", left.shown.c_str(), because(left.error).c_str());
    }
    return kept;
}

} // namespace cocos2d
