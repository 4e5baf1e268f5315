/*
 * Checks the bytes WebSocketFrameWriter makes for a client's frames: first byte, length with the
 * mask bit, four mask bytes, masked payload. Fixed masks make the output predictable, and XOR with
 * the same key bytes undoes the masking; randomMask() is tested on its own.
 */
#include "network/WebSocketFrameWriter.h"

#include <gtest/gtest.h>

using cocos2d::network::WebSocketFrameWriter;
using cocos2d::network::WebSocketOpcode;

TEST(WebSocketFrameWriter, WritesWholeMaskedFramesInTheShortestLengthForm) {
    const WebSocketFrameWriter::MaskKey mask{0x11, 0x22, 0x33, 0x44};
    const struct {
        size_t length;
        // The mask bit 0x80 is added to the first length byte: 125 gives 0xFD, while 126 gives the
        // marker 0xFE and then 00 7E.
        std::vector<unsigned char> lengthBytes;
    } cases[] = {
        {0, {0x80}},
        {125, {0xFD}},
        {126, {0xFE, 0x00, 0x7E}},
        {65535, {0xFE, 0xFF, 0xFF}},
        {65536, {0xFF, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> payload(c.length);
        for (size_t i = 0; i < c.length; ++i) payload[i] = static_cast<unsigned char>(i * 7);
        std::vector<unsigned char> out{0xEE};
        WebSocketFrameWriter::append(out, WebSocketOpcode::BINARY, payload.data(), payload.size(), mask);
        // The 2 counts the byte already in the buffer and the frame's first byte; the 4 is the
        // mask.
        ASSERT_EQ(out.size(), 2 + c.lengthBytes.size() + 4 + c.length) << c.length;
        EXPECT_EQ(out[0], 0xEE) << "what was in the buffer stays";
        EXPECT_EQ(out[1], 0x82) << c.length;
        EXPECT_TRUE(std::equal(c.lengthBytes.begin(), c.lengthBytes.end(), out.begin() + 2)) << c.length;
        const size_t maskAt = 2 + c.lengthBytes.size();
        EXPECT_TRUE(std::equal(mask.begin(), mask.end(), out.begin() + maskAt)) << c.length;
        for (size_t i = 0; i < c.length; ++i) {
            ASSERT_EQ(out[maskAt + 4 + i] ^ mask[i % 4], payload[i]) << c.length << " at " << i;
        }
    }
}

TEST(WebSocketFrameWriter, MasksBytesFromAnyPhaseOfTheKey) {
    const WebSocketFrameWriter::MaskKey mask{0x11, 0x22, 0x33, 0x44};
    for (size_t length = 0; length <= 19; ++length) {
        // Phases past 3 wrap round the four-byte key: phase 5 starts at mask[1].
        for (size_t phase = 0; phase < 6; ++phase) {
            std::vector<unsigned char> bytes(length);
            for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i * 13);
            WebSocketFrameWriter::applyMask(bytes.data(), length, mask, phase);
            for (size_t i = 0; i < length; ++i) {
                ASSERT_EQ(bytes[i], static_cast<unsigned char>(i * 13) ^ mask[(phase + i) % 4]) << length << "/" << phase;
            }
        }
    }
}

TEST(WebSocketFrameWriter, WritesCloseFramesWithOrWithoutACode) {
    // A zero mask leaves the payload readable: 1009 is 0x03F1, so the frame ends in 03 F1.
    const WebSocketFrameWriter::MaskKey mask{0, 0, 0, 0};
    std::vector<unsigned char> out;
    WebSocketFrameWriter::appendClose(out, 1009, mask);
    EXPECT_EQ(out, (std::vector<unsigned char>{0x88, 0x82, 0, 0, 0, 0, 0x03, 0xF1}));
    out.clear();
    // A code of 0 stands for none: the payload is empty, yet the mask is still written.
    WebSocketFrameWriter::appendClose(out, 0, mask);
    EXPECT_EQ(out, (std::vector<unsigned char>{0x88, 0x80, 0, 0, 0, 0}));
}

TEST(WebSocketFrameWriter, DrawsANewMaskForEachFrame) {
    EXPECT_NE(WebSocketFrameWriter::randomMask(), WebSocketFrameWriter::randomMask());
}
