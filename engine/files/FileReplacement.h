#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {

// Writes a whole file so that a failed write keeps the old one: the bytes go
// to a temporary file in the target's folder, which then takes the target's
// place. What the path is stays as it was:
// - a symbolic link (or a chain of them) is written through: the file it
//   names is replaced, and a link naming a file not there yet makes that
//   file, as a plain write through the link would;
// - a regular file's replacement keeps its permission bits and, where the
//   process may set them, its owner and group; the group's bits are kept
//   only when the group is, and set-id bits never are;
// - a new file is made with mode 0644;
// - anything else (a folder, a FIFO, a device, a socket) is left untouched
//   and the write refused with a log line.
// False on any failure, the old file then whole.
bool replaceFileContents(const char* bytes, std::size_t size, const std::string& path);

} // namespace cocos2d
