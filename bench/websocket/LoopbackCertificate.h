#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// A throwaway certificate for 127.0.0.1 that signs itself, made in memory
// for a run: a server context shows it, a client context trusts it, and a
// PEM file holds it for clients that read their authorities from a file.
class LoopbackCertificate {
public:
    LoopbackCertificate();
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    // Whether the certificate, its contexts and its file were made.
    bool valid() const { return server_ && client_ && !file_.empty(); }
    SSL_CTX* serverContext() const { return server_; }
    // Trusts only this certificate, and expects it for 127.0.0.1.
    SSL_CTX* clientContext() const { return client_; }
    const std::string& file() const { return file_; }

private:
    SSL_CTX* server_ = nullptr;
    SSL_CTX* client_ = nullptr;
    std::string file_;
};
