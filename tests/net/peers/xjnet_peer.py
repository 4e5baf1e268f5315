"""A server of the game's own framing for the tests: each frame is its
payload's length as an unsigned 32-bit little-endian number, then the
payload. It answers every frame with one frame "got N bytes" and reports
each frame it reads ("frame 5 bytes: hello", non-printable bytes as dots)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "peers"))
from wsframes import listen, say  # noqa: E402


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
            field = read_exactly(conn, 4)
            payload = read_exactly(conn, struct.unpack("<I", field)[0]) if field else None
            if payload is None:
                say("closed")
                return
            shown = "".join(chr(b) if 32 <= b < 127 else "." for b in payload)
            say("frame %d bytes: %s" % (len(payload), shown))
            answer = ("got %d bytes" % len(payload)).encode()
            conn.sendall(struct.pack("<I", len(answer)) + answer)


SERVER = listen()
while True:
    serve(SERVER.accept()[0])
