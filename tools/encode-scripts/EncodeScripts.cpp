// Encodes a game's scripts: for every ".js" file below the folder it writes
// the ".jsc" file beside it (the name without its last extension, plus
// ".jsc"), which the client then runs in place of the source. Only this
// build of the client reads the files; any other falls back to the source.
//
//   encode_scripts FOLDER
//
// Standard output lists each file written, as it is written, one a line,
// and nothing else; every name the encoder prints is escaped (see
// EscapedName.h), so that no name breaks a line. Every cause goes to
// standard error beside the name it concerns, the engine's lines too (a
// write refused, a compile error): all that the process prints on standard
// output but the list goes to standard error.
//
// A script that cannot be read (no permission, a FIFO, a socket, a device
// or a link to nothing in its place), is larger than the script engine
// compiles (refused from its size, unread, in the client's words), or does
// not compile, or whose file cannot be written (a full disk, the file-size
// limit, a symbolic link or a file of several names in its place), is
// reported by name with the cause and keeps its old file; a folder that
// cannot be read (the open-files limit reached among them) is reported by
// name with the cause, and its scripts keep theirs; so is an entry whose
// kind neither the listing nor a look-up gives, and a temporary file that a
// failed write could not remove by the end of the run. The other scripts
// are still encoded; the run then exits with 1. A top folder that cannot
// be opened is named with the cause (exit 1); a wrong command line gets
// the usage (exit 2).
//
// The ".jsc" files are the encoder's own: it writes nothing through a link.
// A link in a ".jsc" file's place is left as it is, and the script reported
// as not encoded, as the engine refuses to write a program's own file
// through one; a ".jsc" file with another name (a hard link) is refused
// alike. Each folder is opened from its parent's descriptor without
// following a link, and every read and write is made relative to it.
//
// Before each write the encoder makes sure that the folder it writes in is
// still at its place, reached from the top by its path, at a cost that does
// not grow with the depth: each folder is looked up in its parent once, as
// it is entered, and watched from then on for being moved (FolderMoves).
// Only once a watch tells of a move is the path checked from the top down,
// one look-up a level; a folder that cannot be watched is looked up in its
// parent before each write. A folder on the path that is no longer at its
// place (moved out of the game or within it, or replaced) is reported and
// left with all below it, so nothing more is written where it went. A move
// in the moment between that check and the write takes that one file along.
//
// The walk keeps no stack of calls: a level of the chain it is in holds a
// descriptor, a name, its watch and a place in its listing, and the path of
// the folder it is in grows and shrinks by a name as it goes down and up,
// so every script is compiled at the same depth of the native stack.
#include "EscapedName.h"
#include "FileSizeLimit.h"
#include "FolderMoves.h"
#include "ScriptingCore.h"
#include "files/FileReplacement.h"
#include "files/FileUtils.h"
#include "files/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One folder of the chain the walk holds, from the top down to the folder it
// is in: its descriptor, its name in the folder above, what it was when
// opened (to find it moved), where the walk goes on in its listing, its
// watch and where its name begins in the walk's path.
struct Level {
    int fd = -1;
    std::string name; // "" for the top
    dev_t device = 0;
    ino_t inode = 0;
    off_t next = 0;  // the place in the listing after the last entry taken
    int watch = -1;  // -1: none (the top, which is the game wherever it goes)
    std::size_t pathStart = 0;
};

using Chain = std::vector<Level>;

bool endsWithJs(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0; }

// A folder's path for a message ("." for the top), from the path with its
// trailing slash.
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

