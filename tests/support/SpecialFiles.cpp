/*
 * Puts four things that are no regular file into an existing folder and pairs each path with the
 * cause text a test expects for it.
 */
#include "SpecialFiles.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

std::vector<SpecialFile> makeSpecialFiles(const std::string& folder, const std::string& extension) {
    const std::string fifo = folder + "/fifo" + extension;
    // A taken name makes mkfifo fail, so a second call with the same folder and extension throws
    // here.
    if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("no FIFO can be made at " + fifo);
    const std::string device = folder + "/device" + extension;
    const std::string zero = folder + "/zero" + extension;
    const std::string inner = folder + "/folder" + extension;
    std::filesystem::create_symlink("/dev/null", device);
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_directory(inner);
    return {{fifo, "it is a FIFO, not a regular file"},
            {device, "it is a device, not a regular file"},
            {zero, "it is a device, not a regular file"},
            {inner, "it is a folder, not a regular file"}};
}
