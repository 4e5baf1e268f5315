#include "extension/ZipExtraction.h"

#include "extension/StoragePaths.h"
#include "files/RegularFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <minizip/unzip.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace cocos2d {
namespace extension {

namespace {

// Opens an archive for the standard set of file functions (which take a
// FILE*): only a regular file, never through a link nor waiting on a FIFO.
voidpf openArchiveFile(voidpf, const void* path, int) {
    return openRegularStream(static_cast<const char*>(path), O_RDONLY, "rb");
}

zlib_filefunc64_def archiveFileFunctions() {
    zlib_filefunc64_def functions{};
    fill_fopen64_filefunc(&functions);
    functions.zopen64_file = openArchiveFile;
    return functions;
}

class OpenArchive {
public:
    explicit OpenArchive(const std::string& path) {
        zlib_filefunc64_def functions = archiveFileFunctions();
        file_ = unzOpen2_64(path.c_str(), &functions);
    }
    ~OpenArchive() {
        if (file_) unzClose(file_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    unzFile get() const { return file_; }

private:
    unzFile file_ = nullptr;
};

// The current entry's name, and the size it declares; false when the name
// is not a safe relative path (a NUL inside the stored name shows as a
// length mismatch).
bool readEntry(unzFile archive, std::string* name, uint64_t* declaredBytes = nullptr) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (info.size_filename == 0 || info.size_filename > 4096) return false;
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    name->assign(buffer.data());
    if (name->size() != info.size_filename) return false;
    if (declaredBytes) *declaredBytes = info.uncompressed_size;
    std::string path = *name;
    if (!path.empty() && path.back() == '/') path.pop_back();
    return StoragePaths::isSafeRelativePath(path);
}

std::string entryLimitHit(const ZipLimits& limits) {
    return "entry larger than " + std::to_string(limits.entryBytes) + " bytes";
}

std::string totalLimitHit(const ZipLimits& limits) {
    return "archive larger than " + std::to_string(limits.totalBytes) + " bytes in all";
}

// Writes the current entry to path; never follows a link at the path.
std::string writeEntry(unzFile archive, const std::string& path, const ZipLimits& limits, uint64_t* total) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return "cannot read entry";
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        unzCloseCurrentFile(archive);
        return "cannot write " + path;
    }
    std::string failure;
    uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const int got = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            failure = "corrupt entry";
            break;
        }
        if (got == 0) break;
        written += static_cast<uint64_t>(got);
        *total += static_cast<uint64_t>(got);
        if (written > limits.entryBytes || *total > limits.totalBytes) {
            failure = written > limits.entryBytes ? entryLimitHit(limits) : totalLimitHit(limits);
            break;
        }
        if (write(out, buffer.data(), static_cast<size_t>(got)) != got) {
            failure = "cannot write " + path;
            break;
        }
    }
    close(out);
    // A bad checksum shows when the entry is closed.
    if (unzCloseCurrentFile(archive) != UNZ_OK && failure.empty()) failure = "corrupt entry";
    return failure;
}

// Every name, and the sizes the entries declare, are checked before
// anything is written; the bytes that come out are counted again.
std::string checkDirectory(unzFile archive, const ZipLimits& limits, const ZipNameFilter& refuses) {
    unsigned entries = 0;
    uint64_t total = 0;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
        if (++entries > limits.entries) return "too many entries";
        std::string name;
        uint64_t declared = 0;
        if (!readEntry(archive, &name, &declared)) return "unsafe entry name";
        if (refuses && refuses(name.back() == '/' ? name.substr(0, name.size() - 1) : name)) {
            return "entry name kept for the manager (" + name + ")";
        }
        if (declared > limits.entryBytes) return entryLimitHit(limits) + " (" + name + ")";
        total += declared;
        if (total > limits.totalBytes) return totalLimitHit(limits) + " (" + name + ")";
    }
    return entries == 0 ? "empty archive" : "";
}

// A folder of its own inside the target folder, removed with whatever it
// holds when it goes (by its name without a trailing slash: a link that
// took its place goes as a link).
class StagingFolder {
public:
    explicit StagingFolder(const std::string& root) : made_(root + unpackingFolderPrefix + "XXXXXX") {
        if (mkdtemp(made_.data())) path_ = StoragePaths::asFolder(made_);
    }
    ~StagingFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(made_, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string made_;
    std::string path_;
};

// Unpacks every entry below the folder; `names` gets each name once, in the
// archive's order.
std::string unpackEntries(unzFile archive, const std::string& folder, const ZipLimits& limits,
                          std::vector<std::string>* names) {
    std::set<std::string> seen;
    uint64_t total = 0;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
        std::string name;
        if (!readEntry(archive, &name)) return "unsafe entry name";
        if (!StoragePaths::makeParentFolders(folder, name)) return "cannot make the folders of " + name;
        if (seen.insert(name).second) names->push_back(name);
        if (name.back() == '/') continue;
        const std::string failure = writeEntry(archive, folder + name, limits, &total);
        if (!failure.empty()) return failure + " (" + name + ")";
    }
    return "";
}

// Moves the unpacked entries into place, after checking that no link lies
// on the way of any of them.
std::string moveIntoPlace(const std::string& staging, const std::string& root, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!StoragePaths::hasNoLinkBelow(root, name)) return "a link lies on the path of " + name;
    }
    for (const std::string& name : names) {
        if (!StoragePaths::makeParentFolders(root, name)) return "cannot make the folders of " + name;
        if (name.back() == '/') continue;
        if (std::rename((staging + name).c_str(), (root + name).c_str()) != 0) {
            return "cannot move " + name + " into place";
        }
    }
    return "";
}

} // namespace

std::string extractZip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits,
                       const ZipNameFilter& refuses) {
    OpenArchive archive(archivePath);
    if (!archive.get()) return "not a zip archive";
    const std::string refused = checkDirectory(archive.get(), limits, refuses);
    if (!refused.empty()) return refused;
    const std::string root = StoragePaths::asFolder(folder);
    const StagingFolder staging(root);
    if (staging.path().empty()) return "cannot make a folder to unpack into";
    std::vector<std::string> names;
    const std::string failure = unpackEntries(archive.get(), staging.path(), limits, &names);
    return failure.empty() ? moveIntoPlace(staging.path(), root, names) : failure;
}

} // namespace extension
} // namespace cocos2d
