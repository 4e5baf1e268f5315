#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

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

// Reads a whole regular file opened as above, as readOpenFile reads; false,
// errno set, when it cannot.
bool readRegularFile(const std::string& path, std::string* contents);

// Why a thing of that kind is not read as a file ("it is a FIFO, not a
// regular file"); errno set to match: EISDIR for a folder, EINVAL otherwise.
std::string kindCause(mode_t mode);

// Opens for reading what `name` names in the folder open as `folder`
// (AT_FDCWD: the working folder; an absolute name stands for itself),
// following links as the system does, when it is a regular file: a folder,
// a FIFO, a device or a socket is refused without waiting for a peer (the
// open does not block; reads then do, as on any file). Closed on exec. -1
// with errno set and `cause` saying why when it cannot be opened so.
int openFileToRead(int folder, const std::string& name, std::string* cause);

// What a file that tells no size (as those of /proc do) may give at most.
constexpr std::size_t unsizedFileLimit = 16u * 1024u * 1024u;

// What a reader tells of a file from its first bytes, before it reads the
// rest (a picture's signature, a header): the first `size` bytes (all of a
// shorter file) and the size the file tells (0 when it tells none) go to
// `check`, which answers "" to read on, or why the file is refused.
struct FileHeadCheck {
    std::size_t size = 0;
    std::string (*check)(const unsigned char* head, std::size_t headSize, unsigned long long fileSize) = nullptr;
};

// Every byte of a regular file open for reading, and no more than it held
// when this began: a file growing meanwhile gives what it held then, one
// that tells no size what it gives up to unsizedFileLimit. A file of more
// than `limit` bytes is not read (EFBIG, "it is larger than N bytes"), nor
// is one whose first bytes `head` refuses (EINVAL, its answer the cause):
// nothing past them is read. False with errno set and `cause` saying why
// on any error, a read failing part way too.
bool readOpenFile(int fd, std::size_t limit, std::vector<unsigned char>* bytes, std::string* cause,
                  const FileHeadCheck* head = nullptr);

// openFileToRead and readOpenFile in one: the bytes of the regular file
// `name` names in the folder open as `folder`; false with errno set and
// `cause` saying why.
bool readFileAt(int folder, const std::string& name, std::vector<unsigned char>* bytes, std::string* cause,
                std::size_t limit = static_cast<std::size_t>(-1));

// Why no regular file at `path` can be opened for reading and writing, or
// made there when nothing is there yet (a link to nothing makes the file it
// names), as a program that keeps its data in the file opens it: the kind
// of what is there ("it is a FIFO, not a regular file"), or the system's
// cause ("Permission denied" for a file or a folder on the way the process
// may not use, "Too many levels of symbolic links", "No such file or
// directory" for a folder that is not there). "" when nothing stands in the
// way. Nothing is made or changed.
std::string cannotOpenForWriting(const std::string& path);

} // namespace cocos2d
