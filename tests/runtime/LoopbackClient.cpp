#include "LoopbackClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;

// Low byte first: 0x0102 becomes 02 01. The brace list makes a string of two characters even when
// one of them is zero.
std::string littleEndian16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string zlibCompressed(const std::string& content) {
    // compressBound gives the worst case, so the buffer is large enough; compress then sets size
    // to the length used, and the resize drops the rest.
    uLongf size = compressBound(content.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
             content.size());
    out.resize(size);
    return out;
}

} // namespace

LoopbackClient::LoopbackClient(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect closes the socket, so connected() is false and not merely true of an open
    // descriptor.
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) close();
}

LoopbackClient::~LoopbackClient() { close(); }

void LoopbackClient::close() {
    // Makes a second close do nothing, as when the destructor follows an explicit close.
    if (fd_ < 0) return;
    // Wakes a send that another thread waits in.
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
}

void LoopbackClient::shrinkReceiveBuffer() {
    // Asks for less than the system's minimum, which the system then uses instead.
    const int size = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
}

bool LoopbackClient::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take part of the bytes, hence the loop. MSG_NOSIGNAL makes a connection closed
        // by the server an error here instead of a SIGPIPE that ends the test program.
        const ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

std::optional<std::string> LoopbackClient::read(size_t size, std::chrono::milliseconds timeout) {
    // One deadline covers the whole read, so a server that sends single bytes slowly cannot extend
    // it. Bytes received before a timeout are dropped, which leaves the stream inside a frame.
    const auto deadline = Clock::now() + timeout;
    std::string bytes;
    while (bytes.size() < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t received = ::recv(fd_, buffer, std::min(sizeof(buffer), size - bytes.size()), 0);
        if (received <= 0) return std::nullopt;
        bytes.append(buffer, static_cast<size_t>(received));
    }
    return bytes;
}

bool LoopbackClient::closedByServer(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t received = ::recv(fd_, buffer, sizeof(buffer), 0);
        // Both an orderly end (0) and a reset (-1) count as closed.
        if (received <= 0) return true;
    }
}

std::string uploadFrameWithHeader(const std::string& header, const std::string& content) {
    // The length field has 16 bits, so the encoded header must stay below 65,536 bytes.
    return "RuntimeSend:" + littleEndian16(1) + littleEndian16(static_cast<uint16_t>(header.size())) + header + content;
}

std::string uploadFrame(const UploadPart& part) {
    const std::string content = part.compressed ? zlibCompressed(part.content) : part.content;
    runtime::FileSendProtos header;
    header.set_path(part.path);
    header.set_part_index(part.index);
    header.set_part_count(part.count);
    header.set_body_size(part.announcedSize.value_or(content.size()));
    header.set_compression(part.compressed ? runtime::COMPRESSION_ZLIB : runtime::COMPRESSION_NONE);
    header.set_mtime(part.mtime);
    // The optional tells a raw size of 0, which is written, from one not set, which is left out
    // for uncompressed content.
    if (part.rawSize) {
        header.set_raw_size(*part.rawSize);
    } else if (part.compressed) {
        header.set_raw_size(part.content.size());
    }
    return uploadFrameWithHeader(header.SerializePartialAsString(), content);
}

std::optional<runtime::FileSendComplete> readReply(LoopbackClient& client, std::string* bytes,
                                                   std::chrono::milliseconds timeout) {
    const std::optional<std::string> head = client.read(16, timeout);
    if (!head || head->compare(0, 12, "RuntimeSend:") != 0) return std::nullopt;
    // The protocol number in bytes 12 and 13 is passed over here, not checked.
    const size_t length = static_cast<uint8_t>((*head)[14]) | (static_cast<uint8_t>((*head)[15]) << 8);
    const std::optional<std::string> message = client.read(length, timeout);
    if (!message) return std::nullopt;
    runtime::FileSendComplete reply;
    if (!reply.ParseFromString(*message)) return std::nullopt;
    if (bytes) *bytes = *head + *message;
    return reply;
}

std::optional<std::string> readConsoleReply(LoopbackClient& client, std::chrono::milliseconds timeout) {
    const std::optional<std::string> start = client.read(1, timeout);
    if (!start || *start != "\x01") return std::nullopt;
    std::string digits;
    for (;;) {
        const std::optional<std::string> next = client.read(1, timeout);
        if (!next) return std::nullopt;
        if (*next == ":") break;
        digits += *next;
        // At most 9 digits keep the number within stoul's range and end the loop when no ":"
        // comes.
        if (digits.size() > 9) return std::nullopt;
    }
    if (digits.empty()) return std::nullopt;
    return client.read(std::stoul(digits), timeout);
}
