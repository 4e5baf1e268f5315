// The commit watch beside storage folders whose commits cut short another
// updater holds (the watch looks at each again every interval), while
// managers come and go on a folder of their own: a wait made every 2 ms and
// cancelled before the next, as a manager made and dropped. Figure: the
// looks each new wait costs the watch's thread beside 100 held folders;
// reference: the same beside one held folder, in the same run. A look opens
// the folder to try its lock, so the looks are counted as the folders'
// openings (inotify), less those of the held folders' own rhythm, measured
// as long without the waits. Also the thread's share of a core, with and
// without the waits.
//
//   commit_watch_bench (BENCH_SMOKE=1: a few waits)

#include "BenchMode.h"
#include "TargetVerdict.h"
#include "extension/CommitWatch.h"
#include "extension/StorageLock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::extension::CommitWatch;
using cocos2d::extension::StorageLock;

constexpr double looksRatioTarget = 2.0;

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The time of the process's other threads (the watch's alone here).
double otherThreadsSeconds() { return secondsOf(CLOCK_PROCESS_CPUTIME_ID) - secondsOf(CLOCK_THREAD_CPUTIME_ID); }

// Openings of the folders it watches, counted as they come.
class Openings {
public:
    Openings() : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Openings() { ::close(descriptor_); }
    Openings(const Openings&) = delete;
    Openings& operator=(const Openings&) = delete;

    void watch(const std::string& folder) { inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN); }

    // Those that came since the last call.
    long take() {
        alignas(inotify_event) char buffer[64 * 1024];
        long count = 0;
        for (ssize_t got; (got = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                count += event->len == 0 && (event->mask & IN_OPEN) != 0;
            }
        }
        return count;
    }

private:
    int descriptor_;
};

// A storage folder whose commit was cut short, held by another updater.
struct HeldFolder {
    explicit HeldFolder(const std::string& path) : path(path) {
        std::filesystem::create_directories(path + ".update");
        std::ofstream(path + ".update/committing");
        lock = std::make_unique<StorageLock>(path);
    }
    std::string path;
    std::unique_ptr<StorageLock> lock;
};

struct Phase {
    long openings = 0;
    double seconds = 0;
    double threadSeconds = 0;
};

// Runs for at least `duration`, making a wait on `folder` every 2 ms and
// cancelling it before the next when `waits` is set; the openings of the
// watched folders meanwhile.
Phase runPhase(Openings& openings, const std::string& folder, bool waits, std::chrono::milliseconds duration,
               int& made) {
    Phase phase;
    openings.take();
    const auto start = Clock::now();
    const double threadStart = otherThreadsSeconds();
    while (Clock::now() - start < duration) {
        const size_t wait = waits ? CommitWatch::wait(folder, [](const std::string&) {}) : 0;
        made += waits;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (wait) CommitWatch::cancel(wait);
        phase.openings += openings.take();
    }
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    phase.threadSeconds = otherThreadsSeconds() - threadStart;
    phase.openings += openings.take();
    return phase;
}

struct Row {
    double looksPerWait = 0;
    double quietShare = 0;
    double waitingShare = 0;
};

// The looks each new wait costs beside `held` folders whose holder keeps them.
Row measure(const std::string& root, int held, std::chrono::milliseconds duration) {
    std::filesystem::remove_all(root);
    std::vector<std::unique_ptr<HeldFolder>> folders;
    Openings openings;
    for (int i = 0; i < held; ++i) {
        folders.push_back(std::make_unique<HeldFolder>(root + "held" + std::to_string(i) + "/"));
        openings.watch(folders.back()->path);
    }
    const HeldFolder own(root + "own/");
    openings.watch(own.path);
    std::vector<size_t> waits;
    for (const auto& folder : folders) waits.push_back(CommitWatch::wait(folder->path, [](const std::string&) {}));
    // The first looks at every held folder.
    std::this_thread::sleep_for(CommitWatch::interval * 2);
    int made = 0;
    const Phase quiet = runPhase(openings, own.path, false, duration, made);
    const Phase waiting = runPhase(openings, own.path, true, duration, made);
    for (const size_t wait : waits) CommitWatch::cancel(wait);
    CommitWatch::stop();
    folders.clear();
    std::filesystem::remove_all(root);

    Row row;
    const double rhythm = static_cast<double>(quiet.openings) / quiet.seconds * waiting.seconds;
    row.looksPerWait = made ? (static_cast<double>(waiting.openings) - rhythm) / made : 0;
    row.quietShare = 100 * quiet.threadSeconds / quiet.seconds;
    row.waitingShare = 100 * waiting.threadSeconds / waiting.seconds;
    return row;
}

} // namespace

int main() {
    const std::chrono::milliseconds duration(benchmode::count(2000, 100));
    const std::string root =
        (std::filesystem::temp_directory_path() / ("commit_watch_bench_" + std::to_string(getpid()))).string() + "/";
    const Row one = measure(root, 1, duration);
    const Row hundred = measure(root, 100, duration);

    TargetVerdict verdict;
    std::printf("a wait made every 2 ms and cancelled before the next, for %.1f s; "
                "beside it as long without the waits\n",
                static_cast<double>(duration.count()) / 1000);
    std::printf("beside 1 held folder: %.2f looks a wait (the watch thread %.2f%% of a core, %.2f%% without the "
                "waits)\n",
                one.looksPerWait, one.waitingShare, one.quietShare);
    const double ratio = one.looksPerWait > 0 ? hundred.looksPerWait / one.looksPerWait : 1e9;
    const bool met = verdict.atMost(ratio, looksRatioTarget);
    std::printf("beside 100 held folders: %.2f looks a wait, %.2f times as many (the watch thread %.2f%% of a "
                "core, %.2f%% without the waits) (target: at most %.1f times: %s)\n",
                hundred.looksPerWait, ratio, hundred.waitingShare, hundred.quietShare, looksRatioTarget,
                verdictWords(met));
    verdict.print();
    return 0;
}