// Whether a level of the chain below the top is still at its place: its
// name in the folder above it names it; else `cause` says what it names.
bool atItsPlace(const Chain& chain, std::size_t level, std::string* cause) {
    struct stat now {};
    if (::fstatat(chain[level - 1].fd, chain[level].name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        *cause = std::strerror(errno);
        return false;
    }
    if (now.st_dev == chain[level].device && now.st_ino == chain[level].inode) return true;
    *cause = "its name names something else now";
    return false;
}

// The whole text of a script, or false with the script named (as `name`)
// and the cause printed. A script larger than the script engine compiles
// is refused from its size, unread, in the client's words.
bool readScript(int folder, const std::string& file, const std::string& name, std::string* text) {
    std::vector<unsigned char> bytes;
    std::string cause;
    if (cocos2d::readFileAt(folder, file, &bytes, &cause, maxScriptSourceBytes)) {
        text->assign(bytes.begin(), bytes.end());
        return true;
    }
    if (errno == EFBIG) {
        std::fprintf(stderr, "encode_scripts: %s\n", cocos2d::FileReadFailure{name, cause}.message().c_str());
    } else {
        std::fprintf(stderr, "encode_scripts: %s cannot be read (%s)\n", name.c_str(), cause.c_str());
    }
    return false;
}

class Walk {
public:
    Walk(ScriptingCore* host, std::string shownTop, std::FILE* list)
        : host_(host), shownTop_(std::move(shownTop)), list_(list) {}

    // Encodes every script below the top folder open as `top`, each folder's
    // scripts before the folders in it; false when anything was named.
    bool run(int top) {
        struct stat own {};
        if (::fstat(top, &own) != 0) return reportUnreadFolder("", errno);
        chain_.push_back(Level{top, "", own.st_dev, own.st_ino, 0, -1, 0});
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
                ok_ = reportUnreadFolder(path_ + escapedName(entry->d_name) + "/", cause);
                continue;
            }
            if (enter(fd, entry->d_name, own)) encodeScripts();
            return true;
        }
        if (entries.error() != 0) ok_ = reportFolderCutShort(path_, entries.error());
        return false;
    }

    // Takes the folder open as `fd` for the next level of the chain, watched
    // from now on; false, the folder left and named, when it moved before
    // its watch began.
    bool enter(int fd, const std::string& name, const struct stat& own) {
        chain_.push_back(Level{fd, name, own.st_dev, own.st_ino, 0, moves_.watch(fd), path_.size()});
        path_.append(escapedName(name)).append(1, '/');
        if (chain_.back().watch < 0) unwatched_.push_back(chain_.size() - 1);
        std::string cause;
        if (atItsPlace(chain_, chain_.size() - 1, &cause)) return true;
        leaveAway(chain_.size() - 1, cause);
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
                             "are not encoded\n", path_.c_str(), escapedName(entry->d_name).c_str(),
                             std::strerror(error));
                ok_ = false;
            }
        }
        if (entries.error() != 0) {
            ok_ = reportUnreadFolder(path_, entries.error());
            leaveTo(chain_.size() - 1);
            return;
        }
        for (const std::string& script : scripts) {
            if (!encodeFile(script)) return; // the folder is left
        }
    }

    // Encodes one script of the folder the walk is in; false when that
    // folder (or one above it) is no longer at its place, which is then
    // left. No failure to allocate leaves it: the script is named.
    bool encodeFile(const std::string& script) {
        const std::string name = path_ + escapedName(script);
        try {
            return encodeNamed(script, name);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "encode_scripts: %s cannot be encoded in the memory there is\n", name.c_str());
            notEncoded(name);
            return true;
        }
    }

    bool encodeNamed(const std::string& script, const std::string& name) {
        const int folder = chain_.back().fd;
        std::vector<uint8_t> file;
        {
            std::string source;
            if (readScript(folder, script, name, &source)) file = host_->encodeScript(source, name);
        }
        if (file.empty()) {
            notEncoded(name);
            return true;
        }
        std::string cause;
        if (const std::size_t away = firstLevelAway(&cause)) {
            notEncoded(name);
            leaveAway(away, cause);
            return false;
        }
        const std::string target = cutPathAtLastDot(script) + ".jsc";
        const std::string shown = path_ + escapedName(target);
        if (!cocos2d::replaceOwnFileAt(folder, target, reinterpret_cast<const char*>(file.data()), file.size(),
                                       shownTop_ + shown)) {
            notEncoded(name);
            return true;
        }
        std::fprintf(list_, "%s\n", shown.c_str());
        std::fflush(list_);
        return true;
    }

    // The first level of the chain that is no longer at its place, or 0.
    // Only the levels no watch vouches for are looked up: every level once
    // a watch told of a move, else those without a watch.
    std::size_t firstLevelAway(std::string* cause) {
        if (moves_.anyMoved()) {
            for (std::size_t level = 1; level < chain_.size(); ++level) {
                if (!atItsPlace(chain_, level, cause)) return level;
            }
            return 0;
        }
        for (const std::size_t level : unwatched_) {
            if (!atItsPlace(chain_, level, cause)) return level;
        }
        return 0;
    }

    // Names a level no longer at its place and leaves it, with all below.
    void leaveAway(std::size_t level, const std::string& cause) {
        const std::string path = level + 1 < chain_.size() ? path_.substr(0, chain_[level + 1].pathStart) : path_;
        std::fprintf(stderr, "encode_scripts: folder %s is no longer at its place (%s); its scripts not yet "
                     "encoded are left\n", folderName(path).c_str(), cause.c_str());
        ok_ = false;
        leaveTo(level);
    }

    void notEncoded(const std::string& name) {
        std::fprintf(stderr, "encode_scripts: %s not encoded\n", name.c_str());
        ok_ = false;
    }

    // Leaves the folders of the chain from `levels` down, closing them (the
    // top's descriptor stays its opener's).
    void leaveTo(std::size_t levels) {
        while (chain_.size() > levels) {
            const Level& level = chain_.back();
            if (chain_.size() > 1) {
                moves_.unwatch(level.watch);
                ::close(level.fd);
            }
            if (!unwatched_.empty() && unwatched_.back() == chain_.size() - 1) unwatched_.pop_back();
            path_.resize(level.pathStart);
            chain_.pop_back();
        }
    }

    ScriptingCore* host_;
    std::string shownTop_;
    std::FILE* list_;
    Chain chain_;
    // The path of the folder the walk is in below the top, escaped, with a
    // trailing slash ("" for the top).
    std::string path_;
    // The levels without a watch, from the top down.
    std::vector<std::size_t> unwatched_;
    FolderMoves moves_;
    bool ok_ = true;
};

