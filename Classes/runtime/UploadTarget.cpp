#include "UploadTarget.h"

#include "FileTimes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace runtime {

namespace {

std::vector<std::string> pathSegments(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return segments;
        start = end + 1;
    }
}

// The folder's real name (links followed), or empty with errno set.
std::string resolvedFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    return ::realpath(folder.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool isWithin(const std::string& resolved, const std::string& root) {
    return resolved == root || (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
                                resolved[root.size()] == '/');
}

// Walks the folders of the path below the root, making the missing ones
// when asked; the last segment is the file. The file-times record is the
// server's own (it is saved over every few seconds): a path that names it or
// leads through it, as a folder in its place would, is refused like one
// outside the root.
int walkUploadFolders(const std::string& folder, const std::string& path, bool makeFolders, std::string& target) {
    if (!isConfinedRelativePath(path)) return EACCES;
    const std::string root = resolvedFolder(folder);
    if (root.empty()) return errno ? errno : ENOENT;
    const std::string record = root + "/" + fileTimesFileName;
    const std::vector<std::string> segments = pathSegments(path);
    std::string base = root;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i].empty() || segments[i] == ".") continue;
        const std::string next = base + "/" + segments[i];
        if (next == record) return EACCES;
        struct stat status;
        if (::lstat(next.c_str(), &status) != 0) {
            if (!makeFolders) {
                target = next + "/" + segments.back();
                return 0;
            }
            if (::mkdir(next.c_str(), 0755) != 0 && errno != EEXIST) return errno;
        }
        const std::string resolved = resolvedFolder(next);
        if (resolved.empty()) return errno ? errno : ENOENT;
        if (!isWithin(resolved, root) || resolved == record) return EACCES;
        base = resolved;
    }
    target = base + "/" + segments.back();
    return target == record ? EACCES : 0;
}

} // namespace

bool isConfinedRelativePath(const std::string& path) {
    if (path.empty() || path.size() > maxUploadPathLength || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    for (const std::string& segment : pathSegments(path)) {
        if (segment == "..") return false;
    }
    return true;
}

int prepareUploadTarget(const std::string& folder, const std::string& path, std::string& target) {
    return walkUploadFolders(folder, path, true, target);
}

int locateUploadTarget(const std::string& folder, const std::string& path, std::string& target) {
    return walkUploadFolders(folder, path, false, target);
}

} // namespace runtime
