"""The server side of RFC 6455 for the test peers: handshake and frames."""
import base64
import hashlib
import socket
import struct
import os
import sys
import threading

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def say(text):
    """One line on standard output for the test to read."""
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def exit_with_parent():
    """Ends the peer when the test that started it ends, however it ends:
    the test holds the other end of standard input."""
    def watch():
        sys.stdin.buffer.read()
        os._exit(0)
    threading.Thread(target=watch, daemon=True).start()


def listen():
    exit_with_parent()
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    say("port %d" % server.getsockname()[1])
    return server


def read_request(conn):
    """The request line and the headers (lower-case names) of an HTTP request."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None, {}
        data += chunk
    head = data.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
    headers = {}
    for line in head[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return head[0], headers


def accept_upgrade(conn, headers, protocol=None, more_headers=""):
    """Answers the upgrade request; `more_headers` are header lines (each
    ending in CRLF) added as they are."""
    key = headers.get("sec-websocket-key", "").encode()
    accept = base64.b64encode(hashlib.sha1(key + GUID).digest()).decode()
    answer = ("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Accept: %s\r\n" % accept)
    if protocol:
        answer += "Sec-WebSocket-Protocol: %s\r\n" % protocol
    conn.sendall((answer + more_headers + "\r\n").encode())


def frame_head(first, length):
    """The head of a server frame: its first byte and the length."""
    if length < 126:
        return struct.pack("!BB", first, length)
    if length < 65536:
        return struct.pack("!BBH", first, 126, length)
    return struct.pack("!BBQ", first, 127, length)


def frame(opcode, payload, final=True):
    return frame_head((0x80 if final else 0) | opcode, len(payload)) + payload


def masked_frame(opcode, payload, mask=b"\x01\x02\x03\x04"):
    """A frame masked as only a client's may be."""
    body = bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))
    head = frame(opcode, b"")
    return head[:1] + bytes([0x80 | len(payload)]) + mask + body


def close_frame(code):
    return frame(8, struct.pack("!H", code))


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError()
        data += chunk
    return data


def unmask(data, mask, offset=0):
    """The bytes of a payload unmasked, `offset` bytes into the payload."""
    turn = offset % 4
    key = (mask[turn:] + mask[:turn]) * (len(data) // 4 + 1)
    value = int.from_bytes(data, "little") ^ int.from_bytes(key[:len(data)], "little")
    return value.to_bytes(len(data), "little")


def read_head(conn):
    """(first byte, payload length, mask) of the next frame's head."""
    first, second = read_exact(conn, 2)
    length = second & 0x7F
    if length == 126:
        length = struct.unpack("!H", read_exact(conn, 2))[0]
    elif length == 127:
        length = struct.unpack("!Q", read_exact(conn, 8))[0]
    mask = read_exact(conn, 4) if second & 0x80 else b"\0\0\0\0"
    return first, length, mask


def read_frame(conn):
    """(final, opcode, payload) of the next frame, unmasked."""
    first, length, mask = read_head(conn)
    return bool(first & 0x80), first & 0x0F, unmask(read_exact(conn, length), mask)


def read_message(conn):
    """(opcode, payload) of the next whole message; control frames come
    alone. A close frame answers with the same code."""
    opcode = None
    data = b""
    while True:
        final, op, payload = read_frame(conn)
        if op == 9:
            conn.sendall(frame(10, payload))
            continue
        if op >= 8:
            return op, payload
        if op != 0:
            opcode = op
        data += payload
        if final:
            return opcode, data


def close_code(payload):
    return struct.unpack("!H", payload[:2])[0] if len(payload) >= 2 else 1005


def serve_forever(serve):
    """Serves every connection on a thread of its own."""
    server = listen()
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()
