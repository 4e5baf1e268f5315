// What the script encoder costs per script as a game's folders nest deeper:
// a chain of N folders with one script at each level. Were each write to
// look up every folder above it, a script at level N would cost N look-ups,
// and the chain the square of its depth.
//
// The reference, measured in the same run: N folders side by side with one
// script in each, in a folder that lies as deep as the chain's mean depth
// (the encoder given that folder as its game). It enters as many folders as
// the chain, and its writes pay what the depth itself costs the system (a
// rename walks the folder's ancestors, whoever writes), but it holds no
// chain: what the chain costs beyond it is what holding one costs.
//
//   bench_encoder_depth [few many [encoder]]
//                      chains of `few` and `many` levels (1,000 and 10,000
//                      by default), each beside its reference; prints the
//                      processor time per script of each (the program's
//                      start, an empty game's run, taken off; the system's
//                      time for it counted) and the ratio of the chain's to
//                      its reference's (target: at most 1.5 at both sizes).
//                      Best of three rounds, the sizes taking turns.
//                      `encoder` runs another build of the program.
//                      (BENCH_SMOKE=1: 5 and 20 levels, one round)
//
// The games are made in /dev/shm where there is one, so that the figures
// are the encoder's and not the disk's (each file written is synced).
#include "BenchMode.h"
#include "BestOfRounds.h"
#include "TargetVerdict.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double maxRatio = 1.5;
const char script[] = "var level = [1, 2, 3];\nlog(\"level \" + level.length);\n";

std::string scratchFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "bench-encoder-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

bool writeScript(int folder, int number) {
    const std::string name = "s" + std::to_string(number) + ".js";
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, script, sizeof script - 1) == static_cast<ssize_t>(sizeof script - 1);
    ::close(fd);
    return written;
}

// The folder "d" made in the folder open as `fd`, which is closed: a
// descriptor of the new folder, or -1.
int makeBelow(int fd) {
    const int below = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    ::close(fd);
    return below;
}

// A chain of `levels` folders named "d" below the folder open as `top`
// (made relative to each folder, as its path passes PATH_MAX), with a
// script at each level from `firstScripted` on and `scripts` scripts at the
// last: a descriptor of the last, or -1.
int makeChain(int top, int levels, int firstScripted, int scripts) {
    int fd = ::fcntl(top, F_DUPFD_CLOEXEC, 0);
    for (int level = 1; fd >= 0 && level <= levels; ++level) {
        fd = makeBelow(fd);
        const int count = level < firstScripted ? 0 : level < levels ? 1 : scripts;
        for (int i = 1; fd >= 0 && i <= count; ++i) {
            if (writeScript(fd, level + i)) continue;
            ::close(fd);
            fd = -1;
        }
    }
    return fd;
}

// `count` folders side by side in the folder open as `folder`, each holding
// one script.
bool makeSiblings(int folder, int count) {
    bool made = true;
    for (int i = 1; made && i <= count; ++i) {
        const std::string name = "f" + std::to_string(i);
        const int fd = ::mkdirat(folder, name.c_str(), 0755) == 0
                           ? ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                           : -1;
        made = fd >= 0 && writeScript(fd, i);
        if (fd >= 0) ::close(fd);
    }
    return made;
}

// Removes a chain of folders "d" below `top`, of any depth, holding two
// descriptors: the first level's child takes its place, one level at a time.
void removeChain(const std::string& top) {
    const int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    std::error_code ignored;
    for (bool deeper = true; deeper;) {
        const int level = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (level < 0) break;
        deeper = ::renameat(level, "d", fd, "next") == 0;
        ::close(level);
        std::filesystem::remove_all(top + "/d", ignored);
        deeper = deeper && ::renameat(fd, "next", fd, "d") == 0;
    }
    ::close(fd);
}

