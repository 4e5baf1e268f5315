/*
 * Implements two custom OpenSSL BIOs that let a TLS connection work on the caller's memory. The
 * source advances through a TlsRecordInput as TLS reads, and the sink appends written records to a
 * vector. Each BIO holds only a pointer to its buffer, so the caller refills or empties that
 * buffer between TLS calls.
 */
#include "network/TlsRecordBios.h"

#include <algorithm>
#include <cstring>
#include <openssl/bio.h>

namespace cocos2d {
namespace network {

namespace {

int readInput(BIO* bio, char* into, size_t size, size_t* read) {
    auto* input = static_cast<TlsRecordInput*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    // Without the retry flag, TLS would take the empty input for the end of the stream or an
    // error; with it, SSL_get_error reports SSL_ERROR_WANT_READ.
    if (input->unread == 0) {
        BIO_set_retry_read(bio);
        *read = 0;
        return 0;
    }
    // A read may take less than what waits: with 100 bytes unread and room for 5, 5 are copied and
    // 95 stay for the next call.
    const size_t taken = std::min(size, input->unread);
    std::memcpy(into, input->next, taken);
    input->next += taken;
    input->unread -= taken;
    *read = taken;
    return 1;
}

long controlSource(BIO* bio, int command, long, void*) {
    switch (command) {
    case BIO_CTRL_PENDING:
        return long(static_cast<TlsRecordInput*>(BIO_get_data(bio))->unread);
    case BIO_CTRL_FLUSH:
        return 1;
    default:
        return 0;
    }
}

int appendOutput(BIO* bio, const char* bytes, size_t length, size_t* written) {
    auto* out = static_cast<std::vector<unsigned char>*>(BIO_get_data(bio));
    // The whole length is taken each time, so TLS never sees a partial write or has to retry one.
    out->insert(out->end(), bytes, bytes + length);
    *written = length;
    return 1;
}

// TLS flushes after the records it writes; what is appended is out already.
long controlSink(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int markReady(BIO* bio) {
    // OpenSSL refuses to read or write through a BIO that is not marked as initialised.
    BIO_set_init(bio, 1);
    return 1;
}

using ReadOperation = int (*)(BIO*, char*, size_t, size_t*);
using WriteOperation = int (*)(BIO*, const char*, size_t, size_t*);
using ControlOperation = long (*)(BIO*, int, long, void*);

// A method that reads or writes with the operations given; null when
// OpenSSL has no memory for it.
BIO_METHOD* newMethod(const char* name, ReadOperation read, WriteOperation write, ControlOperation control) {
    BIO_METHOD* method = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, name);
    if (!method) return nullptr;
    BIO_meth_set_create(method, markReady);
    BIO_meth_set_ctrl(method, control);
    if (read) BIO_meth_set_read_ex(method, read);
    if (write) BIO_meth_set_write_ex(method, write);
    return method;
}

// Each method is made once for every BIO of the process.
const BIO_METHOD* sourceMethod() {
    static BIO_METHOD* const method = newMethod("TLS record source", readInput, nullptr, controlSource);
    return method;
}

const BIO_METHOD* sinkMethod() {
    static BIO_METHOD* const method = newMethod("TLS record sink", nullptr, appendOutput, controlSink);
    return method;
}

BIO* newBio(const BIO_METHOD* method, void* data) {
    BIO* bio = method ? BIO_new(method) : nullptr;
    // The pointer is set after BIO_new, which has already run markReady. No destroy callback is
    // registered, so freeing the BIO leaves the buffer alone.
    if (bio) BIO_set_data(bio, data);
    return bio;
}

} // namespace

BIO* newTlsRecordSource(TlsRecordInput* input) { return newBio(sourceMethod(), input); }

BIO* newTlsRecordSink(std::vector<unsigned char>* out) { return newBio(sinkMethod(), out); }

} // namespace network
} // namespace cocos2d
