/*
 * Scans the status file word by word for "VmRSS:" and returns the number after it.
 */
#include "ResidentMemory.h"

#include <fstream>

long residentKiB(const std::string& process) {
    std::ifstream status("/proc/" + process + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}
