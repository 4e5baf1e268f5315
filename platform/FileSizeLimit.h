#pragma once

namespace platform {

// A write past the file-size limit (`ulimit -f`) ends the process by the
// signal SIGXFSZ unless the signal is ignored; ignored, the write fails with
// EFBIG, which every writer of the program reports and recovers from (a
// file being replaced keeps its old contents). Called once, first thing in
// the process.
void reportWritesPastTheFileSizeLimit();

} // namespace platform
