// Encodes a game's scripts: for every ".js" file below the folder it writes
// the ".jsc" file beside it (the name without its last extension, plus
// ".jsc"), which the client then runs in place of the source. Only this
// build of the client reads the files; any other falls back to the source.
//
//   encode_scripts FOLDER
//
// Prints each file written. A script that cannot be read (no permission, a
// FIFO, a socket, a device or a link to nothing in its place) or does not
// compile, or whose file cannot be written (a full disk, the file-size
// limit, a symbolic link or a file of several names in its place), is
// reported by name with the cause and keeps its old file; a folder that
// cannot be read is reported by name with the cause, and its scripts keep
// theirs. The other scripts are still encoded; the run then exits with 1 (2
// on a wrong command line).
//
// The ".jsc" files are the encoder's own: it writes nothing through a link.
// A link in a ".jsc" file's place is left as it is, and the script reported
// as not encoded, as the engine refuses to write a program's own file
// through one; a ".jsc" file with another name (a hard link) is refused
// alike. Each folder is opened from its parent's descriptor without
// following a link, and every read and write is made relative to it: a
// folder renamed or replaced by a link while the encoder runs never leads it
// outside. So nothing outside the folder is written or made.
#include "FileSizeLimit.h"
#include "ScriptingCore.h"
#include "files/FileReplacement.h"
#include "files/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder of the tree being encoded, open as a descriptor.
struct Folder {
    int fd = -1;
    std::string name;  // its path below the top, with a trailing slash ("" for the top)
    std::string shown; // its whole path, with a trailing slash, for the engine's log lines
};

// What a folder holds that the walk goes on with.
struct Listing {
    std::vector<std::string> scripts;
    std::vector<std::string> subfolders;
};

bool endsWithJs(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0; }

// The whole text of a script, or false with the script named and the cause
// printed.
bool readScript(const Folder& folder, const std::string& file, std::string* text) {
    std::vector<unsigned char> bytes;
    std::string cause;
    if (cocos2d::readFileAt(folder.fd, file, &bytes, &cause)) {
        text->assign(bytes.begin(), bytes.end());
        return true;
    }
    std::fprintf(stderr, "encode_scripts: %s%s cannot be read (%s)\n", folder.name.c_str(), file.c_str(),
                 cause.c_str());
    return false;
}

bool encodeFile(ScriptingCore* host, const Folder& folder, const std::string& script) {
    const std::string name = folder.name + script;
    std::string source;
    std::vector<uint8_t> file;
    if (readScript(folder, script, &source)) file = host->encodeScript(source, name);
    const std::string target = cutPathAtLastDot(script) + ".jsc";
    if (file.empty() || !cocos2d::replaceOwnFileAt(folder.fd, target, reinterpret_cast<const char*>(file.data()),
                                                   file.size(), folder.shown + target)) {
        std::fprintf(stderr, "encode_scripts: %s not encoded\n", name.c_str());
        return false;
    }
    std::printf("%s%s\n", folder.name.c_str(), target.c_str());
    return true;
}

bool reportUnreadFolder(const std::string& name, int error) {
    std::fprintf(stderr, "encode_scripts: folder %s cannot be read (%s); its scripts are not encoded\n",
                 name.empty() ? "." : name.c_str(), std::strerror(error));
    return false;
}

// Sorts a folder's entries: a folder (never a link to one, which could lead
// back up or out) is walked; a ".js" name of anything but a folder is a
// script: a file, or what reading it then names as the cause (a FIFO, a
// socket, a device, a link to nothing, a name whose kind cannot be told).
void sortEntry(int folder, const char* entry, Listing* listing) {
    struct stat own {};
    if (::fstatat(folder, entry, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(own.st_mode)) {
        listing->subfolders.push_back(entry);
        return;
    }
    struct stat named {};
    const bool namesFolder = ::fstatat(folder, entry, &named, 0) == 0 && S_ISDIR(named.st_mode);
    if (endsWithJs(entry) && !namesFolder) listing->scripts.push_back(entry);
}

// The entries of a folder; false, errno set, when it cannot be read whole.
bool listFolder(const Folder& folder, Listing* listing) {
    const int copy = ::dup(folder.fd);
    DIR* stream = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!stream) {
        if (copy >= 0) ::close(copy);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            sortEntry(folder.fd, entry->d_name, listing);
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(stream);
    errno = error;
    return error == 0;
}

// Encodes the scripts of a folder, then the folders below it, each opened
// from this one's descriptor and never through a link.
bool encodeFolder(ScriptingCore* host, const Folder& folder) {
    Listing listing;
    if (!listFolder(folder, &listing)) return reportUnreadFolder(folder.name, errno);
    bool ok = true;
    for (const std::string& script : listing.scripts) ok = encodeFile(host, folder, script) && ok;
    for (const std::string& name : listing.subfolders) {
        Folder below{-1, folder.name + name + "/", folder.shown + name + "/"};
        below.fd = ::openat(folder.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below.fd < 0) {
            ok = reportUnreadFolder(below.name.substr(0, below.name.size() - 1), errno) && ok;
            continue;
        }
        ok = encodeFolder(host, below) && ok;
        ::close(below.fd);
    }
    return ok;
}

// The path given, made absolute, with one trailing slash.
std::string shownFolder(const char* given) {
    std::error_code error;
    std::string path = std::filesystem::absolute(given, error).string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path == "/" ? path : path + "/";
}

} // namespace

int main(int argc, char** argv) {
    platform::reportWritesPastTheFileSizeLimit();
    std::error_code error;
    if (argc != 2 || !std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "usage: encode_scripts FOLDER\n");
        return 2;
    }
    const Folder top{::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC), "", shownFolder(argv[1])};
    if (top.fd < 0) return reportUnreadFolder("", errno) ? 0 : 1;
    ScriptingCore* host = ScriptingCore::getInstance();
    host->startHost();
    if (!host->getContext()) return 1;
    const bool ok = encodeFolder(host, top);
    ::close(top.fd);
    delete host; // ends the script engine before the process's own exit
    return ok ? 0 : 1;
}
