#include "extension/UpdateStaging.h"

#include "base/Log.h"
#include "base/Md5Digest.h"
#include "extension/StoragePaths.h"
#include "extension/ZipExtraction.h"
#include "files/FileReplacement.h"
#include "files/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {
namespace extension {

namespace {

std::string fileDigest(const std::string& path) {
    std::FILE* file = openRegularStream(path, O_RDONLY, "rb");
    if (!file) return "";
    Md5Digest digest;
    uint8_t buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) digest.update(buffer, got);
    std::fclose(file);
    digest.finalize();
    return digest.hexDigest();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The text of one of the manager's own files; empty when it is not a
// regular file (never read through a link, nor waited on as a FIFO).
std::string textOf(const std::string& path) {
    std::string text;
    return readRegularFile(path, &text) ? text : "";
}

// Replaced whole: a failed write keeps the old file, and a link in its
// place is refused, never written through.
bool writeText(const std::string& path, const std::string& text) {
    return replaceFileContents(text.data(), text.size(), path, LinkAtPath::REFUSED);
}

// The path without its trailing slash: a link there is removed as a link.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void removeFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(withoutTrailingSlash(path), ignored);
}

bool isRealFolder(const std::string& path) {
    struct stat info {};
    return lstat(withoutTrailingSlash(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path without "." and empty segments or a trailing slash.
std::string withoutEmptySegments(const std::string& path) {
    std::string plain;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".") plain += (plain.empty() ? "" : "/") + segment;
        start = end + 1;
    }
    return plain;
}

} // namespace

constexpr char UpdateStaging::savedManifestName[];
constexpr char UpdateStaging::folderName[];

bool UpdateStaging::isReservedName(const std::string& path) {
    const std::string plain = withoutEmptySegments(path);
    const std::string folder = std::string(folderName) + "/";
    return plain == savedManifestName || plain == folderName || plain.compare(0, folder.size(), folder) == 0;
}

UpdateStaging::UpdateStaging(const std::string& storagePath)
    : storage_(StoragePaths::asFolder(storagePath)), root_(storage_ + folderName + "/") {}

std::string UpdateStaging::savedManifestText() const { return textOf(storage_ + savedManifestName); }

// Nothing is looked for through a link in the update folder's place. A
// mark of any kind is there (a folder, a FIFO or a link in its place, never
// followed, is one the commit cannot be finished with), and so may be one
// that cannot be looked at.
bool UpdateStaging::commitCutShort() const {
    if (!isRealFolder(root_)) return false;
    struct stat info {};
    return lstat(commitMark().c_str(), &info) == 0 || errno != ENOENT;
}

// Empty when the mark is a file of the commit's own, else why not.
std::string UpdateStaging::markFailure() const {
    struct stat info {};
    if (lstat(commitMark().c_str(), &info) != 0) return "cannot look at " + commitMark() + ": " + std::strerror(errno);
    return S_ISREG(info.st_mode) ? "" : commitMark() + " is not a regular file";
}

// An empty update folder is what a commit cut short after its mark went
// leaves. Anything else in its place (a link, never followed) goes as it is.
std::string UpdateStaging::finishInterruptedCommit() const {
    if (!commitCutShort()) {
        const std::string folder = withoutTrailingSlash(root_);
        if (exists(folder) && !isRealFolder(folder)) {
            log("AssetsManagerEx: %s is not a folder, and is removed as it is", folder.c_str());
            unlink(folder.c_str());
        }
        rmdir(folder.c_str());
        return "";
    }
    std::string failure = markFailure();
    std::vector<std::string> names;
    if (failure.empty()) failure = stagedNames(names);
    StoragePaths::KnownFolders known;
    if (failure.empty()) failure = completeCommit(names, known);
    if (failure.empty()) return "";
    failure = "cannot finish the update cut short in " + storage_ + ": " + failure;
    log("AssetsManagerEx: %s", failure.c_str());
    return failure;
}

// A commit that failed half-way is finished first: the storage folder never
// keeps half of an update.
std::string UpdateStaging::begin(const std::string& manifestText) const {
    const std::string unfinished = finishInterruptedCommit();
    if (!unfinished.empty()) return unfinished;
    if (textOf(stagedManifest()) == manifestText) {
        removeLinks();
        return "";
    }
    removeFolder(root_);
    for (const std::string& folder : {root_, root_ + "partial/", filesRoot(), root_ + "archives/"}) {
        if (mkdir(folder.c_str(), 0755) != 0) return "cannot write the update folder";
    }
    return writeText(stagedManifest(), manifestText) ? "" : "cannot write the update folder";
}

// The update makes no links: one found in its folder would take what is
// written there out of the storage folder, and goes as a link, never
// followed, before the staged files are used again.
void UpdateStaging::removeLinks() const {
    std::vector<std::string> links;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(root_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_symlink(error)) links.push_back(entry->path().string());
    }
    for (const std::string& link : links) {
        log("AssetsManagerEx: %s is a link, which the update folder never holds, and is removed", link.c_str());
        unlink(link.c_str());
    }
}

