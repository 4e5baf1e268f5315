// The XJnet frame cutter over bytes from a peer. The first byte sets the size
// of the pieces the rest arrives in; the frames must be the same however the
// stream is split, and together with what is left pending they must be the
// stream itself.
#include "FrameAccumulator.h"
#include "FuzzCheck.h"
#include "NetPacket.h"

#include <vector>

namespace {

struct Cut {
    std::vector<std::vector<uint8_t>> frames;
    bool open = true;
    size_t pending = 0;
};

Cut cutInPieces(const uint8_t* bytes, size_t size, size_t piece) {
    Cut cut;
    FrameAccumulator accumulator;
    const auto keep = [&cut](const uint8_t* payload, uint32_t length) {
        cut.frames.emplace_back(payload, payload + length);
    };
    for (size_t at = 0; at < size && cut.open; at += piece) {
        cut.open = accumulator.append(bytes + at, std::min(piece, size - at), keep);
    }
    cut.pending = accumulator.pendingBytes();
    return cut;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = size_t(data[0]) + 1;
    const Cut whole = cutInPieces(data + 1, size - 1, size);
    const Cut pieces = cutInPieces(data + 1, size - 1, piece);
    FUZZ_CHECK(whole.frames == pieces.frames);
    FUZZ_CHECK(whole.open == pieces.open);

    size_t used = 0;
    for (const auto& frame : whole.frames) {
        FUZZ_CHECK(frame.size() <= FrameAccumulator::maxIncomingFrameLength);
        FUZZ_CHECK(readFrameLength(data + 1 + used) == frame.size());
        used += NetPacket::lengthFieldBytes + frame.size();
    }
    FUZZ_CHECK(used + whole.pending == size - 1);
    return 0;
}
