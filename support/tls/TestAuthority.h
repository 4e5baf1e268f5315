#pragma once

#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
typedef struct ssl_ctx_st SSL_CTX;

// A certificate authority made in memory for a test (P-256 keys, valid for
// two days), and the server contexts whose certificates it signs.
class TestAuthority {
public:
    struct ContextFree {
        void operator()(SSL_CTX* context) const;
    };
    using Context = std::unique_ptr<SSL_CTX, ContextFree>;

    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // Writes the authority's certificate as PEM (for ENGINE_TLS_CA_FILE).
    bool writeCertificate(const std::string& path) const;
    // A server context showing a certificate for the names (as
    // "DNS:name.test,IP:127.0.0.1"), speaking TLS 1.2 at most when asked
    // (renegotiation needs it); null when OpenSSL fails.
    Context serverContext(const std::string& names, bool tls12Only = false) const;
    // A client context that trusts this authority alone and expects a
    // certificate for the address; null when OpenSSL fails.
    Context clientContext(const std::string& address) const;

private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};
