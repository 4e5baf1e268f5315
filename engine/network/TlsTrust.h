#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace cocos2d {
namespace network {

// The authorities every TLS connection of the engine trusts (WebSocket,
// Socket.IO, XMLHttpRequest, remote images): the system's, and those in the
// PEM file ENGINE_TLS_CA_FILE names. The file is read by the first
// connection that starts after the setting took its value (again after the
// value changes, not when the file changes); a file that does not load is
// logged, and the system's authorities still count.

// The context of the engine's own TLS connections (TLS 1.2 at least, the
// server's certificate verified), one reference more for the caller; null,
// with the reason, when there is none.
SSL_CTX* sharedTlsClientContext(std::string& failure);

// Makes a context that another library set up (curl's) trust the same
// authorities, keeping its own verification flags; it is left as it is
// while ENGINE_TLS_CA_FILE is not set. False when there is no context to
// share.
bool trustEngineAuthorities(SSL_CTX* context);

// The first error OpenSSL queued on this thread, in words (the fallback
// when there is none); the queue is emptied.
std::string takeTlsError(const char* fallback);

} // namespace network
} // namespace cocos2d
