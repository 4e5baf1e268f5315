// The upload server's receiving side over the bytes of one connection: every
// part it yields keeps within the caps, a part to be written has a confined
// path and, when it was compressed, at most its announced raw size, and every
// result encodes to a reply frame.
#include "FuzzCheck.h"
#include "UploadFrame.h"
#include "UploadReceiver.h"
#include "UploadTarget.h"

#include <cstring>

namespace {

class MemorySource : public runtime::UploadByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool readExactly(void* buffer, size_t size) override {
        if (size > size_ - used_) return false;
        std::memcpy(buffer, data_ + used_, size);
        used_ += size;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

void checkPart(const runtime::ReceivedPart& part) {
    const runtime::FileSendProtos& header = part.header;
    FUZZ_CHECK(part.content.size() <= runtime::maxUploadPartBytes);
    runtime::FileSendComplete reply;
    reply.set_path(header.path());
    reply.set_outcome(part.failure ? part.failure->outcome : runtime::OUTCOME_OK);
    reply.set_error_code(part.failure ? part.failure->errorCode : 0);
    const std::string frame = runtime::encodeReplyFrame(reply);
    FUZZ_CHECK(frame.empty() || frame.compare(0, runtime::uploadMagicSize, runtime::uploadFrameMagic) == 0);
    if (part.failure || part.pathRefused) {
        FUZZ_CHECK(part.content.empty());
        return;
    }
    FUZZ_CHECK(runtime::isConfinedRelativePath(header.path()));
    if (header.compression() == runtime::COMPRESSION_ZLIB && header.body_size() > 0) {
        FUZZ_CHECK(part.content.size() <= header.raw_size());
    } else {
        FUZZ_CHECK(part.content.size() == header.body_size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemorySource source(data, size);
    runtime::UploadReceiver receiver(source);
    runtime::ReceivedPart part;
    while (receiver.receive(part)) {
        checkPart(part);
        if (part.failure && part.failure->closeConnection) break;
    }
    return 0;
}
