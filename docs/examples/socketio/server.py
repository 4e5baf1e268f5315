"""A Socket.IO 0.9 server for the SocketIO example, on Python alone.

    python3 server.py [port]

It listens on 127.0.0.1 (port 5000 unless told otherwise; 0 picks a free
one) and prints "port N". It answers each event NAME with an event
"re-NAME" of the same data and prints every frame it reads. It ends with
Ctrl-C, or when its standard input closes.

What a Socket.IO 0.9 client does: it asks for a session with a GET of
/socket.io/1/, whose answer is "session:heartbeat:close timeout:transports";
then it opens a WebSocket at /socket.io/1/websocket/session. Over it every
message is one text frame "type:id:endpoint:data": the server opens with
"1::" (connected); "5:::" carries an event as JSON {"name", "args"}; "2::"
is a heartbeat and "0::" a disconnect."""
import base64
import hashlib
import json
import os
import socket
import struct
import sys
import threading

SESSION = "docs1"
WEBSOCKET_GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def say(text):
    print(text, flush=True)


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_request(conn):
    """The path of an HTTP request and its headers (names in lower case)."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            raise EOFError
        data += chunk
    lines = data.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
    headers = dict((name.strip().lower(), value.strip())
                   for name, _, value in (line.partition(":") for line in lines[1:]))
    return lines[0].split(" ")[1].partition("?")[0], headers


def read_frame(conn):
    """One WebSocket frame of the client (always masked): opcode, payload."""
    first, second = read_exactly(conn, 2)
    length = second & 0x7F
    if length == 126:
        length = struct.unpack("!H", read_exactly(conn, 2))[0]
    elif length == 127:
        length = struct.unpack("!Q", read_exactly(conn, 8))[0]
    mask = read_exactly(conn, 4)
    payload = bytes(b ^ mask[i % 4] for i, b in enumerate(read_exactly(conn, length)))
    return first & 0x0F, payload


def send_frame(conn, opcode, payload):
    head = struct.pack("!BB", 0x80 | opcode, len(payload)) if len(payload) < 126 else \
        struct.pack("!BBH", 0x80 | opcode, 126, len(payload))
    conn.sendall(head + payload)


def serve_session(conn, headers):
    key = headers.get("sec-websocket-key", "").encode()
    accept = base64.b64encode(hashlib.sha1(key + WEBSOCKET_GUID).digest()).decode()
    conn.sendall(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: %s\r\n\r\n" % accept).encode())
    send_frame(conn, 1, b"1::")
    while True:
        opcode, payload = read_frame(conn)
        if opcode == 8:  # the client closes the WebSocket
            send_frame(conn, 8, payload)
            say("closed")
            return
        text = payload.decode()
        say("got " + text)
        kind, _, rest = text.partition(":")
        data = rest.split(":", 2)[2] if rest.count(":") >= 2 else ""
        if kind == "5":
            event = json.loads(data)
            answer = {"name": "re-" + event["name"], "args": event.get("args", [])}
            send_frame(conn, 1, ("5:::" + json.dumps(answer, separators=(",", ":"))).encode())


def serve(conn):
    with conn:
        try:
            path, headers = read_request(conn)
            if path == "/socket.io/1/":
                body = ("%s:60:60:websocket" % SESSION).encode()
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s"
                             % (len(body), body))
            elif path == "/socket.io/1/websocket/" + SESSION:
                serve_session(conn, headers)
            else:
                conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        except (EOFError, OSError):
            pass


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
