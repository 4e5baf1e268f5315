#pragma once

#include <string>

namespace cocos2d {
namespace extension {

// One updater at a time for a storage folder, in this process and across
// processes: an exclusive lock on the folder itself (flock), asked for once
// and never waited for. The system lets go of it when its holder ends,
// however it ends, so a process that was killed leaves nothing locked.
class StorageLock {
public:
    explicit StorageLock(const std::string& folder);
    ~StorageLock();
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

    // Whether the lock is had; when not, why (another holds it, or the
    // folder cannot be opened).
    bool held() const { return descriptor_ >= 0; }
    // Not had because another holds it: it may be had later.
    bool heldByAnother() const { return heldByAnother_; }
    const std::string& failure() const { return failure_; }

private:
    int descriptor_ = -1;
    bool heldByAnother_ = false;
    std::string failure_;
};

} // namespace extension
} // namespace cocos2d
