#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace cocos2d {

// Opens a path only when it names a regular file: a symbolic link at the
// path is not followed, and a FIFO, a device or a socket is refused without
// waiting for a peer (the descriptor is opened non-blocking, which changes
// nothing for a regular file). `flags` are those of open(2); the descriptor
// is closed on exec. -1 with errno set when the path cannot be opened so:
// ELOOP for a link, EISDIR for a folder, ENXIO or EINVAL for the rest.
int openRegularFile(const std::string& path, int flags, mode_t mode = 0644);

// A stream (fdopen(3) of that mode) on a regular file opened as above;
// null, errno set, when it cannot be opened so.
std::FILE* openRegularStream(const std::string& path, int flags, const char* mode);

// Reads a whole regular file opened as above; false, errno set, when it
// cannot.
bool readRegularFile(const std::string& path, std::string* contents);

} // namespace cocos2d
