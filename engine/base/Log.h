#pragma once

namespace cocos2d {

// Prints one formatted line on standard output and flushes it.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace cocos2d
