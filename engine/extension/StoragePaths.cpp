/*
 * Checks relative paths as text, then against the disk one part at a time. The walks below a root
 * build each path from asFolder(root) in the same way, so a folder noted in `known` by one spares
 * the others an lstat. The root itself is not examined.
 */
#include "extension/StoragePaths.h"

#include <cerrno>
#include <sys/stat.h>

namespace cocos2d {
namespace extension {
namespace StoragePaths {

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Whole segments are compared: "a/../b" is refused at its second one, while "a/..b"
        // passes.
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// Whether the path is a real folder, noted in `known` when it is.
bool isRealFolder(const std::string& path, KnownFolders* known) {
    if (known && known->count(path)) return true;
    struct stat info {};
    // lstat reports on a link itself, so a link to a folder fails here.
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (known) known->insert(path);
    return true;
}

} // namespace

bool hasNoLinkBelow(const std::string& root, const std::string& relative, KnownFolders* known) {
    std::string path = asFolder(root);
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        path += relative.substr(start, end - start);
        struct stat info {};
        // A part that lstat fails on, such as one not there yet, is passed over. The last part is
        // looked at too, so a link in the file's own place is refused.
        if (!(known && known->count(path)) && lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode)) return false;
            if (known && S_ISDIR(info.st_mode)) known->insert(path);
        }
        path += '/';
        start = end + 1;
    }
    return true;
}

bool makeParentFolders(const std::string& root, const std::string& relative, KnownFolders* known) {
    if (!hasNoLinkBelow(root, relative, known)) return false;
    std::string path = asFolder(root);
    size_t start = 0;
    // Only parts followed by a slash are made: "a/b/c.txt" makes "a" and "a/b", not "c.txt".
    for (size_t end = relative.find('/'); end != std::string::npos; end = relative.find('/', start)) {
        path += relative.substr(start, end - start);
        if (!(known && known->count(path)) && mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        // mkdir gives EEXIST for a file or a link too, so what stands there is looked at.
        if (!isRealFolder(path, known)) return false;
        path += '/';
        start = end + 1;
    }
    return true;
}

bool canMakeParentFolders(const std::string& root, const std::string& relative, KnownFolders* known,
                          const GonePaths* gone) {
    std::string path = asFolder(root);
    size_t start = 0;
    for (size_t end = relative.find('/'); end != std::string::npos; end = relative.find('/', start)) {
        // What lies below a part that goes is made afresh.
        if (gone && gone->count(relative.substr(0, end))) return true;
        path += relative.substr(start, end - start);
        struct stat info {};
        // Nothing is created here: a part that lstat fails on counts as absent.
        if (!(known && known->count(path)) && lstat(path.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return false;
            if (known) known->insert(path);
        }
        path += '/';
        start = end + 1;
    }
    return true;
}

std::string asFolder(std::string path) {
    // An empty path stays empty, since a slash would make it the filesystem root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

} // namespace StoragePaths
} // namespace extension
} // namespace cocos2d
