/*
 * Resolves file names to full paths and reads, writes and manages files through them. A relative
 * name is mapped once through the lookup dictionary, then tried under each search path and
 * resolution order until a regular file answers; reads open that path, while writes, removals and
 * renames skip the search and use the path they are given. The lookup settings live in one Tables
 * set behind a shared pointer: a lookup holds the set it began with, and a setter swaps in an
 * altered copy. Reading failures carry both a FileReadFailure and errno, so the code saves errno
 * around calls that could change it.
 */
#include "files/FileUtils.h"

#include "base/Log.h"
#include "files/FileReplacement.h"
#include "files/PropertyList.h"
#include "files/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace cocos2d {

const Data Data::Null;

std::string FileReadFailure::message() const {
    return missing ? path + " is not found" : "can't read " + path + ": " + cause;
}

bool FileUtils::isUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

namespace {

// A plain pointer with no lock, so it may be changed on the main thread only. setDelegate and
// destroyInstance release the reference it stands for, and the destructor clears it.
FileUtils* instance = nullptr;

// stat follows links, so a link to a regular file counts as one. The path check comes first
// because c_str() would end at an inner NUL and test another, shorter name.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return FileUtils::isUsablePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A lookup's failure that says nothing is there: no such entry, a file on
// the way where a folder would be, a name longer than any the system keeps.
bool meansAbsent(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

// Whether a lookup of the path finds something there, of any kind, or cannot
// tell (a folder on the way that cannot be searched, a loop of links).
bool isAnythingAt(const std::string& path) {
    struct stat info {};
    // This must return before errno is read below: with no stat call made, errno would still hold
    // the result of something earlier.
    if (!FileUtils::isUsablePath(path)) return false;
    return ::stat(path.c_str(), &info) == 0 || !meansAbsent(errno);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return FileUtils::isUsablePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string currentDirectory() {
    char buffer[4096];
    // getcwd fails when the folder has been removed or its path does not fit the buffer; "." still
    // names the working folder, so the result is never empty.
    return ::getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string(".");
}

std::string withSlashes(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

// An empty string stays empty. That keeps the empty resolution order empty, and keeps renameFile
// with no folder from turning "a" into "/a".
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The category's message comes back as a string of its own, whereas strerror may use a buffer
// shared between threads.
std::string messageOf(int error) { return std::generic_category().message(error); }

// Called by nftw for each entry in removeDirectory. The walk is depth first, so a folder arrives
// as FTW_DP once its contents are gone and rmdir can succeed; files and links are unlinked. A
// folder that cannot be read (FTW_DNR) or an entry that cannot be examined (FTW_NS) gives -1, and
// any nonzero result stops the walk there.
int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    if (kind == FTW_DNR || kind == FTW_NS) return -1;
    return kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

} // namespace

// One consistent set of tables: never changed once in place, so that any
// thread may read a set it holds. The full paths found with a set are kept
// beside it, under a lock of their own; a new set starts with none.
struct FileUtils::Tables {
    using Lookup = std::unordered_map<std::string, std::string>;

    Tables() = default;
    // Written out because a mutex cannot be copied, and so that `found` is left out: paths found
    // under the old settings may be wrong under the new ones. A field added to the set must be
    // added here too, or each change of the tables would reset it.
    Tables(const Tables& other)
        : defaultRoot(other.defaultRoot), searchPaths(other.searchPaths), resolutionOrders(other.resolutionOrders),
          filenameLookup(other.filenameLookup), writablePath(other.writablePath) {}

    // Ends in a slash, so a relative path can be appended directly.
    std::string defaultRoot;
    std::vector<std::string> searchPaths;
    // Starts with one empty order, because firstPlaceOf tries nothing in a search path when the
    // list has no entries.
    std::vector<std::string> resolutionOrders{""};
    // Shared by the sets until the dictionary itself changes.
    std::shared_ptr<const Lookup> filenameLookup = std::make_shared<Lookup>();
    // Empty until set; getWritablePath then picks a folder from the environment.
    std::string writablePath;

    // Mutable, as is `found`, because lookups reach the set through a pointer to const and still
    // have to record their hits.
    mutable std::mutex foundLock;
    // Keyed by the relative name after the dictionary mapping. Absolute names and misses are not
    // kept, so a file created after a failed lookup is found by the next one.
    mutable std::unordered_map<std::string, std::string> found;
};

FileUtils* FileUtils::getInstance() {
    if (!instance) {
        instance = new FileUtils();
    }
    return instance;
}

void FileUtils::destroyInstance() {
    FileUtils* old = instance;
    // Cleared before the release, so that code run by the destructor does not find the dying
    // object here.
    instance = nullptr;
    if (old) old->release();
}

void FileUtils::setDelegate(FileUtils* delegate) {
    if (delegate == instance) return;
    // The new reference is taken before the old one is dropped, so releasing the old instance
    // cannot destroy the delegate. As `instance` has already moved on by then, the old object's
    // destructor leaves it alone.
    if (delegate) delegate->retain();
    FileUtils* old = instance;
    instance = delegate;
    if (old) old->release();
}

FileUtils::FileUtils() {
    auto tables = std::make_shared<Tables>();
    tables->defaultRoot = withTrailingSlash(currentDirectory());
    tables->searchPaths.push_back(tables->defaultRoot);
    tables_ = std::move(tables);
}

FileUtils::~FileUtils() {
    // Covers an instance destroyed by a release made elsewhere: the pointer does not dangle, and
    // the next getInstance makes a new object. A replaced instance no longer matches and changes
    // nothing.
    if (instance == this) instance = nullptr;
}

// The lock covers only the copying of the pointer. The caller's copy then keeps the set alive,
// even if a setter replaces it in the middle of a lookup.
std::shared_ptr<const FileUtils::Tables> FileUtils::tables() const {
    std::lock_guard<std::mutex> guard(tablesLock_);
    return tables_;
}

std::string FileUtils::normalisedFolder(const Tables& tables, const std::string& path) const {
    // A relative path, the empty one included, lies under the default root.
    std::string folder = withSlashes(path);
    if (!isAbsolutePath(folder)) folder = tables.defaultRoot + folder;
    return withTrailingSlash(folder);
}

template <class Change>
void FileUtils::changeTables(Change change) {
    // The copy is altered before it is published, so no reader sees a half-made change. The lock
    // is not held from copy to swap: two threads changing tables at once could lose one change,
    // which is why changes belong to the main thread.
    auto changed = std::make_shared<Tables>(*tables());
    change(*changed);
    std::lock_guard<std::mutex> guard(tablesLock_);
    tables_ = std::move(changed);
}

std::string FileUtils::normalisedOrder(const std::string& order) const { return withTrailingSlash(withSlashes(order)); }

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

// The mapping is applied once: with "a" mapped to "b" and "b" to "c", "a" gives "b". The result
// may be absolute, so callers test for that after this call.
std::string FileUtils::lookedUpName(const Tables& tables, const std::string& filename) const {
    const std::string name = withSlashes(filename);
    auto mapped = tables.filenameLookup->find(name);
    return mapped == tables.filenameLookup->end() ? name : withSlashes(mapped->second);
}

std::string FileUtils::firstPlaceOf(const Tables& tables, const std::string& name,
                                   bool (*accept)(const std::string&)) const {
    if (isAbsolutePath(name)) return accept(name) ? name : std::string();
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // Search paths are the outer loop, so any order in an earlier path wins over a later path.
    // With paths "/a/" and "/b/" and orders "hd/" and "", "x.png" is tried as "/a/hd/x.png",
    // "/a/x.png", "/b/hd/x.png", then "/b/x.png". The parts join without separators because paths
    // and orders already end in a slash.
    for (const std::string& searchPath : tables.searchPaths) {
        for (const std::string& order : tables.resolutionOrders) {
            const std::string candidate = searchPath + folder + order + base;
            if (accept(candidate)) return candidate;
        }
    }
    return std::string();
}

std::string FileUtils::findInSearchPaths(const std::string& filename) const {
    if (!isUsablePath(filename)) return std::string();
    const std::shared_ptr<const Tables> tables = this->tables();
    const std::string name = lookedUpName(*tables, filename);
    if (isAbsolutePath(name)) return firstPlaceOf(*tables, name, isRegularFile);
    std::string cached;
    {
        // Held only to copy the entry out; the file checks and the search run unlocked, so a slow
        // disk does not stall other threads. Two threads may then search for the same name, and
        // each stores its own result.
        std::lock_guard<std::mutex> guard(tables->foundLock);
        auto found = tables->found.find(name);
        if (found != tables->found.end()) cached = found->second;
    }
    // A cached hit whose file has gone since is looked up afresh.
    if (!cached.empty() && isRegularFile(cached)) return cached;
    const std::string hit = firstPlaceOf(*tables, name, isRegularFile);
    std::lock_guard<std::mutex> guard(tables->foundLock);
    if (hit.empty()) {
        // Drops an entry whose file has gone and that no other place answers for.
        tables->found.erase(name);
    } else {
        tables->found[name] = hit;
    }
    return hit;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string path = findInSearchPaths(filename);
    if (path.empty() && popupNotify_ && !filename.empty()) {
        log("cocos2d: fullPathForFilename: No file found at %s. Possible missing file.", filename.c_str());
    }
    return path;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const {
    const std::string relative = withSlashes(relativeFile);
    // For "ui/menu.plist" and "a.png" the result is "ui/a.png". With no slash, rfind gives npos,
    // and adding 1 wraps to 0, so the folder part is empty. The result is not checked for
    // existence.
    return relative.substr(0, relative.rfind('/') + 1) + lookedUpName(*tables(), filename);
}

bool FileUtils::isFileExist(const std::string& filename) const { return !findInSearchPaths(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    const std::string path = withSlashes(dirPath);
    if (isAbsolutePath(path)) return isFolder(path);
    const std::shared_ptr<const Tables> tables = this->tables();
    // Resolution orders, the dictionary and the cache play no part here; each search path is
    // tested directly.
    for (const std::string& searchPath : tables->searchPaths) {
        if (isFolder(searchPath + path)) return true;
    }
    return false;
}

void FileUtils::explainNotFound(const std::string& filename, FileReadFailure* why) const {
    why->path.clear();
    if (isUsablePath(filename)) {
        const std::shared_ptr<const Tables> tables = this->tables();
        // The search is repeated with a looser test, so that a folder, a device or an unsearchable
        // place standing where the file was expected is reported instead of "not found".
        why->path = firstPlaceOf(*tables, lookedUpName(*tables, filename), isAnythingAt);
    }
    struct stat info {};
    if (!why->path.empty() && ::stat(why->path.c_str(), &info) == 0) {
        why->cause = kindCause(info.st_mode);
        return;
    }
    // Gone since the lookup, or never there.
    if (why->path.empty() || meansAbsent(errno)) {
        why->path = filename;
        why->missing = true;
        // Set after the string assignment, which could change errno, and read by messageOf just
        // below as well as by the caller.
        errno = ENOENT;
    }
    why->cause = messageOf(errno);
}

int FileUtils::openFileForReading(const std::string& filename, std::string* fullPath, FileReadFailure* failure) const {
    FileReadFailure why;
    // The path is kept in `why` first, so an open that fails for a reason such as permission
    // already names the right file.
    why.path = findInSearchPaths(filename);
    const int fd = why.path.empty() ? -1 : openFileToRead(AT_FDCWD, why.path, &why.cause);
    if (fd >= 0) {
        if (fullPath) *fullPath = std::move(why.path);
        return fd;
    }
    // Nothing regular found, or the file gone since it was.
    if (why.path.empty() || meansAbsent(errno)) explainNotFound(filename, &why);
    // Moving the strings may disturb errno, which callers are promised. On failure `fullPath` is
    // left alone, so a caller may pass the path inside its own `failure` for it, as
    // readDataFromFile does.
    const int error = errno;
    if (failure) *failure = std::move(why);
    errno = error;
    return -1;
}

bool FileUtils::readDataFromFile(const std::string& filename, Data* data, FileReadFailure* failure, size_t limit,
                                 const FileHeadCheck* head) const {
    FileReadFailure why;
    bool read = false;
    // The buffer depends on the file's size, so running out of memory is treated as an ordinary
    // read failure with ENOMEM rather than let out as an exception.
    try {
        const int fd = openFileForReading(filename, &why.path, &why);
        if (fd < 0) {
            if (failure) *failure = std::move(why);
            return false;
        }
        std::vector<unsigned char> bytes;
        read = readOpenFile(fd, limit, &bytes, &why.cause, head);
        // close may overwrite errno, which at this point explains a failed read.
        const int error = errno;
        ::close(fd);
        errno = error;
        // Assigned only after a full read, so a failed one leaves the caller's data as it was.
        if (read) data->assign(std::move(bytes));
    } catch (const std::bad_alloc&) {
        log("cocos2d: %s is too large to read", filename.c_str());
        if (why.path.empty()) why.path = filename;
        why.cause = "it is too large to read";
        errno = ENOMEM;
    }
    const int error = errno;
    if (!read && failure) *failure = std::move(why);
    errno = error;
    return read;
}

bool FileUtils::readTextFromFile(const std::string& filename, std::string* text, FileReadFailure* failure,
                                 size_t limit) const {
    Data data;
    if (!readDataFromFile(filename, &data, failure, limit)) return false;
    // Cleared only once the read has succeeded: a failure keeps the caller's text, while an empty
    // file yields an empty one.
    text->clear();
    if (!data.isNull()) text->assign(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    return true;
}

bool FileUtils::readTextOrLog(const std::string& filename, std::string* text, const char* reader, size_t limit) const {
    FileReadFailure failure;
    if (readTextFromFile(filename, text, &failure, limit)) return true;
    log("%s: %s", reader, failure.message().c_str());
    return false;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    readDataFromFile(filename, &data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    readTextFromFile(filename, &text);
    return text;
}

namespace {

// The bytes of a list file; false, with the log line of a refused list
// saying why, when the file cannot be read.
bool readListFile(const FileUtils& files, const std::string& filename, Data* data) {
    FileReadFailure failure;
    if (files.readDataFromFile(filename, data, &failure)) return true;
    PropertyList::logRefusal(failure.path, failure.missing ? "not found" : "cannot be read (" + failure.cause + ")");
    return false;
}

} // namespace

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    Data data;
    if (!readListFile(*this, filename, &data)) return ValueMap();
    return PropertyList::readMap(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filename);
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, int size) const {
    // The sign is checked before the cast, since -1 as size_t would be the largest size there is.
    if (!bytes || size <= 0) return ValueMap();
    return PropertyList::readMap(bytes, static_cast<size_t>(size));
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    Data data;
    if (!readListFile(*this, filename, &data)) return ValueVector();
    return PropertyList::readVector(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), filename);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return replaceFileContents(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return replaceFileContents(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), fullPath);
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& fullPath) const {
    std::string text;
    // If the map cannot be turned into text, the write is not attempted and the old file stays.
    return PropertyList::writeMap(map, &text) && writeStringToFile(text, fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    std::string text;
    return PropertyList::writeVector(vector, &text) && writeStringToFile(text, fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    // unlink removes a link itself rather than what it names. The path is not searched for: a
    // relative one is taken from the working directory, not from the default root.
    return isUsablePath(fullPath) && ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldName, const std::string& newName) const {
    const std::string folder = withTrailingSlash(path);
    const std::string from = folder + oldName;
    const std::string to = folder + newName;
    // rename replaces an existing file of the new name without asking.
    return isUsablePath(from) && isUsablePath(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (!isUsablePath(dirPath)) return false;
    const std::string path = isAbsolutePath(dirPath) ? dirPath : tables()->defaultRoot + dirPath;
    std::string partial;
    // Runs one step past the last character so that the end counts as a separator. For "/a/b" the
    // empty part before the first slash is skipped, then "/a" and "/a/b" are each made if absent.
    // Folders made before a failure are left in place.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && !isFolder(partial) && ::mkdir(partial.c_str(), 0755) != 0) return false;
        }
        if (i < path.size()) partial += path[i];
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& dirPath) const {
    if (!isUsablePath(dirPath)) return false;
    std::string path = isAbsolutePath(dirPath) ? dirPath : tables()->defaultRoot + dirPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat info {};
    // lstat does not follow a link, so a link to a folder is refused here. Trailing slashes had to
    // go first, because "link/" would be resolved to the folder behind it.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // FTW_DEPTH reports contents before their folder, as removeEntry needs, and FTW_PHYS keeps the
    // walk from following links out of the tree. At most 16 descriptors are held open. A failure
    // midway leaves what was not yet removed.
    return ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

long FileUtils::getFileSize(const std::string& filename) const {
    struct stat info {};
    const std::string path = findInSearchPaths(filename);
    return !path.empty() && ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// The temporary pointer keeps the set alive until the list has been copied; a returned reference
// could outlive the set.
std::vector<std::string> FileUtils::getSearchPaths() const { return tables()->searchPaths; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    changeTables([&](Tables& tables) {
        std::vector<std::string> folders;
        bool hasRoot = false;
        for (const std::string& path : paths) {
            folders.push_back(normalisedFolder(tables, path));
            // Compared after normalising, so "" or the root without its slash is recognised too.
            // With the root "/game/", the list {"mods"} becomes {"/game/mods/", "/game/"}, while a
            // root the caller lists keeps its place.
            hasRoot = hasRoot || folders.back() == tables.defaultRoot;
        }
        if (!hasRoot) folders.push_back(tables.defaultRoot);
        tables.searchPaths = std::move(folders);
    });
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    changeTables([&](Tables& tables) {
        const std::string folder = normalisedFolder(tables, path);
        tables.searchPaths.insert(front ? tables.searchPaths.begin() : tables.searchPaths.end(), folder);
    });
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const { return tables()->resolutionOrders; }

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& orders) {
    changeTables([&](Tables& tables) {
        std::vector<std::string> normalised;
        bool hasEmpty = false;
        for (const std::string& order : orders) {
            normalised.push_back(normalisedOrder(order));
            hasEmpty = hasEmpty || order.empty();
        }
        // Keeps the plain file reachable as a fallback: {"hd"} becomes {"hd/", ""}. An empty order
        // already in the list stays where the caller put it.
        if (!hasEmpty) normalised.push_back(std::string());
        tables.resolutionOrders = std::move(normalised);
    });
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    changeTables([&](Tables& tables) {
        auto& orders = tables.resolutionOrders;
        orders.insert(front ? orders.begin() : orders.end(), normalisedOrder(order));
    });
}

std::string FileUtils::getDefaultResourceRootPath() const { return tables()->defaultRoot; }

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    changeTables([&path](Tables& tables) {
        // A copy, since the field is overwritten before the loop compares against it. Only entries
        // equal to the old root move; "/game/res/" was made absolute when it was added and stays
        // under "/game/".
        const std::string old = tables.defaultRoot;
        tables.defaultRoot = withTrailingSlash(path.empty() ? currentDirectory() : withSlashes(path));
        for (std::string& folder : tables.searchPaths) {
            if (folder == old) folder = tables.defaultRoot;
        }
    });
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& dictionary) {
    auto lookup = std::make_shared<Tables::Lookup>();
    for (const auto& entry : dictionary) {
        // Entries that are not strings are skipped. The new dictionary replaces the old one whole;
        // nothing is merged.
        if (entry.second.getType() == Value::Type::STRING) (*lookup)[entry.first] = entry.second.asString();
    }
    changeTables([&lookup](Tables& tables) { tables.filenameLookup = std::move(lookup); });
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename) {
    const ValueMap dictionary = getValueMapFromFile(filename);
    auto names = dictionary.find("filenames");
    // An unreadable file arrives here as an empty map and takes this branch too, leaving the
    // current dictionary in force.
    if (names == dictionary.end() || names->second.getType() != Value::Type::MAP) {
        log("cocos2d: no filenames in the lookup dictionary %s", filename.c_str());
        return;
    }
    setFilenameLookupDictionary(names->second.asValueMap());
}

void FileUtils::setWritablePath(const std::string& path) {
    changeTables([&path](Tables& tables) { tables.writablePath = path; });
}

void FileUtils::purgeCachedEntries() {
    const std::shared_ptr<const Tables> tables = this->tables();
    // Clears only the current set's cache. A lookup already under way may still store its hit
    // afterwards. Purging also lets a file newly added to an earlier search path be seen in place
    // of a cached one that still exists.
    std::lock_guard<std::mutex> guard(tables->foundLock);
    tables->found.clear();
}

std::string FileUtils::getWritablePath() const {
    std::string path = tables()->writablePath;
    if (path.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable set to an empty string counts as unset. The choice is made again on each call
        // and is not stored in the tables.
        if (dataHome && *dataHome) {
            path = std::string(dataHome) + "/client/";
        } else if (home && *home) {
            path = std::string(home) + "/.local/share/client/";
        } else {
            path = "/tmp/client/";
        }
    }
    path = withTrailingSlash(path);
    // The result is ignored: the path is returned even when the folder could not be made.
    createDirectory(path);
    return path;
}

} // namespace cocos2d
