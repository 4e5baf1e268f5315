"""An HTTP/1.1 peer for the tests (keep-alive); the path picks the answer."""
import hashlib
import json
import socket
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

from wsframes import exit_with_parent


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body, headers=(), reason=None):
        self.send_response(code, reason)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def answer(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        body = self.body()
        if url.path == "/echo":
            echoed = {"method": self.command, "length": len(body), "sha1": hashlib.sha1(body).hexdigest(),
                      "test": self.headers.get("X-Test"), "accept": self.headers.get("Accept")}
            self.reply(200, json.dumps(echoed, sort_keys=True).encode(), [("Content-Type", "application/json")])
        elif url.path.endswith(".json"):
            self.reply(200, b'{"a": [1, 2]}')
        elif url.path == "/missing":
            self.reply(404, b"missing")
        elif url.path == "/redirect":
            code = int(query["code"][0])
            self.reply(code, b"", [("Location", "/echo")])
        elif url.path == "/slow":
            time.sleep(float(query["seconds"][0]))
            self.reply(200, b"late")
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
        elif url.path == "/bytes":
            self.reply(200, bytes.fromhex(query["hex"][0]))
        elif url.path == "/headers":
            self.reply(200, b"h", [("X-One", "1"), ("x-dup", "first"), ("X-Dup", "second"),
                                   ("X-Spaced", "  two spaces")], reason="Custom Reason Here")
        else:
            self.reply(400, b"unknown path")

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = answer


def main():
    exit_with_parent()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("port %d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


main()
