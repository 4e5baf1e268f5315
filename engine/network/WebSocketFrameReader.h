#pragma once

#include "base/MallocBuffer.h"
#include "base/Utf8Validator.h"
#include "network/WebSocketOpcode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {
namespace network {

// Reads the frames a server sends, as the bytes arrive in pieces of any
// size, and reassembles their messages. A frame that breaks the protocol
// fails the stream with its close code the moment the byte that breaks it
// is read: reserved bits, an unknown opcode, a masked frame, a fragmented or
// long control frame, a continuation out of place, a 64-bit length with its
// top bit set, a one-byte close frame or one whose code may not be sent give
// 1002; text that is not UTF-8 (in a message or a close reason) 1007; a head
// announcing more than the message may still hold 1009.
class WebSocketFrameReader {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Memory to gather a message of that many bytes in (its first
        // frame's; it grows with later ones), or none for fresh memory.
        virtual MallocBuffer memoryFor(std::size_t) { return MallocBuffer(); }
        // The whole message, in a buffer the listener may keep.
        virtual void onMessage(MallocBuffer&& bytes, bool binary) = 0;
        virtual void onPing(const std::vector<char>& payload) = 0;
        // The server's close frame. `answer` is the code to send back: the
        // server's own, or 0 when the frame carries none.
        virtual void onClose(int answer) = 0;
    };

    explicit WebSocketFrameReader(std::size_t maxMessageBytes) : maxMessageBytes_(maxMessageBytes) {}

    // Reads the next bytes of the stream: 0 while all is well, else the close
    // code that fails it. After a failure or the server's close frame it
    // reads nothing more.
    int read(const char* bytes, std::size_t length, Listener& listener);
    bool ended() const { return failure_ != 0 || closed_; }

private:
    std::size_t takeHead(const std::uint8_t* bytes, std::size_t length);
    std::size_t headLength() const;
    int checkFirstBytes() const;
    int beginFrame(Listener& listener);
    int takePayload(const std::uint8_t* bytes, std::size_t length);
    int endFrame(Listener& listener);
    int endControlFrame(Listener& listener);
    int endCloseFrame(Listener& listener);
    bool isControl() const { return (head_[0] & 0x08) != 0; }
    bool isFinal() const { return (head_[0] & 0x80) != 0; }

    const std::size_t maxMessageBytes_;
    std::array<std::uint8_t, 10> head_{};
    std::size_t headSize_ = 0;
    bool inPayload_ = false;
    std::uint64_t payloadLeft_ = 0;
    // The control frame being read.
    std::vector<char> control_;
    // The data message being read, from its first frame to its last.
    MallocBuffer message_;
    bool messageUnderWay_ = false;
    bool messageBinary_ = false;
    Utf8Validator text_;
    int failure_ = 0;
    bool closed_ = false;
};

} // namespace network
} // namespace cocos2d
