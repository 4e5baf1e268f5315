#pragma once

#include "network/WebSocketFrameReader.h"
#include "network/WebSocketLinkWork.h"
#include "network/WebSocketOpcode.h"

namespace cocos2d {
namespace network {

// A ws:// or wss:// connection: libwebsockets carries the bytes of a raw
// connection, the TLS connection of wss://, the opening handshake and the
// frames are done here.
class WebSocketRawLinkWork : public WebSocketLinkWork, private WebSocketFrameReader::Listener {
public:
    using WebSocketLinkWork::WebSocketLinkWork;

    // Handles the raw connection's callbacks; the return is libwebsockets'.
    int onEvent(int reason, void* in, size_t length);

private:
    int connected();
    int receive(const char* bytes, size_t length);
    int receivePlaintext(const char* bytes, size_t length);
    int tlsFailed();
    int write();
    // Ends the wait for the server's answer to the opening handshake, or
    // to the client's close frame.
    int timer() { return link_.handshake || link_.closeSent ? -1 : 0; }

    void onMessage(std::vector<char>&& bytes, bool binary) override;
    void onPing(const std::vector<char>& payload) override;
    void onClose(int answer) override;

    int readAnswer(const char* bytes, size_t length);
    void established();
    int readFrames(const char* bytes, size_t length);
    int writeRequest();
    int writeMessageOrClose();
    int writeFrame(WebSocketOpcode opcode, const unsigned char* payload, size_t length);
    int writeClose(int code, int waitSeconds);
    int endConnection();
    int writeOut(std::vector<unsigned char>& out);
    int writeCiphertext();
    int writeWire(std::vector<unsigned char>& out);
};

} // namespace network
} // namespace cocos2d
