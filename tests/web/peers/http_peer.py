"""An HTTP/1.1 peer for the tests (keep-alive); the path picks the answer.

With a folder as its argument it also serves that folder's files under
/files/, with byte ranges ("Range: bytes=N-", answered 206 and noted as
"range NAME N"; a range from the file's end or past it is answered 416 with
"Content-Range: bytes */SIZE", as RFC 9110 says). A file NAME.cut beside
NAME (holding a number N) makes the next answer for NAME announce the whole
file but send only N bytes before closing; the .cut file is used up.
NAME.nolength makes NAME go out without a Content-Length (the connection
closes after it). Each file goes with an ETag (its MD5 in quotes); a range
asked for with an If-Range of another value is answered with the whole
file ("if-range NAME VALUE" is reported). A file NAME.rangefrom (holding a
number N) makes every range of NAME answered from byte N, whatever was asked
for, its Content-Range saying so. While NAME.hold lies beside NAME, an answer for NAME
waits ("holding NAME" is reported once it waits).

With --idle-close SECONDS it closes a connection that waits that long for
its next request. Every change in the number of connections open is
reported with the number made so far ("connections 3 of 7").

With --tls FOLDER NAMES it speaks TLS (https://), with a certificate for
the names signed by a fresh authority whose certificate it leaves in
FOLDER/ca.pem.

Every request line is reported as it arrived ("request GET /echo HTTP/1.1");
any method is answered, HEAD without a body. /redirect answers with "code"
and a Location of "to" (/echo by default), its body the text of "body",
gzip-compressed with "zipped=N" and its last N bytes left out, under the
Content-Encoding of "coding"; with "announce=N" it announces N bytes, sends
the body and then nothing more, and with "chunked=1" it sends chunks without
end, until the client hangs up. /hang answers nothing and holds the
connection until the client hangs up; every change in the number held is
reported ("hanging 3, last 1": "last=1" counts the request in the second
number too). /announce sends "bytes" as its Content-Length text and "body"
as its body, then holds the connection "hold" seconds, noting whether the
client hung up first ("announced 10: dropped by the client", or "held").
/slow answers after "seconds" with the text of "say" ("late"). /gzip and
/deflate always compress their answer: the text of "text=", "zeros=" zero
bytes, "noise=" bytes that do not compress, or "png=1" a small picture;
"drop=N" leaves out the last N compressed bytes (announced as sent),
"nolength=1" sends no Content-Length and closes the connection after the
body.
"""
import argparse
import hashlib
import json
import os
import random
import select
import socket
import struct
import sys
import gzip
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

from tlscerts import server_context
from wsframes import exit_with_parent

PARSER = argparse.ArgumentParser()
PARSER.add_argument("files", nargs="?")
PARSER.add_argument("--tls", nargs=2, metavar=("FOLDER", "NAMES"))
PARSER.add_argument("--idle-close", type=float)
ARGUMENTS = PARSER.parse_args()


def tiny_png():
    """A 2x2 opaque PNG: red, green / blue, white."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rows = b"\x00\xff\x00\x00\x00\xff\x00" + b"\x00\x00\x00\xff\xff\xff\xff"
    header = struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def zeros_archive(names, size):
    """A zip archive whose entries each hold `size` zero bytes, deflated once
    and shared by all of them."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    chunk = bytes(1 << 20)
    pieces, crc, left = [], 0, size
    while left:
        piece = chunk[:min(left, len(chunk))]
        pieces.append(packer.compress(piece))
        crc = zlib.crc32(piece, crc)
        left -= len(piece)
    pieces.append(packer.flush())
    data = b"".join(pieces)
    dos_date = (1 << 5) | 1  # 1 January 1980
    entries, directory = bytearray(), bytearray()
    for name in names:
        encoded = name.encode()
        offset = len(entries)
        entries += b"PK\x03\x04" + struct.pack("<HHHHHIIIHH", 20, 0, 8, 0, dos_date, crc, len(data), size, len(encoded), 0)
        entries += encoded + data
        directory += b"PK\x01\x02" + struct.pack("<HHHHHHIIIHHHHHII", 20, 20, 0, 8, 0, dos_date, crc, len(data), size,
                                                  len(encoded), 0, 0, 0, 0, 0, offset) + encoded
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(names), len(names), len(directory), len(entries), 0)
    return bytes(entries + directory + end)


