/*
 * Spawns a child with a file action that closes descriptors 3 and up in the child alone.
 */
#include "ProgramStart.h"

#include <spawn.h>
#include <unistd.h> // environ

namespace platform {

pid_t startProgram(const std::string& program, std::vector<std::string> arguments, bool searchPath) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The list must end in a null pointer; the other entries point into arguments, a copy of its
    // own that outlives the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    pid_t child = -1;
    if (posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0) {
        const auto spawn = searchPath ? posix_spawnp : posix_spawn;
        if (spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

} // namespace platform
