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
//   and the write refused.
//
// A target has one temporary name, ".<name>.writing" beside it (or, where
// that would pass the longest name a folder entry may have, ".~<digest of
// the name>.writing"): a write cut short by a kill leaves at most that file,
// which the next write of the target takes up. Writers of one target (in
// this process or another) take the temporary file in turn, under a lock.
// A file of that name that is not the writer's own (not a regular file of
// the process's user with one link) is never touched, and the write refused.
// A write that fails removes its temporary file; where the folder no longer
// lets it (its mode changed meanwhile), see removeTemporaryFilesLeft.
//
// Where no temporary file can take the target's place because the folder
// refuses it (a folder the process may not write, a sticky folder whose
// files are another user's), an existing file the process may write is
// written in place: room for the new bytes is taken first, so a full disk
// or the file-size limit refuses the write with the file untouched; a write
// failing after that puts the old bytes back where the process may read
// them. A kill during an in-place write may leave the file part written.
//
// A program's own file, in a folder of its own, is written with a link at
// its path refused (LinkAtPath::REFUSED), the link left as it is; so is a
// file with more than one name (a hard link), whose other name may lie
// outside the folder.
//
// The folder is looked up once, and the temporary file, the rename and an
// in-place write are all made relative to it.
//
// False on any failure, with a log line saying why; the old file then whole.
enum class LinkAtPath { WRITTEN_THROUGH, REFUSED };
bool replaceFileContents(const char* bytes, std::size_t size, const std::string& path,
                         LinkAtPath link = LinkAtPath::WRITTEN_THROUGH);

// The same for a program's own file named `name` (no slash) in the folder
// open as the descriptor `folder` (O_PATH will do), as LinkAtPath::REFUSED
// writes it: nothing but that folder's entries is looked up or changed, so
// a folder on its path renamed or replaced by a link meanwhile changes
// nothing of where the bytes go. `shown` names the file in log lines.
bool replaceOwnFileAt(int folder, const std::string& name, const char* bytes, std::size_t size,
                      const std::string& shown);

// A temporary file that a failed write could not remove, as its folder no
// longer let it (made unsearchable or read-only meanwhile), is named in the
// log and kept in mind, with a descriptor of its folder: each later write
// of the process tries again to remove it (only that file, and only while
// no writer holds it), logging when it does. This tries again too, logs
// each file still left with the cause, and answers how many are.
std::size_t removeTemporaryFilesLeft();

} // namespace cocos2d
