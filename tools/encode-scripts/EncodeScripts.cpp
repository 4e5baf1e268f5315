// Encodes a game's scripts: for every ".js" file below the folder it writes
// the ".jsc" file beside it (the path without its last extension, plus
// ".jsc"), which the client then runs in place of the source. Only this
// build of the client reads the files; any other falls back to the source.
//
//   encode_scripts FOLDER
//
// Prints each file written. A script that cannot be read (no permission, a
// FIFO, a socket, a device or a link to nothing in its place) or does not
// compile, or whose file cannot be written (a full disk, the file-size
// limit, a symbolic link in its place), is reported by name with the cause
// and keeps its old file; a folder that cannot be read is reported by name
// with the cause, and its scripts keep theirs. The other scripts are still
// encoded; the run then exits with 1 (2 on a wrong command line).
//
// The ".jsc" files are the encoder's own: it writes nothing through a link.
// A link in a ".jsc" file's place is left as it is, and the script reported
// as not encoded, as the engine refuses to write a program's own file
// through one; so nothing outside the folder is written or made.
#include "FileSizeLimit.h"
#include "ScriptingCore.h"
#include "files/FileReplacement.h"
#include "files/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Replaced whole, as the engine writes files: a failed write keeps the old
// one, and a link at the path is refused.
bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return cocos2d::replaceFileContents(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path.string(),
                                        cocos2d::LinkAtPath::REFUSED);
}

std::string nameIn(const fs::path& folder, const fs::path& path) {
    return path.lexically_relative(folder).generic_string();
}

// The whole text of a script, or false with the script named and the cause
// printed.
bool readScript(const fs::path& script, const std::string& name, std::string* text) {
    cocos2d::Data data;
    cocos2d::FileReadFailure failure;
    if (cocos2d::FileUtils::getInstance()->readDataFromFile(script.string(), &data, &failure)) {
        text->assign(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
        return true;
    }
    std::fprintf(stderr, "encode_scripts: %s cannot be read (%s)\n", name.c_str(), failure.cause.c_str());
    return false;
}

bool encodeFile(ScriptingCore* host, const fs::path& folder, const fs::path& script) {
    const std::string name = nameIn(folder, script);
    std::string source;
    std::vector<uint8_t> file;
    if (readScript(script, name, &source)) file = host->encodeScript(source, name);
    const fs::path target = cutPathAtLastDot(script.string()) + ".jsc";
    if (file.empty() || !writeBytes(target, file)) {
        std::fprintf(stderr, "encode_scripts: %s not encoded\n", name.c_str());
        return false;
    }
    std::printf("%s\n", nameIn(folder, target).c_str());
    return true;
}

// A ".js" name of anything but a folder: a file, or what reading it then
// names as the cause (a FIFO, a socket, a device, a link to nothing, a name
// whose kind cannot be told). A link to a folder is a folder not followed.
bool isScript(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.path().extension() == ".js" && entry.status(error).type() != fs::file_type::directory;
}

// A folder below, not a link to one (which could lead back up).
bool isSubfolder(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

// Encodes the scripts of one folder and adds its subfolders to `folders`.
bool encodeFolder(ScriptingCore* host, const fs::path& top, const fs::path& folder, std::vector<fs::path>* folders) {
    bool ok = true;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isSubfolder(*entry)) folders->push_back(entry->path());
        else if (isScript(*entry)) ok = encodeFile(host, top, entry->path()) && ok;
    }
    if (!error) return ok;
    const std::string name = folder == top ? std::string(".") : nameIn(top, folder);
    std::fprintf(stderr, "encode_scripts: folder %s cannot be read (%s); its scripts are not encoded\n",
                 name.c_str(), error.message().c_str());
    return false;
}

bool encodeTree(ScriptingCore* host, const fs::path& top) {
    bool ok = true;
    std::vector<fs::path> folders{top};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        ok = encodeFolder(host, top, folder, &folders) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    platform::reportWritesPastTheFileSizeLimit();
    std::error_code error;
    if (argc != 2 || !fs::is_directory(argv[1], error)) {
        std::fprintf(stderr, "usage: encode_scripts FOLDER\n");
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1], error);
    ScriptingCore* host = ScriptingCore::getInstance();
    host->startHost();
    if (!host->getContext()) return 1;
    const bool ok = !error && encodeTree(host, folder);
    delete host; // ends the script engine before the process's own exit
    return ok ? 0 : 1;
}
