// The assets manager's manifest reader over any text: it reads or refuses,
// what it reads never names a path that leaves the storage folder or takes
// the name of the manager's own files, and its version is readable.
#include "FuzzCheck.h"
#include "extension/Manifest.h"
#include "extension/StoragePaths.h"
#include "extension/UpdateStaging.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cocos2d::extension::Manifest;
    using cocos2d::extension::StoragePaths::isSafeRelativePath;
    Manifest* manifest = new Manifest("fuzz.manifest");
    const bool read = manifest->parse(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(read == manifest->isLoaded());
    using cocos2d::extension::UpdateStaging;
    for (const auto& asset : manifest->getAssets()) {
        FUZZ_CHECK(isSafeRelativePath(asset.first) && !UpdateStaging::isReservedName(asset.first));
    }
    for (const std::string& path : manifest->getSearchPaths()) {
        FUZZ_CHECK(isSafeRelativePath(path) && !UpdateStaging::isReservedName(path));
    }
    FUZZ_CHECK(!read || Manifest::isVersion(manifest->getVersion()));
    FUZZ_CHECK(Manifest::compareVersions(manifest->getVersion(), manifest->getVersion()) == 0);
    manifest->release();
    return 0;
}
