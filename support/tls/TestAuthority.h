#pragma once

#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
typedef struct ssl_ctx_st SSL_CTX;

// A certificate authority made in memory for a test (P-256 keys, valid for
// two days), a root or an intermediate one that another signs, and the
// server certificates it signs.
class TestAuthority {
public:
    // A common name that is no host.
    static constexpr char defaultCommonName[] = "Test Server";

    // How a server certificate's common name is written: in the string
    // type OpenSSL picks for its text (PrintableString, UTF8String), or as a
    // BMPString.
    enum class NameForm { Chosen, Bmp };

    struct ContextFree {
        void operator()(SSL_CTX* context) const;
    };
    using Context = std::unique_ptr<SSL_CTX, ContextFree>;

    // A root authority, or an intermediate one that the issuer signs (the
    // issuer must outlive it).
    explicit TestAuthority(const TestAuthority* issuer = nullptr);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // Writes the authority's certificate as PEM (for ENGINE_TLS_CA_FILE).
    bool writeCertificate(const std::string& path) const;
    // A server context showing a certificate for the names (its
    // subjectAltName, as "DNS:name.test,IP:127.0.0.1"; none when empty) and
    // the common name, speaking TLS 1.2 at most when asked (renegotiation
    // needs it); null when OpenSSL fails.
    Context serverContext(const std::string& names, bool tls12Only = false,
                          const std::string& commonName = defaultCommonName) const;
    // Writes a server certificate for the names and the common name, valid
    // now or expired since yesterday, with its key, as PEM files in the
    // folder: "leaf.pem" holds the certificate, "served.pem" what a server
    // sends (the certificate, then this authority's when it is an
    // intermediate one) and "server.key" the key.
    bool writeServerFiles(const std::string& names, bool expired, const std::string& folder,
                          const std::string& commonName = defaultCommonName, NameForm form = NameForm::Chosen) const;
    // A client context that trusts this authority alone and expects a
    // certificate for the address; null when OpenSSL fails.
    Context clientContext(const std::string& address) const;

private:
    // A certificate for the key and the names that this authority signs;
    // null when OpenSSL fails.
    X509* issueServerCertificate(EVP_PKEY* key, const std::string& names, const std::string& commonName,
                                 bool expired, NameForm form = NameForm::Chosen) const;

    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    bool intermediate_ = false;
};
