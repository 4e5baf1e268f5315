#pragma once

namespace cocos2d {

// A count the environment sets (a frame limit, a report's period): the
// value of `name` when it is a whole number above 0, else 0 (unset, empty,
// or not such a number).
long positiveCountFromEnvironment(const char* name);

} // namespace cocos2d
