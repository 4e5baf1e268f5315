// Zip extraction of any bytes into a scratch folder: it unpacks or refuses,
// and nothing is ever written outside the folder.
#include "FuzzCheck.h"
#include "extension/ZipExtraction.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = [] {
        char pattern[] = "/tmp/archive-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        FUZZ_CHECK(made);
        return std::string(made);
    }();
    const std::string archive = scratch + "/input.zip";
    const std::string folder = scratch + "/out";
    const std::string outside = scratch + "/escaped";
    std::FILE* file = std::fopen(archive.c_str(), "wb");
    FUZZ_CHECK(file);
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    mkdir(folder.c_str(), 0755);
    cocos2d::extension::ZipLimits limits;
    limits.entryBytes = 1 << 20;
    limits.totalBytes = 4 << 20;
    cocos2d::extension::extractZip(archive, folder, limits);
    FUZZ_CHECK(access(outside.c_str(), F_OK) != 0);
    nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    std::remove(archive.c_str());
    return 0;
}
