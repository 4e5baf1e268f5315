/*
 * Starts the desktop's opener on an address that passes the scheme check, and answers whether it
 * failed within the given patience.
 */
#include "app/UrlOpener.h"

#include "ProgramStart.h"
#include "ProgramWait.h"

#include <algorithm>
#include <cctype>

namespace cocos2d {

namespace {

bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // Program arguments end at the first NUL, so an address holding one would reach the opener
    // shorter than it was checked.
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
           url.find('\0') == std::string::npos;
}

} // namespace

bool openUrlWithSystemHandler(const std::string& url, std::chrono::milliseconds patience) {
    if (!isWebAddress(url)) return false;
    const pid_t child = platform::startProgram("xdg-open", {"xdg-open", url}, true);
    if (child < 0) return false;
    return platform::awaitProgram(child, patience) != platform::ProgramOutcome::FAILED;
}

} // namespace cocos2d
