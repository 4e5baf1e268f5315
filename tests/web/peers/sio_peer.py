"""A Socket.IO peer of protocol revision 1 for the tests: the handshake at
/socket.io/1/ and the frames over the WebSocket that follows. The first
argument is the heartbeat timeout it announces; the second picks a manner:
"beat" sends a heartbeat every 0.3 seconds, "late" answers the handshake
half a second late, "mute" never answers the handshake, "mute-ws" never answers the WebSocket's opening, "no-connect"
opens it and never sends the connect frame, "hang-up" closes the
transport as soon as it reads the client's disconnect frame "0::" (as a
Socket.IO 0.9 server does), without a close frame. It reports the query of each
handshake and WebSocket request ("handshake token=x", "-" for none) and
every frame it receives.
Messages: "echo" style answers, "bye" makes it disconnect, "events" makes it
send named events, "binary" makes it send a binary frame (no Socket.IO frame),
"stream" makes it send a "tick" event every 50 ms,
"nest N" makes it send a "nested" event whose argument nests N arrays deep,
then an "after" event, "raw FRAME" makes it send the frame text FRAME as it
is. An event named "wire" is answered with a message holding the event's
data as it came. Text frames that are not UTF-8 fail the connection with
1007 ("invalid utf-8" reported), as node's ws does. Namespaces: "/ghost" is
never answered, "/locked" is refused with an error frame.
Beside Socket.IO, /echo is a plain WebSocket that echoes ("echo closed N" when
it closes), /slow answers 404 after a second, /status counts the open
connections ("socket.io 1, echo 0") and /redirect?URL answers 302 to the URL
(percent-decoded; UTF-8 goes out as it is). Every request is reported with
the Host header it came with ("request /status host 127.0.0.1:5000"), and
over TLS every connection with the name its client sent as SNI ("sni
localhost", "sni -" for none).
With --tls FOLDER NAMES it speaks TLS (https:// and wss://), with a
certificate for the names signed by a fresh authority whose certificate it
leaves in FOLDER/ca.pem; with --tls-files CERTIFICATES KEY it sends the
certificates of that PEM file (its own first) instead."""
import argparse
import json
import struct
import threading
import time
import urllib.parse

from tlscerts import files_context, secured, server_context
from wsframes import accept_upgrade, close_code, frame, read_message, read_request, say, serve_forever

PARSER = argparse.ArgumentParser()
PARSER.add_argument("heartbeat", nargs="?", default="10")
PARSER.add_argument("manner", nargs="?", default="")
PARSER.add_argument("--tls", nargs=2, metavar=("FOLDER", "NAMES"))
PARSER.add_argument("--tls-files", nargs=2, metavar=("CERTIFICATES", "KEY"))
ARGUMENTS = PARSER.parse_args()
HEARTBEAT = ARGUMENTS.heartbeat
MANNER = ARGUMENTS.manner
OPEN = {"socket.io": 0, "echo": 0}
OPEN_LOCK = threading.Lock()


def count_open(kind, change):
    with OPEN_LOCK:
        OPEN[kind] += change


def send(conn, lock, text):
    with lock:
        conn.sendall(frame(1, text.encode()))


def repeat(conn, lock, interval, text_of):
    try:
        count = 0
        while True:
            time.sleep(interval)
            count += 1
            send(conn, lock, text_of(count))
    except OSError:
        pass


def in_background(*args):
    threading.Thread(target=repeat, args=args, daemon=True).start()


