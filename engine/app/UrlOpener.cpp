#include "app/UrlOpener.h"

#include "ProgramStart.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace cocos2d {

namespace {

bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
           url.find('\0') == std::string::npos;
}

} // namespace

bool openUrlWithSystemHandler(const std::string& url) {
    if (!isWebAddress(url)) return false;
    const pid_t child = platform::startProgram("xdg-open", {"xdg-open", url}, true);
    if (child < 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace cocos2d
