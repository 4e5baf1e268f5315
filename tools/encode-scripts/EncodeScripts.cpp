// Encodes a game's scripts: for every ".js" file below the folder it writes
// the ".jsc" file beside it (the name without its last extension, plus
// ".jsc"), which the client then runs in place of the source. Only this
// build of the client reads the files; any other falls back to the source.
//
//   encode_scripts FOLDER
//
// Prints each file written, as it is written. A script that cannot be read
// (no permission, a FIFO, a socket, a device or a link to nothing in its
// place) or does not compile, or whose file cannot be written (a full disk,
// the file-size limit, a symbolic link or a file of several names in its
// place), is reported by name with the cause and keeps its old file; a
// folder that cannot be read (the open-files limit reached among them) is
// reported by name with the cause, and its scripts keep theirs; so is an
// entry whose kind neither the listing nor a look-up gives. The other
// scripts are still encoded; the run then exits with 1 (2 on a wrong
// command line).
//
// The ".jsc" files are the encoder's own: it writes nothing through a link.
// A link in a ".jsc" file's place is left as it is, and the script reported
// as not encoded, as the engine refuses to write a program's own file
// through one; a ".jsc" file with another name (a hard link) is refused
// alike. Each folder is opened from its parent's descriptor without
// following a link, and every read and write is made relative to it. Before
// each write the folder's path is checked from the top down, one look-up a
// level: a folder on it that is no longer at its place (moved out of the
// game or within it, or replaced) is reported and left with all below it,
// so nothing more is written where it went. A move in the moment between
// that check and the write takes that one file along.
//
// The walk keeps no stack of calls and no paths: a level of the chain it
// is in holds a descriptor, a name and a place in its listing, so the depth
// of a tree costs nothing more, and every script is compiled at the same
// depth of the native stack.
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

// One folder of the chain the walk holds, from the top down to the folder it
// is in: its descriptor, its name in the folder above, what it was when
// opened (to find it moved) and where the walk goes on in its listing. The
// chain keeps nothing else a level; paths are made only to name files.
struct Level {
    int fd = -1;
    std::string name; // "" for the top
    dev_t device = 0;
    ino_t inode = 0;
    off_t next = 0; // the place in the listing after the last entry taken
};

using Chain = std::vector<Level>;

bool endsWithJs(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0; }

// The path of the chain's folders below the top, down to `levels` of them,
// each with a trailing slash ("" for the top).
std::string pathOf(const Chain& chain, std::size_t levels) {
    std::string path;
    for (std::size_t i = 1; i <= levels && i < chain.size(); ++i) path.append(chain[i].name).append(1, '/');
    return path;
}

// A folder's path for a message ("." for the top).
std::string folderName(const std::string& path) { return path.empty() ? "." : path.substr(0, path.size() - 1); }

bool reportUnreadFolder(const std::string& path, int error) {
    std::fprintf(stderr, "encode_scripts: folder %s cannot be read (%s); its scripts are not encoded\n",
                 folderName(path).c_str(), std::strerror(error));
    return false;
}

bool reportFolderCutShort(const std::string& path, int error) {
    std::fprintf(stderr, "encode_scripts: folder %s cannot be read to its end (%s); the folders in it not yet "
                 "walked are not encoded\n", folderName(path).c_str(), std::strerror(error));
    return false;
}

// A folder's entries from a place in its listing on, each with the place
// after it: the walk leaves a folder for one below and comes back where it
// was holding no more than the descriptor and that place. "." and ".." are
// passed over.
class Entries {
public:
    Entries(int fd, off_t from) : fd_(fd) {
        if (::lseek(fd, from, SEEK_SET) < 0) error_ = errno;
    }

