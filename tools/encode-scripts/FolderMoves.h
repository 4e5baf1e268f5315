#pragma once

// Tells the encoder's walk whether a folder it holds may have moved, at a
// cost that does not grow with the depth it holds them to: each folder
// entered is watched (inotify) for being moved or removed, and one read of
// the watches' queue says whether any of them was since the last look.
class FolderMoves {
public:
    FolderMoves();
    ~FolderMoves();
    FolderMoves(const FolderMoves&) = delete;
    FolderMoves& operator=(const FolderMoves&) = delete;

    // Watches the folder open as `fd`: the watch's number, or -1 when it
    // cannot be watched (no queue, no watch left, no /proc, or the folder
    // watched already, through another name), which the walk must then
    // look up itself.
    int watch(int fd);
    void unwatch(int watch);
    // Whether a folder watched was moved or removed since the last look, or
    // may have been (the queue overflowed or cannot be read); empties the
    // queue.
    bool anyMoved();

private:
    int queue_ = -1;
};
