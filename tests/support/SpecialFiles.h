#pragma once

#include <string>
#include <vector>

// What may stand where a loader looks for a file and is none: a FIFO, a link
// to a device (/dev/null), a link to /dev/zero and a folder, each made as
// "<kind><extension>" in a folder ("fifo.ttf", "device.ttf", "zero.ttf",
// "folder.ttf"), with the cause the file utilities give for each.
struct SpecialFile {
    std::string path;
    std::string cause;
};

std::vector<SpecialFile> makeSpecialFiles(const std::string& folder, const std::string& extension);
