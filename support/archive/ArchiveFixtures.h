/*
 * Writes a zip file through minizip, one deflated entry per pair. After a failed step ok stays
 * false and the && chains skip the remaining entry calls.
 */
#pragma once

#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

// Writes a zip archive of (entry name, content) pairs; names are stored as
// given, "../x" included.
inline bool writeZipArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose comes before ok in the condition, so the archive is closed and its handle released
    // even after an entry failed.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}