// Looked for without following a link on the way: what lies beyond one
// would never go in place.
bool UpdateStaging::isStaged(const std::string& path, const Manifest::Asset& asset,
                             StoragePaths::KnownFolders* known) const {
    const std::string staged = (asset.compressed ? "archives/" : "files/") + path;
    return isRegularFile(root_ + staged) && StoragePaths::hasNoLinkBelow(root_, staged, known);
}

// What stands in the place of the files themselves is looked at as each is
// opened or written.
bool UpdateStaging::makeDownloadFolders(const std::string& path, StoragePaths::KnownFolders* known) const {
    return StoragePaths::makeParentFolders(root_, "partial/" + folderOf(path), known) &&
           StoragePaths::makeParentFolders(root_, "validators/" + folderOf(path), known);
}

// Written in place with one write of a few bytes, which a kill does not
// cut: what a kill leaves is the new validator, or an empty file, which is
// none (a replacement through a temporary file costs several times more,
// once an asset). Anything but a regular file in its place is refused.
bool UpdateStaging::keepValidator(const std::string& path, const std::string& validator) const {
    const std::string kept = validatorPath(path);
    const int fd = openRegularFile(kept, O_WRONLY | O_CREAT | O_TRUNC);
    const auto size = static_cast<ssize_t>(validator.size());
    const bool written = fd >= 0 && write(fd, validator.data(), validator.size()) == size;
    if (fd >= 0) close(fd);
    if (!written) log("AssetsManagerEx: %s is not written: %s", kept.c_str(), std::strerror(errno));
    return written;
}

std::string UpdateStaging::stage(const std::string& path, const Manifest::Asset& asset,
                                 StoragePaths::KnownFolders* known) const {
    const std::string partial = partialPath(path);
    std::string failure;
    if (!isRegularFile(partial)) {
        failure = "its download is not a regular file";
    } else if (!asset.md5.empty() && strcasecmp(fileDigest(partial).c_str(), asset.md5.c_str()) != 0) {
        failure = "md5 mismatch";
    } else if (!StoragePaths::hasNoLinkBelow(storage_, path, known)) {
        failure = "a link lies on its path";
    } else if (!StoragePaths::makeParentFolders(root_, "files/" + folderOf(path), known)) {
        failure = "cannot make its folder";
    } else if (!asset.compressed) {
        if (std::rename(partial.c_str(), (filesRoot() + path).c_str()) == 0) return "";
        failure = "cannot move into place";
    } else {
        const std::string folder = folderOf(path);
        const std::string refused = extractZip(partial, filesRoot() + folder, {}, [&folder](const std::string& name) {
            return isReservedName(folder + name);
        });
        if (!refused.empty()) failure = "decompress: " + refused;
        else if (!StoragePaths::makeParentFolders(root_, "archives/" + folderOf(path)) ||
                 !writeText(archiveMark(path), ""))
            failure = "cannot mark it unpacked";
    }
    std::remove(partial.c_str());
    return failure;
}

std::string UpdateStaging::commit(const std::vector<std::string>& dropped) const {
    std::vector<std::string> names;
    std::string failure = stagedNames(names);
    if (!failure.empty()) return failure;
    StoragePaths::KnownFolders known;
    failure = checkPlaces(names, known, StoragePaths::GonePaths(dropped.begin(), dropped.end()));
    if (!failure.empty()) return failure;
    if (!isRegularFile(stagedManifest())) return "the update folder lost its manifest";
    if (!writeDroppedList(dropped, names)) return "cannot write " + droppedList();
    if (!writeText(commitMark(), "")) return "cannot write " + commitMark();
    return completeCommit(names, known);
}

// From the mark on, each step one that can be taken again. The dropped
// files go first, so that a file of the new version may take the place of
// a folder of the old one, and the other way round. A manifest no longer in
// the update folder was saved already.
std::string UpdateStaging::completeCommit(const std::vector<std::string>& names,
                                          StoragePaths::KnownFolders& known) const {
    std::string failure = removeDropped();
    if (failure.empty()) failure = moveIntoPlace(names, known);
    if (!failure.empty()) return failure;
    const std::string manifest = stagedManifest();
    if (exists(manifest) &&
        (!isRegularFile(manifest) || std::rename(manifest.c_str(), (storage_ + savedManifestName).c_str()) != 0)) {
        return "cannot save the manifest " + manifest;
    }
    removeAllButTheMark();
    std::remove(commitMark().c_str());
    rmdir(withoutTrailingSlash(root_).c_str());
    return "";
}

// The mark goes last, so that a commit cut short while its folder goes is
// finished again (with nothing left to do but the rest of that).
void UpdateStaging::removeAllButTheMark() const {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator entry(root_, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path() != commitMark()) entries.push_back(entry->path());
    }
    for (const auto& entry : entries) std::filesystem::remove_all(entry, error);
}

