"""An HTTP/1.1 peer (keep-alive) that serves a folder's files under /files/
with answers the test writes down beforehand.

A file NAME.answers beside NAME (a JSON list) holds the answers to the next
requests for NAME, one each, used up in order. An answer is an object:
"status" (200 by default); "headers", a list of [name, value] sent as they
are (nothing else but Content-Length, and Connection when it closes);
"from" and "to", the slice of NAME's bytes sent as the body (all of them by
default); "length", the Content-Length sent (the body's length by default;
null sends none and closes the connection after the body); "chunked", which
sends the body in the chunked coding (one chunk, none when it is empty) in
place of a Content-Length; "close", which closes the connection once the
body is out; and "hold", which keeps it open after the body, sending
nothing more, until the client hangs up.

Once its answers are used up, NAME is served as an honest server would:
whole (200) with its MD5 in quotes as its ETag and the time as its Date,
or from N (206) for "Range: bytes=N-" when an If-Range that comes with it
is that ETag.

While NAME.hold lies beside NAME, an answer for NAME waits ("holding NAME"
is reported once it waits).

Every request for NAME is reported as "request NAME range=R if-range=I"
(each "-" when the request has none), and the end of each scripted answer's
body as "sent NAME N" (its number of body bytes).
"""
import argparse
import email.utils
import hashlib
import json
import os
import select
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from wsframes import exit_with_parent

PARSER = argparse.ArgumentParser()
PARSER.add_argument("files")
ARGUMENTS = PARSER.parse_args()

output_lock = threading.Lock()
answers_lock = threading.Lock()


def say(line):
    with output_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


def next_answer(path):
    """The first answer written down for the file, taken off its list; None
    when there is none."""
    with answers_lock:
        listing = path + ".answers"
        if not os.path.exists(listing):
            return None
        with open(listing) as source:
            answers = json.load(source)
        if not answers:
            return None
        with open(listing, "w") as target:
            json.dump(answers[1:], target)
        return answers[0]


def honest_answer(data, wanted, condition):
    """The answer of a server that keeps to RFC 9110."""
    etag = '"%s"' % hashlib.md5(data).hexdigest()
    headers = [["ETag", etag], ["Date", email.utils.formatdate(usegmt=True)]]
    start = 0
    if wanted and wanted.startswith("bytes=") and wanted.endswith("-") and condition in (None, etag):
        start = int(wanted[len("bytes="):-1])
    if 0 < start < len(data):
        headers.append(["Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data))])
        return {"status": 206, "headers": headers, "from": start}
    return {"status": 200, "headers": headers}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        folder = os.path.realpath(ARGUMENTS.files)
        name = self.path[len("/files/"):] if self.path.startswith("/files/") else ""
        path = os.path.realpath(os.path.join(folder, name))
        if not name or not path.startswith(folder + os.sep) or not os.path.isfile(path):
            self.send_answer({"status": 404}, b"no such file")
            return
        with open(path, "rb") as source:
            data = source.read()
        wanted = self.headers.get("Range")
        condition = self.headers.get("If-Range")
        say("request %s range=%s if-range=%s" % (name, wanted or "-", condition or "-"))
        if os.path.exists(path + ".hold"):
            say("holding %s" % name)
            while os.path.exists(path + ".hold"):
                time.sleep(0.01)
        answer = next_answer(path)
        scripted = answer is not None
        if not scripted:
            answer = honest_answer(data, wanted, condition)
        self.send_answer(answer, data)
        if scripted:
            say("sent %s %d" % (name, len(self.body_of(answer, data))))
        if answer.get("hold"):
            select.select([self.connection], [], [])
            self.close_connection = True

    @staticmethod
    def body_of(answer, data):
        return data[answer.get("from", 0):answer.get("to", len(data))]

    def send_answer(self, answer, data):
        body = self.body_of(answer, data)
        closes = answer.get("close") or answer.get("length", 0) is None
        self.send_response_only(answer.get("status", 200))
        for header, value in answer.get("headers", []):
            self.send_header(header, value)
        if answer.get("chunked"):
            self.send_header("Transfer-Encoding", "chunked")
            body = (b"%x\r\n%s\r\n" % (len(body), body) if body else b"") + b"0\r\n\r\n"
        elif answer.get("length", 0) is not None:
            self.send_header("Content-Length", str(answer.get("length", len(body))))
        if closes:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = bool(closes)


def main():
    exit_with_parent()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    sys.stdout.write("port %d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


main()