// The path given, made absolute, with one trailing slash.
std::string shownFolder(const char* given) {
    std::error_code error;
    std::string path = std::filesystem::absolute(given, error).string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path == "/" ? path : path + "/";
}

// Keeps standard output for the list of files written and makes the
// process's standard output a copy of its standard error, so that every
// other line printed there (the engine's log, the script host's errors)
// goes to standard error. Null, errno set, when it cannot.
std::FILE* takeStandardOutput() {
    const int list = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (list < 0) return nullptr;
    std::FILE* stream = ::fdopen(list, "w");
    if (stream && ::dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) return stream;
    const int error = errno;
    if (stream) std::fclose(stream);
    else ::close(list);
    errno = error;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    platform::reportWritesPastTheFileSizeLimit();
    if (argc != 2) {
        std::fprintf(stderr, "usage: encode_scripts FOLDER\n");
        return 2;
    }
    std::FILE* list = takeStandardOutput();
    if (!list) {
        std::fprintf(stderr, "encode_scripts: standard output cannot be kept for the files written (%s)\n",
                     std::strerror(errno));
        return 1;
    }
    const int top = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        std::fprintf(stderr, "encode_scripts: folder %s cannot be read (%s); its scripts are not encoded\n",
                     escapedName(argv[1]).c_str(), std::strerror(errno));
        return 1;
    }
    ScriptingCore* host = ScriptingCore::getInstance();
    host->startHost();
    if (!host->getContext()) {
        std::fprintf(stderr, "encode_scripts: the script engine cannot be started\n");
        return 1;
    }
    bool ok = Walk(host, escapedName(shownFolder(argv[1])), list).run(top);
    ok = cocos2d::removeTemporaryFilesLeft() == 0 && ok;
    ::close(top);
    delete host; // ends the script engine before the process's own exit
    std::fclose(list);
    return ok ? 0 : 1;
}
