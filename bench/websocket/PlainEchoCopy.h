#pragma once

#include <cstddef>

typedef struct ssl_ctx_st SSL_CTX;

// The reference of the WebSocket benchmark: the same bytes sent to a plain
// echo server on the loopback port and read back, over one connection (over
// TLS with a client context), one write call for each message, reading
// while writing. Returns the seconds it took, or a negative number when the
// copy failed.
double plainEchoCopySeconds(int port, SSL_CTX* tls, const unsigned char* message, size_t messageBytes,
                            size_t messages);