def answer(conn, lock, text):
    kind, _, rest = text.partition(":")
    _, _, rest = rest.partition(":")
    endpoint, _, data = rest.partition(":")
    if kind == "1" and endpoint == "/locked":
        send(conn, lock, "7::/locked:unauthorized")
    elif kind == "1" and endpoint != "/ghost":
        send(conn, lock, "1::" + endpoint)
    elif kind == "3" and data == "bye":
        send(conn, lock, "0::")
    elif kind == "3" and data == "binary":
        with lock:
            conn.sendall(frame(2, b"\x00\x01"))
    elif kind == "3" and data == "stream":
        in_background(conn, lock, 0.05, lambda n: '5::%s:{"name":"tick","args":[%d]}' % (endpoint, n))
    elif kind == "3" and data.startswith("nest "):
        depth = int(data[5:])
        send(conn, lock, '5::%s:{"name":"nested","args":[%s%s]}' % (endpoint, "[" * depth, "]" * depth))
        send(conn, lock, '5::%s:{"name":"after","args":[%d]}' % (endpoint, depth))
    elif kind == "3" and data.startswith("raw "):
        send(conn, lock, data[4:])
    elif kind == "3" and data == "events":
        send(conn, lock, '5:::{"name":"bare"}')
        send(conn, lock, '5:::{"name":"obj","args":[{"k":1},2]}')
        send(conn, lock, '5:::{"name":"text","args":["caf\\u00e9"]}')
        send(conn, lock, "4:::[1,2]")
        send(conn, lock, "7:::boom")
        send(conn, lock, "not a frame")
    elif kind == "3":
        send(conn, lock, "3:%s:%s:echo %s" % ("", endpoint, data))
    elif kind == "5" and data.startswith('{"name":"wire",'):
        send(conn, lock, "3::%s:%s" % (endpoint, data))
    elif kind == "5":
        event = json.loads(data)
        send(conn, lock, "5::%s:%s" % (endpoint, json.dumps({"name": "re-" + event["name"], "args": event["args"]})))


def hold(conn):
    """Keeps the connection without a word until the other side goes."""
    while conn.recv(4096):
        pass


def counted(kind):
    """Counts the connections the function serves while it serves them."""
    def wrap(function):
        def serving(*args):
            count_open(kind, 1)
            try:
                function(*args)
            finally:
                count_open(kind, -1)
        return serving
    return wrap


@counted("echo")
def echo(conn, headers):
    accept_upgrade(conn, headers)
    while True:
        opcode, payload = read_message(conn)
        if opcode == 8:
            say("echo closed %d" % close_code(payload))
            conn.sendall(frame(8, payload))
            return
        conn.sendall(frame(opcode, payload))


@counted("socket.io")
def serve_socket(conn, headers):
    lock = threading.Lock()
    accept_upgrade(conn, headers)
    if MANNER != "no-connect":
        send(conn, lock, "1::")
    if MANNER == "beat":
        in_background(conn, lock, 0.3, lambda n: "2::")
    while True:
        opcode, payload = read_message(conn)
        if opcode == 8:
            say("closed")
            with lock:
                conn.sendall(frame(8, payload))
            return
        try:
            text = payload.decode()
        except UnicodeDecodeError:
            say("invalid utf-8")
            with lock:
                conn.sendall(frame(8, struct.pack("!H", 1007)))
            return
        say("got " + text)
        if MANNER == "hang-up" and text == "0::":
            return
        answer(conn, lock, text)


def serve(conn):
    try:
        line, headers = read_request(conn)
        if line is None:
            return
        path, _, query = line.split(" ")[1].partition("?")
        say("request %s host %s" % (path, headers.get("host", "-")))
        if path == "/socket.io/1/":
            say("handshake " + (query or "-"))
            if MANNER == "mute":
                hold(conn)
                return
            if MANNER == "late":
                time.sleep(0.5)
            body = ("sid42:%s:25:websocket,xhr-polling" % HEARTBEAT).encode()
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)
        elif path == "/socket.io/1/websocket/sid42":
            say("transport " + (query or "-"))
            if MANNER == "mute-ws":
                hold(conn)
                return
            serve_socket(conn, headers)
        elif path == "/echo":
            echo(conn, headers)
        elif path == "/redirect":
            location = urllib.parse.unquote(query).encode()
            conn.sendall(b"HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                         % location)
        elif path == "/status":
            with OPEN_LOCK:
                body = ("socket.io %d, echo %d" % (OPEN["socket.io"], OPEN["echo"])).encode()
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)
        else:
            if path == "/slow":
                time.sleep(1)
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


def noting_server_names(context):
    context.sni_callback = lambda conn, name, _: say("sni " + (name or "-"))
    return context


if ARGUMENTS.tls:
    serve_forever(secured(serve, noting_server_names(server_context(*ARGUMENTS.tls))))
elif ARGUMENTS.tls_files:
    serve_forever(secured(serve, noting_server_names(files_context(*ARGUMENTS.tls_files))))
else:
    serve_forever(serve)