// The paths, each ended by a NUL (which no path holds), less those the
// update puts in place.
bool UpdateStaging::writeDroppedList(const std::vector<std::string>& dropped,
                                     const std::vector<std::string>& names) const {
    const std::set<std::string> placed(names.begin(), names.end());
    std::string list;
    for (const std::string& path : dropped) {
        if (placed.count(path) == 0) list.append(path).push_back('\0');
    }
    return writeText(droppedList(), list);
}

// Only what the list names inside the storage folder goes, as a manifest
// would name it: a list that was tampered with reaches nothing else, and a
// link in a dropped file's place goes as a link. A list gone was done with.
// Empty, or why the list cannot be read (anything but a regular file is
// refused, never waited on).
std::string UpdateStaging::removeDropped() const {
    std::string list;
    if (!readRegularFile(droppedList(), &list)) {
        if (errno == ENOENT) return "";
        return "cannot read " + droppedList() + " as a regular file";
    }
    size_t start = 0;
    for (size_t end = list.find('\0'); end != std::string::npos; end = list.find('\0', start)) {
        const std::string path = list.substr(start, end - start);
        start = end + 1;
        if (StoragePaths::isSafeRelativePath(path) && !isReservedName(path) &&
            StoragePaths::hasNoLinkBelow(storage_, folderOf(path))) {
            unlink((storage_ + path).c_str());
        }
    }
    return "";
}

// Files as "a/b", folders as "a/"; what an unpacking cut short left is left
// out, and no folder is nothing staged. Empty, or why the names are not all
// there: a folder that cannot be read, or a name of another kind (a link, a
// FIFO), whose asset the commit would leave out; the folder itself of
// another kind (a link is never followed).
std::string UpdateStaging::stagedNames(std::vector<std::string>& names) const {
    const std::string root = filesRoot();
    struct stat info {};
    if (lstat(withoutTrailingSlash(root).c_str(), &info) != 0) {
        return errno == ENOENT ? "" : "cannot look at " + root + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(info.st_mode)) return root + " is not a folder";
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(root, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().string().substr(root.size());
        const std::filesystem::file_status kind = entry->symlink_status(error);
        if (error) break;
        if (std::filesystem::is_directory(kind) && entry->path().filename().string().rfind(unpackingFolderPrefix, 0) == 0) {
            entry.disable_recursion_pending();
        } else if (std::filesystem::is_directory(kind)) {
            names.push_back(name + "/");
        } else if (std::filesystem::is_regular_file(kind)) {
            names.push_back(name);
        } else {
            return root + name + " is no regular file nor folder";
        }
    }
    return error ? "cannot read the staged files in " + root + ": " + error.message() : "";
}

// Whether every staged name can go in place once the dropped files are
// gone: no link on its way, no file where a folder goes, no folder with
// files where a file goes.
std::string UpdateStaging::checkPlaces(const std::vector<std::string>& names, StoragePaths::KnownFolders& known,
                                       const StoragePaths::GonePaths& gone) const {
    for (const std::string& name : names) {
        const bool folder = name.back() == '/';
        const std::string path = folder ? name.substr(0, name.size() - 1) : name;
        struct stat target {};
        const bool present = lstat((storage_ + path).c_str(), &target) == 0 && gone.count(path) == 0;
        const bool inTheWay = present && (S_ISLNK(target.st_mode) || S_ISDIR(target.st_mode) != folder) &&
                              !(S_ISDIR(target.st_mode) && holdsOnly(path, gone));
        if (!StoragePaths::hasNoLinkBelow(storage_, folderOf(path), &known) ||
            !StoragePaths::canMakeParentFolders(storage_, path, &known, &gone) || inTheWay) {
            return "cannot put " + path + " in place";
        }
    }
    return "";
}

// Whether every file below the folder is one that goes (no link, nothing
// else but folders).
bool UpdateStaging::holdsOnly(const std::string& folder, const StoragePaths::GonePaths& gone) const {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(storage_ + folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_symlink() ||
            (!entry->is_directory() && gone.count(entry->path().string().substr(storage_.size())) == 0)) {
            return false;
        }
    }
    return !error;
}

// A folder of the old version where a file of the new one goes, which the
// removal of the dropped files left holding folders alone.
void UpdateStaging::removeFilelessFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_directory() || entry->is_symlink()) return;
    }
    if (!error) removeFolder(path);
}

std::string UpdateStaging::moveIntoPlace(const std::vector<std::string>& names,
                                         StoragePaths::KnownFolders& known) const {
    for (const std::string& name : names) {
        // A move replaces a link where the file goes; links on its way are refused.
        if (!StoragePaths::makeParentFolders(storage_, folderOf(name), &known)) {
            return "cannot make the folders of " + name;
        }
        if (name.back() == '/') continue;
        removeFilelessFolder(storage_ + name);
        if (std::rename((filesRoot() + name).c_str(), (storage_ + name).c_str()) != 0) {
            return "cannot move " + name + " into place";
        }
    }
    return "";
}

} // namespace extension
} // namespace cocos2d
