#pragma once

namespace platform {

// Starts a new copy of this program: the executable file this process runs
// (its current version on disk), with the same arguments, the environment
// of this process and its working folder. False when it cannot be started.
bool startCopyOfThisProcess();

} // namespace platform