# An update of version 2.0 whose one asset, pack.zip, unpacks to six
# entries of 200 MiB: each under the 256 MiB an entry may hold, 1,200 MiB in
# all, over the 1 GiB an archive may hold.
update_archive = []


def update_file(name, host):
    base = "http://%s/update/" % host
    if name == "version.manifest":
        return json.dumps({"version": "2.0"}).encode()
    if not update_archive:
        update_archive.append(zeros_archive(["part%d.bin" % i for i in range(1, 7)], 200 << 20))
    if name == "pack.zip":
        return update_archive[0]
    if name == "project.manifest":
        return json.dumps({"packageUrl": base, "remoteManifestUrl": base + "project.manifest",
                           "remoteVersionUrl": base + "version.manifest", "version": "2.0",
                           "assets": {"pack.zip": {"md5": hashlib.md5(update_archive[0]).hexdigest(),
                                                   "compressed": True}}}).encode()
    return None


output_lock = threading.Lock()


def say(line):
    """Prints a whole line at once: the peer's threads print at the same
    time, and a line cut by another would never be seen."""
    with output_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


served = {}
hanging = {"all": 0, "last": 0}
hanging_lock = threading.Lock()
connections = {"open": 0, "made": 0}
connections_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = ARGUMENTS.idle_close

    def log_message(self, *args):
        pass

    def setup(self):
        self.count_connection(1)
        super().setup()

    def finish(self):
        super().finish()
        self.count_connection(-1)

    @staticmethod
    def count_connection(change):
        with connections_lock:
            connections["open"] += change
            connections["made"] += max(change, 0)
            say("connections %d of %d" % (connections["open"], connections["made"]))

    def reply(self, code, body, headers=(), reason=None):
        self.send_response(code, reason)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def serve_file(self, name):
        folder = os.path.realpath(ARGUMENTS.files)
        path = os.path.realpath(os.path.join(folder, name))
        if not path.startswith(folder + os.sep) or not os.path.isfile(path):
            self.reply(404, b"no such file")
            return
        if os.path.exists(path + ".hold"):
            say("holding %s" % name)
            while os.path.exists(path + ".hold"):
                time.sleep(0.01)
        with open(path, "rb") as source:
            data = source.read()
        start, ranged = 0, False
        wanted = self.headers.get("Range")
        etag = '"%s"' % hashlib.md5(data).hexdigest()
        condition = self.headers.get("If-Range")
        if condition:
            say("if-range %s %s" % (name, condition))
        if condition and condition != etag:
            wanted = None
        if wanted and wanted.startswith("bytes=") and wanted.endswith("-"):
            start = int(wanted[len("bytes="):-1])
            say("range %s %d" % (name, start))
            ranged = start > 0
            if os.path.exists(path + ".rangefrom"):
                with open(path + ".rangefrom") as marker:
                    start, ranged = int(marker.read().strip()), True
            if start >= len(data):
                self.reply(416, b"", [("Content-Range", "bytes */%d" % len(data))])
                return
        code = 206 if ranged else 200
        headers = [("ETag", etag)]
        if ranged:
            headers.append(("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data))))
        if os.path.exists(path + ".nolength"):
            self.send_response(code)
            for header in headers:
                self.send_header(*header)
            self.end_headers()
            self.wfile.write(data[start:])
            self.wfile.flush()
            self.close_connection = True
            return
        cut = path + ".cut"
        if os.path.exists(cut):
            with open(cut) as marker:
                keep = int(marker.read().strip())
            os.remove(cut)
            self.send_response(code)
            for header in headers:
                self.send_header(*header)
            self.send_header("Content-Length", str(len(data) - start))
            self.end_headers()
            self.wfile.write(data[start:start + keep])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return
        self.reply(code, data[start:], headers)

    def announce_and_hold(self, length, body, hold):
        """Announces a body (the Content-Length text as given) and sends
        `body` of it; notes whether the client hangs up before the hold
        ends."""
        self.send_response(200)
        self.send_header("Content-Length", length)
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        readable, _, _ = select.select([self.connection], [], [], hold)
        try:
            closed = bool(readable) and not self.connection.recv(1)
        except ConnectionResetError:
            # A client that hangs up with the body unread resets the
            # connection instead of closing it.
            closed = True
        say("announced %s: %s" % (length, "dropped by the client" if closed else "held"))
        self.close_connection = True

    def trickle(self, length, every):
        """Sends one byte of the announced body at a time; notes when the
        client hangs up."""
        self.send_response(200)
        self.send_header("Content-Length", str(length))
        self.end_headers()
        try:
            for _ in range(length):
                self.wfile.write(b"t")
                self.wfile.flush()
                time.sleep(every)
        except OSError:
            say("trickle cut off by the client")
        self.close_connection = True

    def hang(self, last):
        """Answers nothing until the client hangs up."""
        def count(change):
            with hanging_lock:
                hanging["all"] += change
                hanging["last"] += change if last else 0
                say("hanging %d, last %d" % (hanging["all"], hanging["last"]))
        count(1)
        select.select([self.connection], [], [])
        count(-1)
        self.close_connection = True

    def redirect(self, query):
        body = query.get("body", [""])[0].encode()
        if "zipped" in query:
            body = gzip.compress(body)
            body = body[:len(body) - int(query["zipped"][0])]
        headers = [("Location", query.get("to", ["/echo"])[0])]
        if "coding" in query:
            headers.append(("Content-Encoding", query["coding"][0]))
        if "announce" in query or "chunked" in query:
            self.endless_redirect(int(query["code"][0]), headers, body, query.get("announce", [None])[0])
            return
        self.reply(int(query["code"][0]), body, headers)

    def endless_redirect(self, code, headers, body, announced):
        """A redirect whose body never ends: the announced length is never
        reached, or chunks come without end."""
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length" if announced else "Transfer-Encoding", announced or "chunked")
        self.end_headers()
        try:
            self.wfile.write(body)
            self.wfile.flush()
            if announced:
                select.select([self.connection], [], [])
            while not announced:
                self.wfile.write(b"a\r\n0123456789\r\n")
                self.wfile.flush()
                time.sleep(0.01)
        except OSError:
            pass
        self.close_connection = True

    def compressed(self, path, query):
        if "text" in query:
            plain = query["text"][0].encode()
        elif "noise" in query:
            plain = random.Random(1).randbytes(int(query["noise"][0]))
        elif "png" in query:
            plain = tiny_png()
        else:
            plain = bytes(int(query["zeros"][0]))
        coding = path[1:]
        body = gzip.compress(plain) if coding == "gzip" else zlib.compress(plain)
        body = body[:len(body) - int(query.get("drop", ["0"])[0])]
        if "nolength" not in query:
            self.reply(200, body, [("Content-Encoding", coding)])
            return
        self.send_response(200)
        self.send_header("Content-Encoding", coding)
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True

    def stream(self, length, rate, tag):
        """Sends the announced body at `rate` bytes a second; notes how it
        ended, with the tag."""
        self.send_response(200)
        self.send_header("Content-Length", str(length))
        self.end_headers()
        piece = 16384
        sent = 0
        began = time.monotonic()
        try:
            while sent < length:
                count = min(piece, length - sent)
                self.wfile.write(bytes(count))
                self.wfile.flush()
                sent += count
                time.sleep(max(0.0, began + sent / rate - time.monotonic()))
            say("stream %s sent all %d bytes" % (tag, length))
        except OSError:
            say("stream %s left by the client" % tag)
        self.close_connection = True

    def answer(self):
        say("request " + self.requestline)
        url = urlparse(self.path)
        if url.path.startswith("/files/") and ARGUMENTS.files:
            self.serve_file(url.path[len("/files/"):])
            return
        query = parse_qs(url.query)
        body = self.body()
        if url.path == "/echo":
            echoed = {"method": self.command, "length": len(body), "sha1": hashlib.sha1(body).hexdigest(),
                      "test": self.headers.get("X-Test"), "accept": self.headers.get("Accept"),
                      "authorization": self.headers.get("Authorization"), "cookie": self.headers.get("Cookie"),
                      "type": self.headers.get("Content-Type"), "language": self.headers.get("Content-Language")}
            self.reply(200, json.dumps(echoed, sort_keys=True).encode(), [("Content-Type", "application/json")])
        elif url.path.endswith(".json"):
            self.reply(200, b'{"a": [1, 2]}')
        elif url.path in ("/gzip", "/deflate"):
            self.compressed(url.path, query)
        elif url.path == "/missing":
            self.reply(404, b"missing")
        elif url.path == "/redirect":
            self.redirect(query)
        elif url.path == "/hang":
            self.hang("last" in query)
        elif url.path == "/loop":
            self.reply(302, b"", [("Location", "/loop")])
        elif url.path == "/slow":
            time.sleep(float(query["seconds"][0]))
            self.reply(200, query.get("say", ["late"])[0].encode())
        elif url.path == "/big":
            self.reply(200, bytes(i % 251 for i in range(256)) * (int(query["bytes"][0]) // 256))
        elif url.path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"only a part")
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif url.path == "/partial":
            self.wfile.write(query["head"][0].encode("latin-1"))
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif url.path == "/png":
            served["png"] = served.get("png", 0) + 1
            self.reply(200, tiny_png(), [("Content-Type", "image/png")])
        elif url.path == "/png-nolength":
            self.send_response(200)
            self.end_headers()
            self.wfile.write(tiny_png())
            self.wfile.flush()
            self.close_connection = True
        elif url.path.startswith("/update/"):
            content = update_file(url.path[len("/update/"):], self.headers.get("Host"))
            if content is None:
                self.reply(404, b"no such file")
            else:
                self.reply(200, content)
        elif url.path == "/announce":
            self.announce_and_hold(query["bytes"][0], query.get("body", [""])[0].encode(), float(query["hold"][0]))
        elif url.path == "/stream":
            self.stream(int(query["bytes"][0]), float(query["rate"][0]), query["tag"][0])
        elif url.path == "/trickle":
            self.trickle(int(query["bytes"][0]), float(query["every"][0]))
        elif url.path == "/served":
            self.reply(200, str(served.get(query["path"][0], 0)).encode())
        elif url.path == "/bytes":
            self.reply(200, bytes.fromhex(query["hex"][0]))
        elif url.path == "/headers":
            self.reply(200, b"h", [("X-One", "1"), ("x-dup", "first"), ("X-Dup", "second"),
                                   ("X-Spaced", "  two spaces")], reason="Custom Reason Here")
        else:
            self.reply(400, b"unknown path")

    def __getattr__(self, name):
        """Every method, whatever its name, reaches the same answer."""
        if name.startswith("do_"):
            return self.answer
        raise AttributeError(name)


def main():
    exit_with_parent()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if ARGUMENTS.tls:
        # Each handshake happens on its connection's own thread, at its first read.
        server.socket = server_context(*ARGUMENTS.tls).wrap_socket(server.socket, server_side=True,
                                                                   do_handshake_on_connect=False)
    sys.stdout.write("port %d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


main()
