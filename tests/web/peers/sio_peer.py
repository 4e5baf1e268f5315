"""A Socket.IO peer of protocol revision 1 for the tests: the handshake at
/socket.io/1/ and the frames over the WebSocket that follows. The first
argument is the heartbeat timeout it announces; with "beat" as the second it
sends a heartbeat every 0.3 seconds. It reports every frame it receives.
Messages: "echo" style answers, "bye" makes it disconnect, "events" makes it
send named events, "binary" makes it send a binary frame (no Socket.IO frame)."""
import json
import sys
import threading
import time

from wsframes import accept_upgrade, frame, read_message, read_request, say, serve_forever

HEARTBEAT = sys.argv[1] if len(sys.argv) > 1 else "10"
BEATING = len(sys.argv) > 2 and sys.argv[2] == "beat"


def send(conn, lock, text):
    with lock:
        conn.sendall(frame(1, text.encode()))


def beat(conn, lock):
    try:
        while True:
            time.sleep(0.3)
            send(conn, lock, "2::")
    except OSError:
        pass


def answer(conn, lock, text):
    kind, _, rest = text.partition(":")
    _, _, rest = rest.partition(":")
    endpoint, _, data = rest.partition(":")
    if kind == "1":
        send(conn, lock, "1::" + endpoint)
    elif kind == "3" and data == "bye":
        send(conn, lock, "0::")
    elif kind == "3" and data == "binary":
        with lock:
            conn.sendall(frame(2, b"\x00\x01"))
    elif kind == "3" and data == "events":
        send(conn, lock, '5:::{"name":"bare"}')
        send(conn, lock, '5:::{"name":"obj","args":[{"k":1},2]}')
        send(conn, lock, '5:::{"name":"text","args":["caf\\u00e9"]}')
        send(conn, lock, "4:::[1,2]")
        send(conn, lock, "7:::boom")
        send(conn, lock, "not a frame")
    elif kind == "3":
        send(conn, lock, "3:%s:%s:echo %s" % ("", endpoint, data))
    elif kind == "5":
        event = json.loads(data)
        send(conn, lock, "5::%s:%s" % (endpoint, json.dumps({"name": "re-" + event["name"], "args": event["args"]})))


def serve(conn):
    lock = threading.Lock()
    try:
        line, headers = read_request(conn)
        if line is None:
            return
        path = line.split(" ")[1]
        if path == "/socket.io/1/":
            body = ("sid42:%s:25:websocket,xhr-polling" % HEARTBEAT).encode()
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)
            return
        if path != "/socket.io/1/websocket/sid42":
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        accept_upgrade(conn, headers)
        send(conn, lock, "1::")
        if BEATING:
            threading.Thread(target=beat, args=(conn, lock), daemon=True).start()
        while True:
            opcode, payload = read_message(conn)
            if opcode == 8:
                say("closed")
                with lock:
                    conn.sendall(frame(8, payload))
                return
            text = payload.decode()
            say("got " + text)
            answer(conn, lock, text)
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


serve_forever(serve)
