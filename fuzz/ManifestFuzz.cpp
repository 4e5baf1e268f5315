// The assets manager's manifest reader over any text: it reads or refuses,
// and what it reads never names a path that leaves the storage folder.
#include "FuzzCheck.h"
#include "extension/Manifest.h"
#include "extension/StoragePaths.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cocos2d::extension::Manifest;
    using cocos2d::extension::StoragePaths::isSafeRelativePath;
    Manifest* manifest = new Manifest("fuzz.manifest");
    const bool read = manifest->parse(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(read == manifest->isLoaded());
    for (const auto& asset : manifest->getAssets()) FUZZ_CHECK(isSafeRelativePath(asset.first));
    for (const std::string& path : manifest->getSearchPaths()) FUZZ_CHECK(isSafeRelativePath(path));
    manifest->release();
    return 0;
}
