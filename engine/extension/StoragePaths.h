#pragma once

#include <string>
#include <unordered_set>

namespace cocos2d {
namespace extension {

// Checks on paths that come from a remote server (manifest entries, archive
// entries) before anything is written under a storage folder.
namespace StoragePaths {

// Folders found to be real folders (no links) by the calls of one pass over
// many paths below one storage folder, while nothing else changes it (the
// updater holds its lock): each is looked at once, however many paths lie
// in it.
using KnownFolders = std::unordered_set<std::string>;

// A relative path that stays inside the folder it is joined to: not empty,
// not absolute, no ".." segment, no backslash, no NUL, no drive colon.
bool isSafeRelativePath(const std::string& path);

// Whether no existing part of `relative` below `root` is a symbolic link, so
// writing to root + relative cannot leave the root.
// The folders of `known` are passed over.
bool hasNoLinkBelow(const std::string& root, const std::string& relative, KnownFolders* known = nullptr);

// Makes the folders of root + relative's parent, refusing links on the way.
bool makeParentFolders(const std::string& root, const std::string& relative, KnownFolders* known = nullptr);

// Paths relative to a storage folder that are to go before anything new is
// put there (the files that a new version drops).
using GonePaths = std::unordered_set<std::string>;

// Whether root + relative's parent folders could be made: none of its
// existing parts is a link or anything but a folder, parts that `gone`
// names counting as absent.
bool canMakeParentFolders(const std::string& root, const std::string& relative, KnownFolders* known = nullptr,
                          const GonePaths* gone = nullptr);

// A folder path with one trailing slash.
std::string asFolder(std::string path);

} // namespace StoragePaths

} // namespace extension
} // namespace cocos2d
