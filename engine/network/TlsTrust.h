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
// logged, and the system's authorities still count. They load once for
// every value of the setting, whatever number of connections use them.

// Every connection checks a chain as curl does by default: the chain may
// end at any certificate the trusted authorities include, so a file that
// pins an intermediate authority, or the server's own certificate, serves
// as well as one holding the root (the host name and the validity dates
// are still checked).

// The context of the engine's own TLS connections (TLS 1.2 at least, the
// server's certificate verified), one reference more for the caller; null,
// with the reason, when there is none.
SSL_CTX* sharedTlsClientContext(std::string& failure);

// Makes a context that another library set up (curl's) trust the same
// authorities: it takes the store they were loaded into once, instead of
// loading any for its connection (curl is told to load none, and to keep
// no store of its own across connections), with the checks set on that
// store. False when there is no context to share.
bool trustEngineAuthorities(SSL_CTX* context);

// How many times the authorities have been loaded so far (once for every
// value of ENGINE_TLS_CA_FILE that a connection used).
unsigned tlsAuthorityLoads();

// The first error OpenSSL queued on this thread, in words (the fallback
// when there is none); the queue is emptied.
std::string takeTlsError(const char* fallback);

} // namespace network
} // namespace cocos2d
