#pragma once

#include <string>

namespace runtime {

// Paths of uploaded files stay inside the upload folder.

// Longest path that an upload may name.
constexpr size_t maxUploadPathLength = 4096;

// Whether the path may name a file below the upload folder as written: not
// empty, relative, without a ".." segment, "\" or NUL, and not too long.
bool isConfinedRelativePath(const std::string& path);

// Makes the missing folders of the path below the folder and gives the
// file's full name in `target`. 0, or an error number: EACCES when the path
// is not confined, names the file-times record or leads through it, or a
// folder on its way, with its symbolic links followed, lies outside the
// folder; else the error of a folder that could not be made (or of the
// upload folder itself).
int prepareUploadTarget(const std::string& folder, const std::string& path, std::string& target);

// The same check without making folders, for a removal: a folder on the way
// that does not exist leaves a target that does not exist either.
int locateUploadTarget(const std::string& folder, const std::string& path, std::string& target);

} // namespace runtime
