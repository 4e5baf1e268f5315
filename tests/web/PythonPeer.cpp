/*
 * Runs a Python script as a child process, with pipes on its standard input and output. The
 * constructor spawns it and reads until the port line arrives; later calls gather more output
 * through readFor, which splits it into lines that are kept for the object's whole life. The
 * destructor ends the child and reaps it.
 */
#include "PythonPeer.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    int inputEnds[2];
    // Close-on-exec keeps these descriptors out of spawned programs; the copies made by dup2 lose
    // the flag, so the child keeps just its stdin and stdout.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0 || pipe2(inputEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    const std::string path = std::string(WEB_PEER_DIR) + "/" + script;
    std::vector<std::string> words = {PYTHON_EXECUTABLE, "-u", path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must therefore not change until the spawn
    // is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, PYTHON_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    close(inputEnds[0]);
    // The peer ends when this end closes, even when the test dies.
    input_ = inputEnds[1];
    output_ = pipeEnds[0];
    // Lets the read loop in readFor end once the pipe is drained instead of blocking.
    fcntl(output_, F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + kPeerPatience;
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        readFor(std::chrono::milliseconds(100));
        for (const std::string& line : lines_) {
            if (line.rfind("port ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
        }
    }
}

PythonPeer::~PythonPeer() {
    // A pid of -1 must not reach kill, which would take it as every process it may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
    if (input_ >= 0) close(input_);
}

bool PythonPeer::waitForLine(const std::string& line, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (true) {
        // Looks through all lines since the start, so one printed before the call matches at once.
        if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        readFor(std::min(left, std::chrono::milliseconds(50)));
    }
}

const std::vector<std::string>& PythonPeer::lines() {
    readFor(std::chrono::milliseconds(0));
    return lines_;
}

void PythonPeer::readFor(std::chrono::milliseconds within) {
    pollfd waiting{output_, POLLIN, 0};
    if (output_ < 0 || poll(&waiting, 1, static_cast<int>(within.count())) <= 0) return;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(output_, buffer, sizeof buffer)) > 0) pending_.append(buffer, static_cast<size_t>(got));
    size_t end = 0;
    // A line without its newline yet stays in pending_ until a later read completes it.
    while ((end = pending_.find('\n')) != std::string::npos) {
        lines_.push_back(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}
