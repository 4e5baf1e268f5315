#pragma once

#include <cstddef>
#include <vector>

typedef struct bio_st BIO;

namespace cocos2d {
namespace network {

// The two ends through which a TLS connection held in memory takes records
// and hands them on. Memory BIOs would do the same at a cost that grows with
// the bytes: they copy what is written to them once more, grow by copying
// and wiping their buffer, and wipe the whole of it at each reset.

// Bytes from the server that a source hands to TLS: `unread` of them from
// `next` on. What TLS does not take stays here.
struct TlsRecordInput {
    const char* next = nullptr;
    size_t unread = 0;
};

// A read-only BIO over `input`, which must outlive it; it asks TLS to retry
// once `input` is read. Null when OpenSSL has no memory for it.
BIO* newTlsRecordSource(TlsRecordInput* input);
// A write-only BIO that appends what TLS writes to `out`, which must
// outlive it. Null when OpenSSL has no memory for it.
BIO* newTlsRecordSink(std::vector<unsigned char>* out);

} // namespace network
} // namespace cocos2d
