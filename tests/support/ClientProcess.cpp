/*
 * Starts the client by fork and exec with an environment put together beforehand, and follows it
 * through its process id. `pid_` is positive only while the child has not been waited for;
 * `wait()` and `running()` both reap it, keep its status and set `pid_` to -1. The output goes to
 * a file, so it can be read while the client runs and after it ends.
 */
#include "ClientProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

ClientProcess::ClientProcess(const std::string& program, const TempFolder& work, const std::string& game,
                             const std::vector<std::string>& settings)
    : output_(work.pathOf("client-output.txt")) {
    std::vector<std::string> ours{"XDG_RUNTIME_DIR=" + work.pathOf("run"), "XDG_DATA_HOME=" + work.pathOf("data"),
                                  "ENGINE_HEADLESS=1", "ENGINE_FRAME_LIMIT=100000"};
    ours.insert(ours.end(), settings.begin(), settings.end());
    // A name set here replaces the test's own setting of it (the first of a name is the one read).
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting(*entry);
        // The name keeps its '=', so that a setting of `HOME=` does not also drop `HOMEPAGE=`.
        const std::string name = setting.substr(0, setting.find('=') + 1);
        if (std::none_of(ours.begin(), ours.end(), [&name](const std::string& mine) { return mine.rfind(name, 0) == 0; })) {
            environment.push_back(setting);
        }
    }
    environment.insert(environment.end(), ours.begin(), ours.end());
    std::filesystem::create_directories(work.pathOf("run"));
    // Emptied before the client starts, so that no line of an earlier run is read as its own.
    std::ofstream(output_, std::ios::trunc);
    pid_ = fork();
    // The parent is done here, with -1 in `pid_` if the fork failed; the rest runs in the child.
    if (pid_ != 0) return;
    std::vector<char*> pointers;
    // The pointers lead into the strings of `environment`, which must not change before `execve`.
    for (std::string& setting : environment) pointers.push_back(setting.data());
    pointers.push_back(nullptr);
    const int out = ::open(output_.c_str(), O_WRONLY | O_APPEND);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    close(out);
    // `_exit` ends the child without running the test's exit handlers; 98 means the game folder
    // could not be entered, 99 that the program could not be run.
    if (chdir(game.c_str()) != 0) _exit(98);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, pointers.data());
    _exit(99);
}

ClientProcess::~ClientProcess() {
    if (pid_ > 0) killNow();
}

void ClientProcess::killNow() {
    ::kill(pid_, SIGKILL);
    wait();
}

int ClientProcess::wait() {
    if (pid_ > 0 && waitpid(pid_, &status_, 0) == pid_) pid_ = -1;
    // The stored status lets a later call give the same code again after the child was reaped.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool ClientProcess::running() {
    if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

bool ClientProcess::endsWithin(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (running()) {
        // Checked after `running()`, so even a time of zero looks at the process once.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string ClientProcess::output() const { return contentOfFile(output_); }