    // The next entry; null at the end, or on an error (then error() is set).
    const dirent64* next() {
        while (error_ == 0) {
            if (at_ >= filled_) {
                const ssize_t got = ::getdents64(fd_, buffer_, sizeof buffer_);
                if (got < 0) error_ = errno;
                if (got <= 0) return nullptr;
                filled_ = got;
                at_ = 0;
            }
            const auto* entry = reinterpret_cast<const dirent64*>(buffer_ + at_);
            at_ += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return entry;
        }
        return nullptr;
    }

    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
    ssize_t filled_ = 0;
    ssize_t at_ = 0;
    alignas(dirent64) char buffer_[32768];
};

// What an entry of a folder is to the walk: a folder (never a link to one,
// which could lead back up or out) is walked; a ".js" name of anything but a
// folder is a script: a file, or what reading it then names as the cause (a
// FIFO, a socket, a device, a link to nothing or into a folder that cannot
// be searched). The kind comes from the listing, or else from a look-up;
// an entry whose kind neither gives is UNKNOWN, with the look-up's error
// (under a ".js" name it is taken for a script, whose reading names the
// cause).
enum class Kind { FOLDER, SCRIPT, OTHER, UNKNOWN };

Kind kindOf(int folder, const dirent64& entry, int* error) {
    unsigned type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat own {};
        if (::fstatat(folder, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) {
            *error = errno;
            return endsWithJs(entry.d_name) ? Kind::SCRIPT : Kind::UNKNOWN;
        }
        type = IFTODT(own.st_mode);
    }
    if (type == DT_DIR) return Kind::FOLDER;
    if (!endsWithJs(entry.d_name)) return Kind::OTHER;
    struct stat named {};
    if (type == DT_LNK && ::fstatat(folder, entry.d_name, &named, 0) == 0 && S_ISDIR(named.st_mode)) return Kind::OTHER;
    return Kind::SCRIPT;
}

