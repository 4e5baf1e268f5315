/*
 * Parses a positive decimal count from an environment variable.
 */
#include "base/EnvironmentCount.h"

#include <cstdlib>

namespace cocos2d {

long positiveCountFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    // "60" gives 60; "60fps" and "-5" give 0.
    return (end && *end == '\0' && count > 0) ? count : 0;
}

} // namespace cocos2d
