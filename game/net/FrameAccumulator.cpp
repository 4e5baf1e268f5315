/*
 * Buffers received bytes and cuts them into length-prefixed frames. append adds the bytes,
 * parseFrames hands over the complete frames, and append then erases what they took, keeping a
 * partial frame for the next call.
 */
#include "FrameAccumulator.h"

#include "NetPacket.h"

bool FrameAccumulator::append(const uint8_t* bytes, size_t size, const FrameHandler& onFrame) {
    pending_.insert(pending_.end(), bytes, bytes + size);
    size_t consumed = 0;
    const CutResult result = parseFrames(onFrame, &consumed);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(consumed));
    return result != CutResult::Oversized;
}

FrameAccumulator::CutResult FrameAccumulator::parseFrames(const FrameHandler& onFrame, size_t* consumed) const {
    size_t position = 0;
    while (pending_.size() - position >= NetPacket::lengthFieldBytes) {
        const uint32_t length = readFrameLength(pending_.data() + position);
        if (length > maxIncomingFrameLength) {
            *consumed = position;
            return CutResult::Oversized;
        }
        const size_t frameEnd = position + NetPacket::lengthFieldBytes + length;
        if (frameEnd > pending_.size()) break;
        // The payload points into pending_, so the handler must copy what it keeps and must not
        // append to or clear this accumulator.
        onFrame(pending_.data() + position + NetPacket::lengthFieldBytes, length);
        position = frameEnd;
    }
    *consumed = position;
    return CutResult::NeedMore;
}
