#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
namespace extension {

// Unpacks a zip archive into a folder. Every entry name must be a safe
// relative path (no absolute path, "..", backslash or NUL) and no link may
// lie on its way; entries are inflated under a per-entry and a total byte
// bound counted as the bytes come out, not as the archive claims, so an
// archive bomb stops at the bound. A refused archive leaves what was written
// before the refusal inside the folder, and nothing outside it.
struct ZipLimits {
    uint64_t entryBytes = uint64_t(256) << 20;
    uint64_t totalBytes = uint64_t(1) << 30;
    unsigned entries = 65536;
};

// Empty on success, else why the archive was refused.
std::string extractZip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits = {});

} // namespace extension
} // namespace cocos2d
