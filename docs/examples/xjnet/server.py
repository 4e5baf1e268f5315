"""A server of the game's own framing for the XJnet example.

    python3 server.py [port]

It listens on 127.0.0.1 (port 5000 unless told otherwise; 0 picks a free
one) and prints "port N". Every message on the wire is a frame: the
payload's length as an unsigned 32-bit little-endian number, then the
payload. It answers each frame with a frame "got N bytes" and prints what
it read (bytes that are not printable as dots). It ends with Ctrl-C, or
when its standard input closes."""
import os
import socket
import struct
import sys
import threading


def say(text):
    print(text, flush=True)


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def serve(conn):
    with conn:
        while True:
            head = read_exactly(conn, 4)
            payload = read_exactly(conn, struct.unpack("<I", head)[0]) if head else None
            if payload is None:
                say("closed")
                return
            shown = "".join(chr(b) if 32 <= b < 127 else "." for b in payload)
            say("frame %d bytes: %s" % (len(payload), shown))
            answer = ("got %d bytes" % len(payload)).encode()
            conn.sendall(struct.pack("<I", len(answer)) + answer)


def end_when_input_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
    threading.Thread(target=end_when_input_closes, daemon=True).start()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(4)
    say("port %d" % server.getsockname()[1])
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
