#pragma once

#include "TempFolder.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// The real client run headless in a game folder as a process of the test's
// own, with the test's environment, its own lock and data folders inside
// `work`, a frame limit that lets it run for long, and `settings`
// ("NAME=value") last; what it prints goes to a file in `work`. Killed when
// the object goes, unless it ended.
class ClientProcess {
public:
    ClientProcess(const std::string& program, const TempFolder& work, const std::string& game,
                  const std::vector<std::string>& settings = {});
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void killNow();
    // The exit code, or -1 when a signal ended it (or it never started).
    int wait();
    // Whether it still runs (false once it ended, and it is waited for).
    bool running();
    // Whether it ends within the time; wait() then gives its code at once.
    bool endsWithin(std::chrono::milliseconds within);
    std::string output() const;

private:
    std::string output_;
    pid_t pid_ = -1;
    int status_ = -1;
};
