/*
 * Opens the folder and tries flock on its descriptor. The open descriptor stands for the lock: it
 * is stored only on success, and the destructor closes it to let go.
 */
#include "extension/StorageLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cocos2d {
namespace extension {

StorageLock::StorageLock(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        failure_ = "cannot open the storage folder " + folder + ": " + std::strerror(errno);
        return;
    }
    int locked = 0;
    // Only a call cut short by a signal is repeated; with LOCK_NB a taken lock fails at once.
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is read before close can overwrite it.
        heldByAnother_ = errno == EWOULDBLOCK;
        failure_ = heldByAnother_ ? "another update is under way in " + folder
                                  : "cannot lock the storage folder " + folder + ": " + std::strerror(errno);
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

StorageLock::~StorageLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

} // namespace extension
} // namespace cocos2d
