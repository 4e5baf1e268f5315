#include "ProcessCopy.h"

#include "ProgramStart.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The path of the running executable; a file replaced since the start (a
// rebuild) shows as "<path> (deleted)", and the new file at the path is
// the one to start.
std::string executablePath() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
    path.resize(static_cast<size_t>(length));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
        path.resize(path.size() - deleted.size());
    }
    return path;
}

// The arguments this process was started with, NUL-separated in /proc.
std::vector<std::string> startArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return arguments;
}

} // namespace

bool startCopyOfThisProcess() {
    const std::string path = executablePath();
    std::vector<std::string> arguments = startArguments();
    if (path.empty()) return false;
    if (arguments.empty()) arguments.push_back(path);
    return startProgram(path, std::move(arguments), false) > 0;
}

} // namespace platform
