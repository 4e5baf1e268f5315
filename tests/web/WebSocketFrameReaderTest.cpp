/*
 * Feeds hand-built server frames to WebSocketFrameReader and compares the code read() returns and
 * the events its listener hears with the expected ones. frame() and closeFrame() build the
 * streams, Recorder joins the events into one string, and readWhole() and readByBytes() run a
 * stream through a new reader. A result of 0 means no failure; otherwise it is a WebSocket close
 * code: 1002 for a broken protocol, 1007 for text that is not UTF-8, 1009 for too many bytes. A
 * reader carries its state from call to call, so it serves one stream.
 */
#include "network/WebSocketFrameReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using cocos2d::network::WebSocketFrameReader;

namespace {

// Notes what the reader finds, one entry per event.
class Recorder : public WebSocketFrameReader::Listener {
public:
    void onMessage(cocos2d::MallocBuffer&& bytes, bool binary) override {
        note((binary ? "binary:" : "text:") + std::string(bytes.data(), bytes.size()));
    }
    void onPing(const std::vector<char>& payload) override { note("ping:" + std::string(payload.begin(), payload.end())); }
    // The answer is the code the close frame carried, or 0 when it carried none.
    void onClose(int answer) override { note("close:" + std::to_string(answer)); }

    std::string events;

private:
    void note(const std::string& event) { events += (events.empty() ? "" : "|") + event; }
};

// A server frame: the first byte as given, the length in its shortest form
// unless `lengthBytes` asks for the 16-bit (2) or 64-bit (8) one.
std::string frame(unsigned char first, const std::string& payload, int lengthBytes = 0) {
    std::string out(1, static_cast<char>(first));
    const size_t length = payload.size();
    if (lengthBytes == 0 && length < 126) {
        // Under 126 the length is the second byte itself; its top bit, the mask bit, stays clear,
        // as a server's frames are unmasked.
        out += static_cast<char>(length);
    } else {
        if (lengthBytes == 0) lengthBytes = length <= 0xFFFF ? 2 : 8;
        out += static_cast<char>(lengthBytes == 2 ? 126 : 127);
        // Writes the length high byte first: 3 in the 16-bit form is shifted by 8, then by 0,
        // giving 00 03 after the marker 126.
        for (int shift = (lengthBytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>(uint64_t(length) >> shift);
    }
    return out + payload;
}

std::string closeFrame(int code, const std::string& reason = "") {
    // 0x88 is a final frame with the close opcode; the code leads the payload high byte first, so
    // 4000 (0x0FA0) gives 0F A0.
    return frame(0x88, std::string{static_cast<char>(code >> 8), static_cast<char>(code)} + reason);
}

// Bound on a message's bytes: the 8 of "12345678" pass, while 5 + 4 over two fragments fail with
// 1009.
constexpr size_t smallBound = 8;

struct Outcome {
    int failure;
    std::string events;
};

Outcome readWhole(const std::string& stream) {
    WebSocketFrameReader reader(smallBound);
    Recorder recorder;
    const int failure = reader.read(stream.data(), stream.size(), recorder);
    return {failure, recorder.events};
}

// The same stream one byte at a time: frames and characters split anywhere.
Outcome readByBytes(const std::string& stream) {
    WebSocketFrameReader reader(smallBound);
    Recorder recorder;
    int failure = 0;
    for (char byte : stream) {
        const int result = reader.read(&byte, 1, recorder);
        // Reading goes on after a failure and the last nonzero code wins, which matches
        // readWhole() as long as a failed reader repeats its code and notes nothing more.
        if (result) failure = result;
    }
    return {failure, recorder.events};
}

} // namespace

TEST(WebSocketFrameReader, ReadsFramesAndFailsThoseThatBreakTheProtocol) {
    const struct {
        const char* name;
        // A stream with zero bytes gives its length, as a plain literal would end at the first
        // one; the masked case splits its literal so that the hex escape does not swallow "abcd".
        std::string stream;
        int failure;
        const char* events;
    } cases[] = {
        {"text and binary", frame(0x81, "hi") + frame(0x82, "b\x01"), 0, "text:hi|binary:b\x01"},
        {"empty message", frame(0x81, ""), 0, "text:"},
        {"fragments around a ping", frame(0x01, "fr") + frame(0x89, "p") + frame(0x80, "ag"), 0, "ping:p|text:frag"},
        {"a pong is dropped", frame(0x8A, "x") + frame(0x81, "a"), 0, "text:a"},
        {"non-minimal 16-bit length", frame(0x81, "abc", 2), 0, "text:abc"},
        {"non-minimal 64-bit length", frame(0x82, "abc", 8), 0, "binary:abc"},
        {"text split inside a character", frame(0x01, "\xC3") + frame(0x80, "\xA9"), 0, "text:\xC3\xA9"},
        {"a message at the bound", frame(0x82, "12345678"), 0, "binary:12345678"},
        {"reserved bit", frame(0xC1, "x"), 1002, ""},
        {"unknown opcode", frame(0x83, "x"), 1002, ""},
        {"masked frame", "\x81\x81" "abcdx", 1002, ""},
        {"fragmented ping", frame(0x09, "p"), 1002, ""},
        {"long ping", frame(0x89, std::string(126, 'p')), 1002, ""},
        {"continuation with no message", frame(0x80, "x"), 1002, ""},
        {"new message inside one", frame(0x01, "a") + frame(0x81, "b"), 1002, ""},
        {"64-bit length with its top bit", std::string("\x82\x7F\x80\0\0\0\0\0\0\x01", 10), 1002, ""},
        {"bad UTF-8", frame(0x81, "a\xFF"), 1007, ""},
        {"text ending inside a character", frame(0x81, "a\xC3"), 1007, ""},
        {"surrogate", frame(0x81, "\xED\xA0\x80"), 1007, ""},
        {"frame past the bound", frame(0x82, "123456789"), 1009, ""},
        {"message past the bound", frame(0x02, "12345") + frame(0x80, "6789"), 1009, ""},
        {"close without code", frame(0x88, "") + frame(0x81, "after"), 0, "close:0"},
        {"close with code and reason", closeFrame(4000, "bye"), 0, "close:4000"},
        {"close of one byte", frame(0x88, "\x03"), 1002, ""},
        {"close with a reason not UTF-8", closeFrame(1000, "\xC3"), 1007, ""},
    };
    for (const auto& c : cases) {
        // Both ways must agree, so no result may depend on where the reads split the stream.
        for (const Outcome& outcome : {readWhole(c.stream), readByBytes(c.stream)}) {
            EXPECT_EQ(outcome.failure, c.failure) << c.name;
            EXPECT_EQ(outcome.events, c.events) << c.name;
        }
    }
}

TEST(WebSocketFrameReader, AClosingCodeThatMayNotBeSentFailsTheStream) {
    const struct {
        int code;
        int failure;
    } cases[] = {
        {0, 1002},    {999, 1002},  {1004, 1002}, {1005, 1002}, {1006, 1002}, {1015, 1002},
        {1016, 1002}, {1100, 1002}, {2000, 1002}, {2999, 1002}, {5000, 1002}, {65535, 1002},
        {1000, 0},    {1001, 0},    {1002, 0},    {1003, 0},    {1007, 0},    {1011, 0},
        {1014, 0},    {3000, 0},    {4999, 0},
    };
    for (const auto& c : cases) {
        // The frame after the close must leave no event: with 3000 the whole record is
        // "close:3000".
        const Outcome outcome = readWhole(closeFrame(c.code, "why") + frame(0x81, "after"));
        EXPECT_EQ(outcome.failure, c.failure) << c.code;
        EXPECT_EQ(outcome.events, c.failure ? "" : "close:" + std::to_string(c.code)) << c.code;
    }
}

TEST(WebSocketFrameReader, FailsOnTheHeadBeforeAnyPayloadArrives) {
    const struct {
        // The second head announces 0x01000001 (16777217) bytes and none follow, so 1009 has to
        // come from the length alone. In the last two, 0x85 has the mask bit set and 0x91 a
        // reserved bit.
        std::string head;
        int failure;
    } cases[] = {
        {frame(0x82, "123456789").substr(0, 2), 1009},
        {std::string("\x82\x7F\0\0\0\0\x01\0\0\x01", 10), 1009},
        {"\x81\x85", 1002},
        {"\x91\x05", 1002},
    };
    for (const auto& c : cases) EXPECT_EQ(readWhole(c.head).failure, c.failure) << c.head.size();
}

TEST(WebSocketFrameReader, ReadsNothingAfterAFailure) {
    WebSocketFrameReader reader(smallBound);
    Recorder recorder;
    const std::string stream = frame(0x81, "\xFF") + frame(0x81, "later");
    EXPECT_EQ(reader.read(stream.data(), stream.size(), recorder), 1007);
    // Passes the same bytes again: the reader must repeat 1007 and stay silent about "later".
    EXPECT_EQ(reader.read(stream.data(), stream.size(), recorder), 1007);
    EXPECT_TRUE(reader.ended());
    EXPECT_EQ(recorder.events, "");
}

// The listener may give the memory a message is gathered in, asked once, with
// the length of its first frame; later frames grow it.
TEST(WebSocketFrameReader, GathersAMessageInTheMemoryTheListenerGives) {
    class Lender : public Recorder {
    public:
        cocos2d::MallocBuffer memoryFor(size_t bytes) override {
            asked += (asked.empty() ? "" : ",") + std::to_string(bytes);
            // Four bytes hold "abc" but not "defgh", so the second message has to outgrow its
            // block. The pointer stays here just for comparing; the buffer carries the memory.
            lent = static_cast<char*>(std::malloc(4));
            return cocos2d::MallocBuffer(lent, 4);
        }
        void onMessage(cocos2d::MallocBuffer&& bytes, bool binary) override {
            // Compared before the buffer is handed on, as a move may empty it.
            inLent += bytes.data() == lent ? "y" : "n";
            Recorder::onMessage(std::move(bytes), binary);
        }
        char* lent = nullptr;
        std::string asked;
        std::string inLent;
    } lender;
    WebSocketFrameReader reader(smallBound);
    const std::string stream = frame(0x82, "abc") + frame(0x01, "de") + frame(0x80, "fgh");
    EXPECT_EQ(reader.read(stream.data(), stream.size(), lender), 0);
    EXPECT_EQ(lender.asked, "3,2");
    EXPECT_EQ(lender.events, "binary:abc|text:defgh");
    // The second message is left unchecked, since growing its block may move it or leave it in
    // place.
    EXPECT_EQ(lender.inLent.substr(0, 1), "y");
}
