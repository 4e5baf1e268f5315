#pragma once

#include "PollSet.h"
#include "StallWatch.h"
#include "TcpSocket.h"

#include <cstdint>

// A server connection on its way out: everything the client meant to send
// is with the system and the sending side is shut, so the server reads the
// frames, then an orderly end of the stream. The socket stays open, reading
// and dropping what the server still sends (a byte left unread at the close
// makes the system reset the connection, and a reset drops what the server
// has not read yet), until one of:
// - the server ends its side or fails: closed;
// - the server has acknowledged everything, the end of the stream too, then
//   sent nothing for more than waitSeconds: closed (the server may still be
//   reading what it acknowledged, and a reset would cut that short);
// - the server has neither acknowledged nor sent a byte for more than
//   waitSeconds while bytes wait: closed with a reset, as they will not all
//   arrive.
class ClosingSocket {
public:
    // Shuts the sending side of the connected socket.
    ClosingSocket(platform::TcpSocket socket, int32_t waitSeconds);

    // Network thread.
    bool isOpen() const { return socket_.isOpen(); }
    // Closes the socket when its time has come.
    void check(int32_t now);
    void addToPoll(platform::PollSet& set);
    // Reads and drops what the last wait found, ending at the server's end.
    void onPoll(const platform::PollSet& set);
    // Gives up at once, with a reset.
    void abort() { socket_.abort(); }

private:
    // Reads and drops up to the given number of chunks of what waits; false
    // at the end of the stream or an error.
    bool drain(int chunks);

    platform::TcpSocket socket_;
    // Moves whenever the server acknowledges or sends a byte.
    StallWatch progress_;
    size_t acknowledgedFrom_ = 0; // the unacknowledged bytes at the start
    uint64_t drainedBytes_ = 0;
    size_t pollIndex_ = 0;
};
