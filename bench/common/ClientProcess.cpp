/*
 * Runs a program with both of its output streams joined in one pipe. The constructor makes the
 * lock folder first, as XDG_RUNTIME_DIR names it, then spawns; readLine drains the pipe and wait
 * reaps the process. Read to the end before calling wait: a child blocked on a full pipe cannot
 * exit. The destructor stops a process not yet reaped, then removes the folder.
 */
#include "ClientProcess.h"

#include "ResidentMemory.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string makeLockFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-run-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

ClientProcess::ClientProcess(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& environment)
    : lockFolder_(makeLockFolder()) {
    std::vector<std::string> settings = {"ENGINE_HEADLESS=1", "XDG_RUNTIME_DIR=" + lockFolder_};
    settings.insert(settings.end(), environment.begin(), environment.end());
    // The inherited entries go last: getenv in glibc returns the first match, so for a repeated
    // name the settings above win.
    for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);
    // Pointers are taken only once settings has stopped growing, since a reallocation would move
    // the strings.
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (lockFolder_.empty() || ::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // With the write end closed here, readLine meets the end of the output once the child's side
    // has closed too.
    output_ = ::fdopen(pipeEnds[0], "r");
}

ClientProcess::~ClientProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        wait();
    }
    if (output_) std::fclose(output_);
    std::error_code ignored;
    if (!lockFolder_.empty()) std::filesystem::remove_all(lockFolder_, ignored);
}

bool ClientProcess::readLine(std::string& line) {
    if (!output_) return false;
    char* text = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&text, &capacity, output_);
    if (length >= 0) line.assign(text, size_t(length) - (length > 0 && text[length - 1] == '\n' ? 1 : 0));
    std::free(text);
    return length >= 0;
}

long ClientProcess::residentKiB() const { return ::residentKiB(std::to_string(pid_)); }

int ClientProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The system may reuse a reaped id: -1 keeps the destructor from signalling it and makes a
    // second wait return -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
