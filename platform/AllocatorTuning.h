#pragma once

namespace platform {

// The client loads and frees large buffers (tile layers, pictures, models)
// scene after scene. The C library hands freed memory back to the kernel
// eagerly, so every load faults fresh zeroed pages in again; this keeps up to
// 8 MiB freed at the top of a heap for reuse and serves blocks below 4 MiB
// from the heaps. Called once, first thing in the process.
void keepFreedMemoryForReuse();

// Hands the pages of the memory freed inside the heaps back to the system
// (they stay the heaps', and fault in again as they are reused). Under a long
// churn of objects of every size the heaps fragment, and what they once held
// at their peak would stay resident for good; the host calls this once the
// frees of a collection are done.
void giveBackFreePages();

// While one lives (on the thread that tuned the heap), the blocks allocated
// from 256 KiB up are mapped apart from the heap, so that they go back to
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
