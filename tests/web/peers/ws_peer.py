"""A WebSocket peer for the tests; the request path picks its behaviour:
/echo echoes every message, /protocol answers with the protocols asked for,
/close4000 closes with 4000, /drop cuts a message short, /fragments sends
fragmented messages, /oversize sends one frame of 17 MiB (above the 16 MiB a
message may hold), /sized?bytes=N one binary frame of N bytes, /badutf8 sends
text that is not UTF-8. It reports each close code it receives."""
import threading

from wsframes import (accept_upgrade, close_code, close_frame, frame, read_message, read_request, say,
                      serve_forever)


def send_quietly(conn, data):
    try:
        conn.sendall(data)
    except OSError:
        pass


def serve(conn):
    try:
        line, headers = read_request(conn)
        if line is None:
            return
        path, _, query = line.split(" ")[1].partition("?")
        protocols = headers.get("sec-websocket-protocol")
        accept_upgrade(conn, headers, protocols.split(",")[0].strip() if protocols else None)
        if path == "/protocol":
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
            size = int(query.partition("=")[2]) if path == "/sized" else 17 << 20
            threading.Thread(target=send_quietly, args=(conn, frame(2, b"\x07" * size)), daemon=True).start()
        elif path == "/badutf8":
            conn.sendall(frame(1, b"a\xffb\xc3"))
        while True:
            opcode, payload = read_message(conn)
            if opcode == 8:
                say("close %d" % close_code(payload))
                if path not in ("/oversize", "/sized"):
                    conn.sendall(frame(8, payload))
                return
            conn.sendall(frame(opcode, payload))
    except (EOFError, OSError):
        pass
    finally:
        conn.close()


serve_forever(serve)
