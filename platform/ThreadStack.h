#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs `body` on a thread of its own with a stack of `stackBytes` (reserved,
// taken up only as far as it is used), waits for it and gives back what it
// returned; runs it on the calling thread when no such thread can be made.
int runWithStack(size_t stackBytes, const std::function<int()>& body);

// The size of the calling thread's stack; 0 when it cannot be told.
size_t currentStackSize();

} // namespace platform