// The first level of the chain that is no longer where it was: its name in
// the folder above it names nothing, or something else. 0 when every level
// is still reached from the top by its name (the top is where it is).
std::size_t firstLevelAway(const Chain& chain, std::string* cause) {
    for (std::size_t i = 1; i < chain.size(); ++i) {
        struct stat now {};
        if (::fstatat(chain[i - 1].fd, chain[i].name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
            *cause = std::strerror(errno);
            return i;
        }
        if (now.st_dev != chain[i].device || now.st_ino != chain[i].inode) {
            *cause = "its name names something else now";
            return i;
        }
    }
    return 0;
}

// The whole text of a script, or false with the script named and the cause
// printed.
bool readScript(int folder, const std::string& file, const std::string& path, std::string* text) {
    std::vector<unsigned char> bytes;
    std::string cause;
    if (cocos2d::readFileAt(folder, file, &bytes, &cause)) {
        text->assign(bytes.begin(), bytes.end());
        return true;
    }
    std::fprintf(stderr, "encode_scripts: %s%s cannot be read (%s)\n", path.c_str(), file.c_str(), cause.c_str());
    return false;
}

class Walk {
public:
    Walk(ScriptingCore* host, std::string shownTop) : host_(host), shownTop_(std::move(shownTop)) {}

    // Encodes every script below the top folder open as `top`, each folder's
    // scripts before the folders in it; false when anything was named.
    bool run(int top) {
        struct stat own {};
        if (::fstat(top, &own) != 0) return reportUnreadFolder("", errno);
        chain_.push_back(Level{top, "", own.st_dev, own.st_ino, 0});
        encodeScripts();
        while (!chain_.empty()) {
            if (!enterNextFolder()) leaveTo(chain_.size() - 1);
        }
        return ok_;
    }

private:
    // Goes on with the listing of the folder the walk is in to the next
    // folder in it, and encodes that folder's scripts; false at the end.
    bool enterNextFolder() {
        Level& here = chain_.back();
        Entries entries(here.fd, here.next);
        while (const dirent64* entry = entries.next()) {
            here.next = entry->d_off;
            int error = 0;
            if (kindOf(here.fd, *entry, &error) != Kind::FOLDER) continue;
            const int fd = ::openat(here.fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat own {};
            if (fd < 0 || ::fstat(fd, &own) != 0) {
                const int cause = errno;
                if (fd >= 0) ::close(fd);
                ok_ = reportUnreadFolder(pathOf(chain_, chain_.size()) + entry->d_name + "/", cause);
                continue;
            }
            chain_.push_back(Level{fd, entry->d_name, own.st_dev, own.st_ino, 0});
            encodeScripts();
            return true;
        }
        if (entries.error() != 0) ok_ = reportFolderCutShort(pathOf(chain_, chain_.size()), entries.error());
        return false;
    }

    // Encodes the scripts of the folder the walk has just entered, named
    // whole before the first is written; names each entry whose kind cannot
    // be learned. A folder whose listing cannot be read is named and left.
    void encodeScripts() {
        const Level& here = chain_.back();
        std::vector<std::string> scripts;
        Entries entries(here.fd, 0);
        while (const dirent64* entry = entries.next()) {
            int error = 0;
            const Kind kind = kindOf(here.fd, *entry, &error);
            if (kind == Kind::SCRIPT) scripts.push_back(entry->d_name);
            if (kind == Kind::UNKNOWN) {
                std::fprintf(stderr, "encode_scripts: %s%s cannot be looked up (%s); if it is a folder, its scripts "
                             "are not encoded\n", pathOf(chain_, chain_.size()).c_str(), entry->d_name,
                             std::strerror(error));
                ok_ = false;
            }
        }
        if (entries.error() != 0) {
            ok_ = reportUnreadFolder(pathOf(chain_, chain_.size()), entries.error());
            leaveTo(chain_.size() - 1);
            return;
        }
        if (scripts.empty()) return;
        const std::string path = pathOf(chain_, chain_.size());
        for (const std::string& script : scripts) {
            if (!encodeFile(path, script)) return; // the folder is left
        }
    }

    // Encodes one script of the folder the walk is in; false when that
    // folder (or one above it) is no longer at its place, which is then left.
    bool encodeFile(const std::string& path, const std::string& script) {
        const int folder = chain_.back().fd;
        const std::string name = path + script;
        std::string source;
        std::vector<uint8_t> file;
        if (readScript(folder, script, path, &source)) file = host_->encodeScript(source, name);
        if (file.empty()) {
            notEncoded(name);
            return true;
        }
        std::string cause;
        if (const std::size_t away = firstLevelAway(chain_, &cause)) {
            std::fprintf(stderr, "encode_scripts: folder %s is no longer at its place (%s); its scripts not yet "
                         "encoded are left\n", folderName(pathOf(chain_, away)).c_str(), cause.c_str());
            notEncoded(name);
            leaveTo(away);
            return false;
        }
        const std::string target = cutPathAtLastDot(script) + ".jsc";
        if (!cocos2d::replaceOwnFileAt(folder, target, reinterpret_cast<const char*>(file.data()), file.size(),
                                       shownTop_ + path + target)) {
            notEncoded(name);
            return true;
        }
        std::printf("%s%s\n", path.c_str(), target.c_str());
        std::fflush(stdout);
        return true;
    }

    void notEncoded(const std::string& name) {
        std::fprintf(stderr, "encode_scripts: %s not encoded\n", name.c_str());
        ok_ = false;
    }

    // Leaves the folders of the chain from `levels` down, closing them (the
    // top's descriptor stays its opener's).
    void leaveTo(std::size_t levels) {
        while (chain_.size() > levels) {
            if (chain_.size() > 1) ::close(chain_.back().fd);
            chain_.pop_back();
        }
    }

    ScriptingCore* host_;
    std::string shownTop_;
    Chain chain_;
    bool ok_ = true;
};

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
    const int top = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) return reportUnreadFolder("", errno) ? 0 : 1;
    ScriptingCore* host = ScriptingCore::getInstance();
    host->startHost();
    if (!host->getContext()) return 1;
    const bool ok = Walk(host, shownFolder(argv[1])).run(top);
    ::close(top);
    delete host; // ends the script engine before the process's own exit
    return ok ? 0 : 1;
}
