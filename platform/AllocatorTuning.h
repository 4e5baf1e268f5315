#pragma once

namespace platform {

// The client loads and frees large buffers (tile layers, pictures, models)
// scene after scene. The C library hands freed memory back to the kernel
// eagerly, so every load faults fresh zeroed pages in again; this keeps up to
// 64 MiB of freed memory for reuse and serves blocks below 4 MiB from it.
// Called once, first thing in the process.
void keepFreedMemoryForReuse();

} // namespace platform
