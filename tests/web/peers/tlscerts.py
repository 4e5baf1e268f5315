"""A throwaway certificate authority and a server certificate it signs, made
with the openssl command for the TLS test peers, and the peers' TLS side."""
import os
import ssl
import subprocess

CURVE = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


def openssl(*words):
    subprocess.run(["openssl"] + list(words), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificates(folder, names):
    """Writes ca.pem, and server.pem with server.key for the names (as
    "DNS:localhost,IP:127.0.0.1"), into the folder; returns the paths of the
    server's certificate and key."""
    path = lambda name: os.path.join(folder, name)
    openssl("req", "-x509", *CURVE, "-keyout", path("ca.key"), "-out", path("ca.pem"), "-days", "2",
            "-subj", "/CN=Throwaway Test CA")
    openssl("req", "-new", *CURVE, "-keyout", path("server.key"), "-out", path("server.csr"),
            "-subj", "/CN=Test Server")
    with open(path("server.ext"), "w") as extensions:
        extensions.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n" % names)
    openssl("x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
            "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", "2",
            "-extfile", path("server.ext"), "-out", path("server.pem"))
    return path("server.pem"), path("server.key")


def server_context(folder, names):
    """A server context whose certificate is for the names, signed by a fresh
    authority whose certificate goes into FOLDER/ca.pem."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*make_certificates(folder, names))
    return context


def files_context(certificates, key):
    """A server context sending the certificates of the PEM file (its own
    first, then the authorities between it and the root) with the key."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificates, key)
    return context


def secured(serve, context):
    """Serves connections over TLS; a client that refuses the handshake ends
    its connection."""
    def serve_tls(conn):
        try:
            conn = context.wrap_socket(conn, server_side=True, suppress_ragged_eofs=False)
        except OSError:
            conn.close()
            return
        serve(conn)
    return serve_tls
