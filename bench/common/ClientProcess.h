#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started for a benchmark, reading what it prints (standard output
// and error together) line by line. The client runs headless, in the given
// folder, with a lock folder of its own. Ended (and waited for) when
// destroyed.
class ClientProcess {
public:
    // `environment` adds NAME=value settings to the benchmark's own.
    ClientProcess(const std::string& program, const std::string& folder, const std::vector<std::string>& environment);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line without its end; false once the program closed its output.
    bool readLine(std::string& line);
    // The program's resident memory now, in KiB (0 when it cannot be read).
    long residentKiB() const;
    // Waits for the program to end; its exit code, or -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string lockFolder_;
};
