#pragma once

#include <string>

// A process's resident memory now, in KiB, from /proc/PROCESS/status
// ("self", or a process id); 0 when it cannot be read.
long residentKiB(const std::string& process);
