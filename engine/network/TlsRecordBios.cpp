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
    if (input->unread == 0) {
        BIO_set_retry_read(bio);
        *read = 0;
        return 0;
    }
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
    out->insert(out->end(), bytes, bytes + length);
    *written = length;
    return 1;
}

// TLS flushes after the records it writes; what is appended is out already.
long controlSink(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int markReady(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

// A method of the kind, with the rest of its operations still to set.
BIO_METHOD* newMethod(const char* name) {
    BIO_METHOD* method = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, name);
    if (method) BIO_meth_set_create(method, markReady);
    return method;
}

// Each method is made once for every BIO of the process.
const BIO_METHOD* sourceMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = newMethod("TLS record source");
        if (made) {
            BIO_meth_set_read_ex(made, readInput);
            BIO_meth_set_ctrl(made, controlSource);
        }
        return made;
    }();
    return method;
}

const BIO_METHOD* sinkMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = newMethod("TLS record sink");
        if (made) {
            BIO_meth_set_write_ex(made, appendOutput);
            BIO_meth_set_ctrl(made, controlSink);
        }
        return made;
    }();
    return method;
}

BIO* newBio(const BIO_METHOD* method, void* data) {
    BIO* bio = method ? BIO_new(method) : nullptr;
    if (bio) BIO_set_data(bio, data);
    return bio;
}

} // namespace

BIO* newTlsRecordSource(TlsRecordInput* input) { return newBio(sourceMethod(), input); }

BIO* newTlsRecordSink(std::vector<unsigned char>* out) { return newBio(sinkMethod(), out); }

} // namespace network
} // namespace cocos2d
