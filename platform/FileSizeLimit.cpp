/*
 * Ignores SIGXFSZ process-wide, a setting that programs it execs inherit too.
 */
#include "FileSizeLimit.h"

#include <csignal>

namespace platform {

void reportWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace platform
