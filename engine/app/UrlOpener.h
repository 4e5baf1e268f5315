#pragma once

#include <string>

namespace cocos2d {

// Hands a web address to the desktop's opener ("xdg-open", found on PATH)
// as one argument, with no shell between. Only http and https addresses
// go; anything else, an opener that is missing or one that fails answers false.
bool openUrlWithSystemHandler(const std::string& url);

} // namespace cocos2d
