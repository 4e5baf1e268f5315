"""A WebSocket peer for the tests; the request path picks its behaviour:
/echo echoes every message, /protocol answers with the protocols asked for,
/close4000 closes with 4000, /drop cuts a message short, /fragments sends
fragmented messages, /oversize sends one frame of 17 MiB (above the 16 MiB a
message may hold), /sized?bytes=N one binary frame of N bytes, /oversize-header only the head
of a 17 MiB frame with a few of its bytes, /badutf8 sends text that is not
UTF-8, /shortclose a close frame of one byte, /closecode1005 a close frame
with a code that may not be sent, /masked a masked text frame. /unanswered takes the upgrade request and
never answers it. /head?bytes=N&extra=K sends the head of a binary frame of N
bytes and K of its bytes, then one more byte every 50 ms as a server in the
middle of a long frame does (with &trickle=0 nothing more); it reports, beside the close code, "client
waited" when the client kept the connection for at least half a second after
its close frame and "client dropped at once" otherwise. /target... answers
with the request target it received, /length... with its length in bytes
(and "in a broken request line" unless the line is "GET <target> HTTP/1.1").
It reports each close code it receives.

With --tls FOLDER NAMES it speaks TLS, with a certificate for the names (as
"DNS:localhost,IP:127.0.0.1") signed by a fresh authority whose certificate
it leaves in FOLDER/ca.pem; it reports "sni NAME" for the server name each
TLS client asks for ("sni None" when it names none), and "close_notify"
when a client ends its TLS side so after the closing handshake of its
close()."""
import argparse
import ssl
import struct
import threading
import time

from tlscerts import secured, server_context

from wsframes import (accept_upgrade, close_code, close_frame, frame, masked_frame, read_message, read_request,
                      say, serve_forever)

OVERSIZED = 17 << 20

# Frames that break the protocol, by path.
VIOLATIONS = {
    "/badutf8": frame(1, b"a\xffb\xc3"),
    "/shortclose": frame(8, b"\x03"),
    "/closecode1005": close_frame(1005),
    "/masked": masked_frame(1, b"hidden"),
}
# Paths after whose frames the peer closes without answering a close.
UNANSWERED = ("/oversize", "/sized", "/oversize-header")


def send_quietly(conn, data):
    try:
        conn.sendall(data)
    except OSError:
        pass


def trickle(conn, stop):
    """One byte every 50 ms until told to stop or the connection fails."""
    while not stop.wait(0.05):
        try:
            conn.sendall(b"\x07")
        except OSError:
            return


def serve_frame_head(conn, query):
    """The head of a frame and a few of its bytes, then more bytes slowly;
    reports the client's close code and whether it kept the connection
    open a while after its close."""
    fields = dict(field.partition("=")[::2] for field in query.split("&"))
    size, extra = int(fields["bytes"]), int(fields["extra"])
    conn.sendall(struct.pack("!BBQ", 0x82, 127, size) + b"\x07" * extra)
    stop = threading.Event()
    if fields.get("trickle") != "0":
        threading.Thread(target=trickle, args=(conn, stop), daemon=True).start()
    try:
        opcode, payload = read_message(conn)
    finally:
        stop.set()
    if opcode != 8:
        return
    say("close %d" % close_code(payload))
    closed_at = time.monotonic()
    try:
        while conn.recv(4096):
            pass
    except OSError:
        pass
    say("client waited" if time.monotonic() - closed_at >= 0.5 else "client dropped at once")


def report_tls_end(conn):
    """Over TLS, reports "close_notify" when the client ends its side with
    one after the closing handshake of its close()."""
    if not isinstance(conn, ssl.SSLSocket):
        return
    while conn.recv(4096):
        pass
    say("close_notify")


def serve(conn):
    try:
        line, headers = read_request(conn)
        if line is None:
            return
        target = line.split(" ")[1]
        path, _, query = target.partition("?")
        if path == "/unanswered":
            while conn.recv(4096):
                pass
            return
        protocols = headers.get("sec-websocket-protocol")
        accept_upgrade(conn, headers, protocols.split(",")[0].strip() if protocols else None)
        if path == "/head":
            serve_frame_head(conn, query)
            return
        if path.startswith("/target"):
            conn.sendall(frame(1, target.encode()))
        elif path.startswith("/length"):
            broken = "" if line == "GET %s HTTP/1.1" % target else " in a broken request line"
            conn.sendall(frame(1, (str(len(target)) + broken).encode()))
        elif path == "/protocol":
            conn.sendall(frame(1, (protocols or "<none>").encode()))
        elif path == "/close4000":
            conn.sendall(close_frame(4000))
        elif path == "/drop":
            conn.sendall(frame(1, b"x" * 100)[:20])
            return
        elif path == "/fragments":
            conn.sendall(frame(1, b"frag", False) + frame(0, b"men", False) + frame(0, b"ted"))
            conn.sendall(frame(2, b"\x00", False) + frame(0, b"\x01"))
        elif path in ("/oversize", "/sized"):
            size = int(query.partition("=")[2]) if path == "/sized" else OVERSIZED
            threading.Thread(target=send_quietly, args=(conn, frame(2, b"\x07" * size)), daemon=True).start()
        elif path == "/oversize-header":
            conn.sendall(struct.pack("!BBQ", 0x82, 127, OVERSIZED) + b"\x07" * 10)
        elif path in VIOLATIONS:
            conn.sendall(VIOLATIONS[path])
        while True:
            opcode, payload = read_message(conn)
            if opcode == 8:
                say("close %d" % close_code(payload))
                if path not in UNANSWERED:
                    conn.sendall(frame(8, payload))
                    if close_code(payload) == 1000:
                        report_tls_end(conn)
                return
            conn.sendall(frame(opcode, payload))
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


def tls_context(folder, names):
    context = server_context(folder, names)
    context.sni_callback = lambda connection, name, context: say("sni %s" % name)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls", nargs=2, metavar=("FOLDER", "NAMES"))
    arguments = parser.parse_args()
    serve_forever(secured(serve, tls_context(*arguments.tls)) if arguments.tls else serve)


main()
