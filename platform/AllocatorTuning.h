#pragma once

namespace platform {

// The client loads and frees large buffers (tile layers, pictures, models)
// scene after scene. The C library hands freed memory back to the kernel
// eagerly, so every load faults fresh zeroed pages in again; this keeps up to
// 64 MiB of freed memory for reuse and serves blocks below 4 MiB from it.
// Called once, first thing in the process.
void keepFreedMemoryForReuse();

// While one lives (on the thread that tuned the heap), the blocks allocated
// from 64 KiB up are mapped apart from the heap, so that they go back to
// the system as they are freed: for large buffers held for a while and made
// seldom (a drawing pass's window-sized targets), which the heap would keep
// resident for reuse once freed, and whose holes it would fill with smaller
// blocks. Without keepFreedMemoryForReuse it changes nothing.
class LargeBlocksMappedApart {
public:
    LargeBlocksMappedApart();
    ~LargeBlocksMappedApart();
    LargeBlocksMappedApart(const LargeBlocksMappedApart&) = delete;
    LargeBlocksMappedApart& operator=(const LargeBlocksMappedApart&) = delete;
};

} // namespace platform
