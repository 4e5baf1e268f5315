#pragma once

#include <chrono>
#include <string>

namespace cocos2d {

// Hands a web address to the desktop's opener ("xdg-open", found on PATH)
// as one argument, with no shell between. Only http and https addresses
// go; anything else, an opener that is missing or one that fails answers
// false. The opener is waited for a few frames' time at most: one that
// still runs then (a browser it runs in the foreground) has started, and
// answers true; it is reaped once it ends, without holding the caller.
// The wait is three frames at 60 a second unless the caller says otherwise.
constexpr std::chrono::milliseconds openerPatience{50};
bool openUrlWithSystemHandler(const std::string& url, std::chrono::milliseconds patience = openerPatience);

} // namespace cocos2d
