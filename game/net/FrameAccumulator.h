#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The received bytes of one connection that are not yet cut into frames.
// Frames come out whole and in order, however the stream was split.
class FrameAccumulator {
public:
    // A frame that announces more than this closes its connection rather
    // than let a peer make the accumulator grow without bound.
    static constexpr uint32_t maxIncomingFrameLength = 16u * 1024 * 1024;

    using FrameHandler = std::function<void(const uint8_t* payload, uint32_t length)>;

    // Adds received bytes and hands every frame they complete to the handler.
    // False when a frame announces a length above the limit (the frames
    // before it have been handed over; the caller closes the connection).
    bool append(const uint8_t* bytes, size_t size, const FrameHandler& onFrame);
    void clear() { pending_.clear(); }
    size_t pendingBytes() const { return pending_.size(); }

private:
    enum class CutResult { NeedMore, Oversized };

    // Hands over the complete frames at the front; sets consumed to the
    // bytes they took.
    CutResult parseFrames(const FrameHandler& onFrame, size_t* consumed) const;

    std::vector<uint8_t> pending_;
};
