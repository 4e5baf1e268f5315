#include "FolderMoves.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What a watch tells: the folder moved (out of its folder, or within it)
// or removed; the folder's own changes (its entries, its mode) are not
// asked for. A folder watched already is not watched again: the one watch
// would end with the first level that lets it go.
constexpr std::uint32_t watched = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_CREATE;
constexpr std::uint32_t moved = IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT | IN_Q_OVERFLOW;

} // namespace

FolderMoves::FolderMoves() : queue_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderMoves::~FolderMoves() {
    if (queue_ >= 0) ::close(queue_);
}

int FolderMoves::watch(int fd) {
    if (queue_ < 0) return -1;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return ::inotify_add_watch(queue_, path.c_str(), watched);
}

void FolderMoves::unwatch(int watch) {
    if (queue_ >= 0 && watch >= 0) ::inotify_rm_watch(queue_, watch);
}

bool FolderMoves::anyMoved() {
    if (queue_ < 0) return false;
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(queue_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return any || errno != EAGAIN;
        if (got == 0) return true;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            any = any || (event->mask & moved) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
