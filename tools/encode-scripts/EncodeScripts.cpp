// Encodes a game's scripts: for every ".js" file below the folder it writes
// the ".jsc" file beside it (the path without its last extension, plus
// ".jsc"), which the client then runs in place of the source. Only this
// build of the client reads the files; any other falls back to the source.
//
//   encode_scripts FOLDER
//
// Prints each file written. A script that does not compile, or whose file
// cannot be written (a full disk, the file-size limit), is reported by name
// with the cause, keeps its old file, and the others are still encoded; the
// run then exits with 1 (2 on a wrong command line).
#include "FileSizeLimit.h"
#include "ScriptingCore.h"
#include "files/FileReplacement.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaced whole, as the engine writes files: a failed write keeps the old one.
bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return cocos2d::replaceFileContents(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path.string());
}

bool encodeFile(ScriptingCore* host, const fs::path& folder, const fs::path& script) {
    const std::string name = script.lexically_relative(folder).generic_string();
    const std::vector<uint8_t> file = host->encodeScript(readText(script), name);
    const fs::path target = cutPathAtLastDot(script.string()) + ".jsc";
    if (file.empty() || !writeBytes(target, file)) {
        std::fprintf(stderr, "encode_scripts: %s not encoded\n", name.c_str());
        return false;
    }
    std::printf("%s\n", target.lexically_relative(folder).generic_string().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    platform::reportWritesPastTheFileSizeLimit();
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: encode_scripts FOLDER\n");
        return 2;
    }
    const fs::path folder = fs::path(argv[1]);
    ScriptingCore* host = ScriptingCore::getInstance();
    host->startHost();
    if (!host->getContext()) return 1;
    bool ok = true;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->is_regular_file() && entry->path().extension() == ".js") ok = encodeFile(host, folder, entry->path()) && ok;
    }
    delete host; // ends the script engine before the process's own exit
    return ok && !error ? 0 : 1;
}
