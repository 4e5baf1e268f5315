#include "files/FileReplacement.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {

// As many links in a row as the system itself follows.
constexpr int maxLinksFollowed = 40;
constexpr mode_t newFileMode = 0644;
constexpr mode_t permissionBits = 0777;
constexpr mode_t groupBits = 0070;

// The folder part of a path, its last slash included; empty for a bare name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a symbolic link names, a relative text read from the link's folder.
bool linkTarget(const std::string& link, std::string* target) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length <= 0 || static_cast<size_t>(length) >= text.size()) return false;
    text.resize(static_cast<size_t>(length));
    *target = text[0] == '/' ? text : folderOf(link) + text;
    return true;
}

// Follows the links at `path` to the path of what they name. `info` then
// describes what is there, with a mode of 0 when nothing is there yet.
bool resolveTarget(const std::string& path, std::string* target, struct stat* info) {
    std::string current = path;
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        if (::lstat(current.c_str(), info) != 0) {
            if (errno != ENOENT) return false;
            info->st_mode = 0;
        } else if (S_ISLNK(info->st_mode)) {
            if (!linkTarget(current, &current)) return false;
            continue;
        }
        *target = current;
        return true;
    }
    log("cocos2d: %s: too many symbolic links in a row; not written", path.c_str());
    return false;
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

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

} // namespace

bool replaceFileContents(const char* bytes, size_t size, const std::string& path) {
    if (!FileUtils::isUsablePath(path) || path.back() == '/') return false;
    std::string target;
    struct stat old {};
    if (!resolveTarget(path, &target, &old) || target.back() == '/') return false;
    const bool exists = old.st_mode != 0;
    if (exists && !S_ISREG(old.st_mode)) {
        log("cocos2d: %s is not a regular file; it is left as it is and not written", path.c_str());
        return false;
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = (exists ? takeOwnerAndMode(fd, old) : ::fchmod(fd, newFileMode) == 0) && writeAll(fd, bytes, size) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace cocos2d
