/*
 * Checks both directions of the framing in which a four-byte little-endian length precedes each
 * payload. The packet tests compare the bytes written with ones spelled out by hand, and the
 * accumulator tests feed streams in pieces and compare the payloads cut from them. They also pin
 * down what is kept of an unfinished frame and which announced lengths are refused.
 */
#include "FrameAccumulator.h"
#include "LoopbackPeer.h"
#include "NetPacket.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes filled(size_t size, uint8_t seed) {
    Bytes bytes(size);
    // The values count up from the seed and wrap after 255, so filled(258, 7) is back at 0 at
    // index 249. Bytes lost or shifted within a payload therefore show up in a comparison.
    std::iota(bytes.begin(), bytes.end(), seed);
    return bytes;
}

// Feeds the stream in chunks of the given size; returns the frames cut.
std::vector<Bytes> cutInChunks(const Bytes& stream, size_t chunk, bool* withinLimit = nullptr) {
    FrameAccumulator accumulator;
    std::vector<Bytes> frames;
    bool ok = true;
    // Feeding stops at the first refused append, and the last piece is cut to what remains of the
    // stream.
    for (size_t at = 0; at < stream.size() && ok; at += chunk) {
        const size_t size = std::min(chunk, stream.size() - at);
        ok = accumulator.append(stream.data() + at, size, [&](const uint8_t* payload, uint32_t length) {
            // The payload is copied because the returned frames outlive the accumulator, which is
            // local to this function.
            frames.emplace_back(payload, payload + length);
        });
    }
    if (withinLimit) *withinLimit = ok;
    return frames;
}

TEST(NetPacket, PrefixesThePayloadWithItsLittleEndianLength) {
    // 258 is 0x0102, so the two low bytes of the length differ and a swapped byte order would
    // fail.
    const Bytes payload = filled(258, 7);
    const NetPacket packet = NetPacket::frame(payload.data(), payload.size());
    ASSERT_EQ(packet.bytes.size(), 262u);
    EXPECT_EQ(Bytes(packet.bytes.begin(), packet.bytes.begin() + 4), (Bytes{0x02, 0x01, 0x00, 0x00}));
    EXPECT_EQ(Bytes(packet.bytes.begin() + 4, packet.bytes.end()), payload);

    EXPECT_EQ(NetPacket::frame(nullptr, 0).bytes, (Bytes{0, 0, 0, 0}));
    // The four bytes all differ and the last has its top bit set, so the order and the full
    // unsigned range are both checked.
    const uint8_t field[] = {0x78, 0x56, 0x34, 0xF2};
    EXPECT_EQ(readFrameLength(field), 0xF2345678u);
}

// The same frames come out whole and in order wherever the stream is cut,
// also inside the length field, with empty frames among them.
TEST(FrameAccumulator, CutsTheSameFramesHoweverTheStreamIsSplit) {
    // 70000 needs a third length byte and is longer than the largest fixed chunk, 65536, so that
    // frame spans several appends in every run but the one that feeds the stream whole.
    const std::vector<Bytes> payloads = {{}, filled(1, 1), filled(300, 2), {}, filled(70000, 3), filled(5, 4)};
    Bytes stream;
    for (const Bytes& payload : payloads) {
        const Bytes frame = wireFrame(payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(7), size_t(64), size_t(4099), size_t(65536),
                         stream.size()}) {
        EXPECT_EQ(cutInChunks(stream, chunk), payloads) << "chunks of " << chunk;
    }
}

TEST(FrameAccumulator, KeepsAnIncompleteFrameUntilItsLastByte) {
    FrameAccumulator accumulator;
    int frames = 0;
    const auto count = [&](const uint8_t*, uint32_t) { ++frames; };
    const Bytes frame = wireFrame(std::string("abcdef"));
    ASSERT_TRUE(accumulator.append(frame.data(), frame.size() - 1, count));
    EXPECT_EQ(frames, 0);
    // The length field counts as pending as well: of the 10 bytes of this frame, 9 are held until
    // the last one arrives.
    EXPECT_EQ(accumulator.pendingBytes(), frame.size() - 1);
    ASSERT_TRUE(accumulator.append(frame.data() + frame.size() - 1, 1, count));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(accumulator.pendingBytes(), 0u);
}

// A peer that announces an absurd length is refused at its header instead
// of being allowed to grow memory; the frames before it still count.
TEST(FrameAccumulator, RefusesALengthAboveTheLimitAfterTheFramesBeforeIt) {
    Bytes stream = wireFrame(std::string("first"));
    const uint32_t tooLong = FrameAccumulator::maxIncomingFrameLength + 1;
    stream.insert(stream.end(), {uint8_t(tooLong), uint8_t(tooLong >> 8), uint8_t(tooLong >> 16), uint8_t(tooLong >> 24)});
    bool withinLimit = true;
    // The whole stream goes in with one append, which must hand over "first" and still return
    // false for the header behind it.
    EXPECT_EQ(cutInChunks(stream, stream.size(), &withinLimit), std::vector<Bytes>{bytesOf("first")});
    EXPECT_FALSE(withinLimit);

    FrameAccumulator accumulator;
    const uint32_t atLimit = FrameAccumulator::maxIncomingFrameLength;
    const Bytes header = {uint8_t(atLimit), uint8_t(atLimit >> 8), uint8_t(atLimit >> 16), uint8_t(atLimit >> 24)};
    // A length exactly at the limit is accepted. Only the header is fed, so the answer depends on
    // the announced length alone and no payload of that size is needed.
    EXPECT_TRUE(accumulator.append(header.data(), header.size(), [](const uint8_t*, uint32_t) {}));
}

} // namespace
