#pragma once

#include "TempFolder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The real client headless in a game folder, as a process of its own, its
// output in a file of the work folder; killed if it still runs when the
// object goes. It ends by itself after `frameLimit` frames.
class ClientRun {
public:
    ClientRun(const TempFolder& work, const std::string& game, int frameLimit = 100000)
        : output_(work.pathOf("client-output.txt")) {
        std::vector<std::string> settings;
        for (char** entry = environ; *entry; ++entry) settings.emplace_back(*entry);
        std::filesystem::create_directories(work.pathOf("run"));
        settings.push_back("XDG_RUNTIME_DIR=" + work.pathOf("run"));
        settings.push_back("XDG_DATA_HOME=" + work.pathOf("data"));
        settings.push_back("ENGINE_HEADLESS=1");
        settings.push_back("ENGINE_FRAME_LIMIT=" + std::to_string(frameLimit));
        pid_ = fork();
        if (pid_ != 0) return;
        std::vector<char*> environment;
        for (std::string& setting : settings) environment.push_back(setting.data());
        environment.push_back(nullptr);
        const int out = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (chdir(game.c_str()) != 0) _exit(98);
        char* argv[] = {const_cast<char*>(CLIENT_PROGRAM), nullptr};
        execve(CLIENT_PROGRAM, argv, environment.data());
        _exit(99);
    }
    ~ClientRun() {
        if (pid_ > 0) killNow();
    }
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    bool started() const { return pid_ > 0 || ended_; }
    void killNow() {
        ::kill(pid_, SIGKILL);
        wait();
    }
    // The exit code, or -1 when a signal ended it.
    int wait() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) end(status);
        return exitCode_;
    }
    // Whether it ends within the time; wait() then gives its code at once.
    bool endsWithin(std::chrono::milliseconds within) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (int status = 0; pid_ > 0; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) end(status);
            else if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    }
    std::string output() const {
        std::ifstream file(output_, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    void end(int status) {
        pid_ = -1;
        ended_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
};
