#include "extension/ZipExtraction.h"

#include "extension/StoragePaths.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {
namespace extension {

namespace {

class OpenArchive {
public:
    explicit OpenArchive(const std::string& path) : file_(unzOpen64(path.c_str())) {}
    ~OpenArchive() {
        if (file_) unzClose(file_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    unzFile get() const { return file_; }

private:
    unzFile file_;
};

// The current entry's name; false when it is not a safe relative path (a
// NUL inside the stored name shows as a length mismatch).
bool entryName(unzFile archive, std::string* name) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (info.size_filename == 0 || info.size_filename > 4096) return false;
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    name->assign(buffer.data());
    if (name->size() != info.size_filename) return false;
    std::string path = *name;
    if (!path.empty() && path.back() == '/') path.pop_back();
    return StoragePaths::isSafeRelativePath(path);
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
            failure = "entry too large";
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
    if (!failure.empty()) unlink(path.c_str());
    return failure;
}

// Every name is checked before anything is written.
std::string checkNames(unzFile archive, const ZipLimits& limits) {
    unsigned entries = 0;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
        if (++entries > limits.entries) return "too many entries";
        std::string name;
        if (!entryName(archive, &name)) return "unsafe entry name";
    }
    return entries == 0 ? "empty archive" : "";
}

} // namespace

std::string extractZip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits) {
    OpenArchive archive(archivePath);
    if (!archive.get()) return "not a zip archive";
    const std::string refused = checkNames(archive.get(), limits);
    if (!refused.empty()) return refused;
    const std::string root = StoragePaths::asFolder(folder);
    uint64_t total = 0;
    for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK; step = unzGoToNextFile(archive.get())) {
        std::string name;
        if (!entryName(archive.get(), &name)) return "unsafe entry name";
        if (!StoragePaths::makeParentFolders(root, name)) return "cannot make the folders of " + name;
        if (name.back() == '/') continue;
        const std::string failure = writeEntry(archive.get(), root + name, limits, &total);
        if (!failure.empty()) return failure + " (" + name + ")";
    }
    return "";
}

} // namespace extension
} // namespace cocos2d
