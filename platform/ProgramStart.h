#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Starts a program with the arguments (the first is its name, as it sees
// it) and the environment of this process, found on PATH when
// `searchPath` is set. It is handed standard input, output and error and
// nothing else: the files and sockets this process holds, those its
// libraries opened without close-on-exec included, stay here. The child's
// id, or -1 when it cannot be started.
pid_t startProgram(const std::string& program, std::vector<std::string> arguments, bool searchPath);

} // namespace platform