// Seconds of processor time (its own and the system's for it) the encoder
// takes over the folder open as `folder`; negative when it fails.
double encode(const std::string& encoder, int folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addfchdir_np(&actions, folder);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char here[] = ".";
    char* argv[] = {const_cast<char*>(encoder.c_str()), here, nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, encoder.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    while (spawned && ::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    const bool ended = spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ended ? seconds(usage.ru_utime) + seconds(usage.ru_stime) : -1.0;
}

// The encoder's games under one scratch folder, each held open: an empty
// one, and at each size a chain and its reference (folders side by side at
// the chain's mean depth).
class Games {
public:
    Games(int few, int many) : root_(scratchFolder()), sizes_{few, many} {
        const int root = root_.empty() ? -1 : ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        empty_ = makeTop(root, "empty");
        for (int i = 0; i < 2; ++i) {
            const int size = sizes_[i];
            chains_[i] = makeTop(root, "chain" + std::to_string(size));
            references_[i] = makeTop(root, "reference" + std::to_string(size));
            const int last = chains_[i] < 0 ? -1 : makeChain(chains_[i], size, 1, 1);
            deepest_[i] = references_[i] < 0 ? -1 : makeChain(references_[i], size / 2, size / 2 + 1, 0);
            made_ = made_ && last >= 0 && deepest_[i] >= 0 && makeSiblings(deepest_[i], size);
            if (last >= 0) ::close(last);
        }
        made_ = made_ && empty_ >= 0;
        if (root >= 0) ::close(root);
    }
    ~Games() {
        for (int fd : {empty_, chains_[0], chains_[1], references_[0], references_[1], deepest_[0], deepest_[1]}) {
            if (fd >= 0) ::close(fd);
        }
        if (root_.empty()) return;
        for (const int size : sizes_) {
            removeChain(root_ + "/chain" + std::to_string(size));
            removeChain(root_ + "/reference" + std::to_string(size));
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Games(const Games&) = delete;
    Games& operator=(const Games&) = delete;

    bool made() const { return made_; }
    int empty() const { return empty_; }
    int chain(int size) const { return chains_[size == sizes_[0] ? 0 : 1]; }
    int reference(int size) const { return deepest_[size == sizes_[0] ? 0 : 1]; }

private:
    static int makeTop(int root, const std::string& name) {
        if (root < 0 || ::mkdirat(root, name.c_str(), 0755) != 0) return -1;
        return ::openat(root, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

    std::string root_;
    int sizes_[2];
    bool made_ = true;
    int empty_ = -1;
    int chains_[2] = {-1, -1};
    int references_[2] = {-1, -1};
    int deepest_[2] = {-1, -1};
};

// Lets the encoder hold a descriptor a level: the soft open-files limit
// raised toward the hard one. False when that cannot cover `levels`.
bool allowDescriptors(int levels) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    const rlim_t wanted = static_cast<rlim_t>(levels) + 64;
    if (limit.rlim_cur >= wanted) return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) return false;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const int few = argc > 2 ? std::atoi(argv[1]) : benchmode::count(1000, 5);
    const int many = argc > 2 ? std::atoi(argv[2]) : benchmode::count(10000, 20);
    const std::string encoder = argc > 3 ? argv[3] : ENCODER_PROGRAM;
    const int rounds = benchmode::count(3, 1);
    if (few <= 0 || many <= few) {
        std::fprintf(stderr, "usage: %s [few many [encoder]]\n", argv[0]);
        return 1;
    }
    TargetVerdict verdict;
    if (!allowDescriptors(many)) {
        std::printf("the open-files limit does not let the encoder hold %d folders\n", many);
        verdict.print();
        return 0;
    }
    Games games(few, many);
    if (!games.made()) {
        std::printf("the games cannot be made\n");
        verdict.print();
        return 1;
    }
    double start = encode(encoder, games.empty());
    for (int run = 1; run < 2 * rounds && start >= 0; ++run) start = std::min(start, encode(encoder, games.empty()));
    // Milliseconds a script, the start taken off; negative when a run failed.
    const auto perScript = [&](int folder, int scripts) {
        const double seconds = encode(encoder, folder);
        return seconds < 0 || start < 0 ? -1.0 : std::max(0.0, seconds - start) * 1000.0 / scripts;
    };
    const BestCosts chain =
        bestTakingTurns([&](int size) { return perScript(games.chain(size), size); }, few, many, rounds);
    const BestCosts reference =
        bestTakingTurns([&](int size) { return perScript(games.reference(size), size); }, few, many, rounds);
    if (std::min({chain.few, chain.many, reference.few, reference.many}) < 0) {
        std::printf("an encoder run failed\n");
        verdict.print();
        return 1;
    }
    const double ratioFew = chain.few / reference.few;
    const double ratioMany = chain.many / reference.many;
    const bool met = ratioFew <= maxRatio && ratioMany <= maxRatio;
    std::printf("bench_encoder_depth: start %.1f ms; folders side by side at the chain's mean depth: %.3f ms a "
                "script at %d, %.3f at %d\n",
                start * 1000.0, reference.few, few, reference.many, many);
    std::printf("bench_encoder_depth: a chain: %.3f ms a script at %d levels (ratio %.2f), %.3f at %d (ratio %.2f) "
                "(target <= %.1f) %s\n",
                chain.few, few, ratioFew, chain.many, many, ratioMany, maxRatio, verdictWords(met));
    verdict.atMost(ratioFew, maxRatio);
    verdict.atMost(ratioMany, maxRatio);
    verdict.print();
    return 0;
}
