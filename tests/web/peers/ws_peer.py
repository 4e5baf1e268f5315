"""A WebSocket peer for the tests; the request path picks its behaviour:
/echo echoes every message, /noted does too and reports each ("noted TEXT"
for a text message, "noted N bytes" for a binary one), /protocol answers with the protocols asked for,
/close4000 closes with 4000, /drop cuts a message short, /fragments sends
fragmented messages, /oversize sends one frame of 17 MiB (above the 16 MiB a
message may hold), /sized?bytes=N one binary frame of N bytes, /oversize-header only the head
of a 17 MiB frame with a few of its bytes, /badutf8 sends text that is not
UTF-8, /shortclose a close frame of one byte, /masked a masked text frame.
/closecode?code=N sends a close frame with the code N and reports "close C
after N" for the client's code C. /folded answers the upgrade with an
extension header whose value is on a folded line. /unanswered takes the
upgrade request and never answers it. /pingflood?count=N sends N pings of
125 bytes (the i-th carries i) and the text "flooded" without reading, and
reads again once a connection to /resume came, reporting "last pong I" for
the ping the client's last pong answered. /stream sends text messages
"m0", "m1", ..., a hundred every 5 ms, until the client's close frame comes.
/echo-as-read echoes each frame as its bytes come, without waiting for its
end (blocking on its writes meanwhile). /head?bytes=N&extra=K sends the head of a binary frame of N
bytes and K of its bytes, then one more byte every 50 ms as a server in the
middle of a long frame does (with &trickle=0 nothing more); it reports, beside the close code, "client
waited" when the client kept the connection for at least half a second after
its close frame and "client dropped at once" otherwise. /target... answers
with the request target it received, /length... with its length in bytes
(and "in a broken request line" unless the line is "GET <target> HTTP/1.1").
/many?count=K&bytes=N sends K binary messages of N bytes, every byte of
the i-th being i % 251. /deaf reads nothing after the upgrade and keeps the connection; with
?then=rsv1 or ?then=close it sends, once a connection to /resume came, a
frame with a reserved bit set or its close frame (1000). It reports each
close code it receives. /slow reads about 2 MB a second, dropping what it
reads, and answers the client's close frame once it reaches it.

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

from wsframes import (accept_upgrade, close_code, close_frame, frame, frame_head, masked_frame, read_exact, read_frame,
                      read_head, read_message, read_request, say, serve_forever, unmask)

OVERSIZED = 17 << 20

# Frames that break the protocol, by path.
VIOLATIONS = {
    "/badutf8": frame(1, b"a\xffb\xc3"),
    "/shortclose": frame(8, b"\x03"),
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


RESUME = threading.Event()


def serve_ping_flood(conn, query):
    """Pings without reading, then "flooded"; once told to resume, reads
    the client's pongs up to its close frame and answers that."""
    count = int(query.partition("=")[2])
    pings = b"".join(frame(9, str(i).encode().ljust(125, b".")) for i in range(count))
    conn.sendall(pings + frame(1, b"flooded"))
    RESUME.wait()
    last = b"none"
    while True:
        _, opcode, payload = read_frame(conn)
        if opcode == 10:
            last = payload
        elif opcode == 8:
            say("last pong %s" % last.rstrip(b".").decode())
            conn.sendall(frame(8, payload))
            return


def serve_stream(conn):
    """Text messages, a hundred to a write every 5 ms, until the client's
    close frame comes; then answers it."""
    lock = threading.Lock()
    stop = threading.Event()

    def stream():
        sent = 0
        while True:
            with lock:
                if stop.is_set():
                    return
                try:
                    conn.sendall(b"".join(frame(1, b"m%d" % (sent + i)) for i in range(100)))
                except OSError:
                    return
            sent += 100
            # A paced stream: what is in flight when the client's close
            # frame comes stays small, so the closing handshake never waits
            # on megabytes a loaded machine reads slowly.
            time.sleep(0.005)

    threading.Thread(target=stream, daemon=True).start()
    opcode, payload = read_message(conn)
    stop.set()
    with lock:
        say("close %d" % close_code(payload))
        conn.sendall(frame(8, payload))


def echo_as_read(conn):
    """Echoes each frame as its bytes come, without waiting for its end,
    up to the client's close frame, which it answers."""
    while True:
        first, length, mask = read_head(conn)
        conn.sendall(frame_head(first, length))
        done = 0
        while done < length:
            chunk = conn.recv(min(65536, length - done))
            if not chunk:
                raise EOFError()
            conn.sendall(unmask(chunk, mask, done))
            done += len(chunk)
        if first & 0x0F == 8:
            return


def serve_deaf(conn, query):
    """Reads nothing more; keeps the connection until the client drops it,
    after sending what the query asks for once told to resume."""
    then = query.partition("=")[2]
    if then:
        RESUME.wait()
    if then == "rsv1":
        conn.sendall(frame(0x40 | 2, b"\x07"))
    elif then == "close":
        conn.sendall(close_frame(1000))
    time.sleep(60)


def serve_slow(conn):
    """Reads 64 KiB every 30 ms up to the client's close frame, which it
    reports and answers."""
    while True:
        first, length, mask = read_head(conn)
        if first & 0x0F == 8:
            payload = unmask(read_exact(conn, length), mask)
            say("close %d" % close_code(payload))
            conn.sendall(frame(8, payload))
            return
        while length:
            chunk = conn.recv(min(65536, length))
            if not chunk:
                raise EOFError()
            length -= len(chunk)
            time.sleep(0.03)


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
        folded = "Sec-WebSocket-Extensions:\r\n permessage-deflate\r\n" if path == "/folded" else ""
        accept_upgrade(conn, headers, protocols.split(",")[0].strip() if protocols else None, folded)
        if path == "/head":
            serve_frame_head(conn, query)
            return
        if path == "/pingflood":
            serve_ping_flood(conn, query)
            return
        if path == "/stream":
            serve_stream(conn)
            return
        if path == "/echo-as-read":
            echo_as_read(conn)
            return
        if path == "/deaf":
            serve_deaf(conn, query)
            return
        if path == "/slow":
            serve_slow(conn)
            return
        if path == "/resume":
            RESUME.set()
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
        elif path == "/many":
            fields = dict(field.partition("=")[::2] for field in query.split("&"))
            for i in range(int(fields["count"])):
                conn.sendall(frame(2, bytes([i % 251]) * int(fields["bytes"])))
        elif path in VIOLATIONS:
            conn.sendall(VIOLATIONS[path])
        elif path == "/closecode":
            conn.sendall(close_frame(int(query.partition("=")[2])))
        while True:
            opcode, payload = read_message(conn)
            if opcode == 8:
                after = " after " + query.partition("=")[2] if path == "/closecode" else ""
                say("close %d%s" % (close_code(payload), after))
                if path not in UNANSWERED:
                    conn.sendall(frame(8, payload))
                    if close_code(payload) == 1000:
                        report_tls_end(conn)
                return
            if path == "/noted":
                say("noted " + (payload.decode() if opcode == 1 else "%d bytes" % len(payload)))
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
