#pragma once

#include <cstddef>

namespace cocos2d {

// Asks the system to back the untouched pages of a large block with large
// pages (2 MiB), so that writing it faults once per large page instead of
// once per 4 KiB page: each fault costs much, in virtual machines above
// all. Blocks under a large page, and systems that do not offer them, are
// left as they are.
void preferLargePages(void* bytes, std::size_t length);

} // namespace cocos2d
