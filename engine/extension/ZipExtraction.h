#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {
namespace extension {

// Unpacks a zip archive into a folder. Every entry name must be a safe
// relative path (no absolute path, "..", backslash or NUL) and no link may
// lie on its way; entries are inflated under a per-entry and a total byte
// bound, checked against the sizes the archive declares before anything is
// written and again as the bytes come out, so an archive bomb stops at the
// bound. The entries are unpacked into a temporary folder inside the folder
// and moved into place only once the whole archive was read: a refused
// archive installs nothing (only a move that fails, such as onto a folder
// of the same name, leaves the entries moved before it).
struct ZipLimits {
    uint64_t entryBytes = uint64_t(256) << 20;
    uint64_t totalBytes = uint64_t(1) << 30;
    unsigned entries = 65536;
};

// The start of the name of the temporary folder an archive is unpacked
// into (one a crash left behind holds nothing to keep).
constexpr char unpackingFolderPrefix[] = ".unpacking-";

// Whether an entry name (a folder's without its trailing slash) is refused.
using ZipNameFilter = std::function<bool(const std::string& name)>;

// Empty on success, else why the archive was refused; an entry whose name
// `refuses` refuses the whole archive as an unsafe name does.
std::string extractZip(const std::string& archivePath, const std::string& folder, const ZipLimits& limits = {},
                       const ZipNameFilter& refuses = nullptr);

} // namespace extension
} // namespace cocos2d
