// Zip extraction of any bytes into a scratch folder: it unpacks or refuses,
// nothing is ever written outside the folder, and a refused archive leaves
// the (empty) folder empty.
#include "FuzzCheck.h"
#include "extension/ZipExtraction.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

bool isEmptyFolder(const std::string& path) {
    DIR* folder = opendir(path.c_str());
    if (!folder) return false;
    bool empty = true;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") empty = false;
    }
    closedir(folder);
    return empty;
}

// The scratch folder, removed (empty by then) when the run ends.
struct Scratch {
    std::string path;
    ~Scratch() { rmdir(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch{[] {
        char pattern[] = "/tmp/archive-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        FUZZ_CHECK(made);
        return std::string(made);
    }()};
    const std::string archive = scratch.path + "/input.zip";
    const std::string folder = scratch.path + "/out";
    const std::string outside = scratch.path + "/escaped";
    std::FILE* file = std::fopen(archive.c_str(), "wb");
    FUZZ_CHECK(file);
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    mkdir(folder.c_str(), 0755);
    cocos2d::extension::ZipLimits limits;
    limits.entryBytes = 1 << 20;
    limits.totalBytes = 4 << 20;
    const bool refused = !cocos2d::extension::extractZip(archive, folder, limits).empty();
    FUZZ_CHECK(access(outside.c_str(), F_OK) != 0);
    FUZZ_CHECK(!refused || isEmptyFolder(folder));
    nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    std::remove(archive.c_str());
    return 0;
}
