// Small messages through the TLS channel of a wss:// connection (encrypted,
// taken out, decrypted by a server held in memory), timed before and after
// one 16 MiB message on the same connection; the ratio of the two is the
// figure (1 when the large message leaves nothing behind). It also prints
// the heap the large message leaves in use.
//
//   tls_channel_bench (BENCH_SMOKE=1: a short run)

#include "BenchMode.h"
#include "MemoryTlsServer.h"
#include "TargetVerdict.h"
#include "TestAuthority.h"
#include "network/TlsClientChannel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::network::TlsClientChannel;

constexpr size_t smallBytes = 100;
constexpr size_t largeBytes = size_t(16) << 20;

size_t heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Moves the client's bytes to the server; what the server sends back
// (handshake messages) goes to the client. False when either fails.
bool deliver(TlsClientChannel& client, MemoryTlsServer& server) {
    std::vector<unsigned char> records;
    client.takeCiphertext(records);
    for (size_t at = 0; at < records.size(); at += 16384) {
        if (!server.receive(records.data() + at, std::min<size_t>(16384, records.size() - at))) return false;
    }
    const std::vector<unsigned char> answer = server.takeCiphertext();
    std::vector<char> plaintext;
    return answer.empty() || client.receive(reinterpret_cast<const char*>(answer.data()), answer.size(), plaintext);
}

bool send(TlsClientChannel& client, MemoryTlsServer& server, const std::string& message) {
    if (!client.send(reinterpret_cast<const unsigned char*>(message.data()), message.size())) return false;
    return deliver(client, server) && server.takePlaintext().size() == message.size();
}

// Microseconds a small message takes, over the count; negative on failure.
double microsecondsPerSmallMessage(TlsClientChannel& client, MemoryTlsServer& server, int count) {
    const std::string message(smallBytes, 's');
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!send(client, server, message)) return -1;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

// The authority's certificate in a file of its own, trusted by the channel.
bool trust(const TestAuthority& authority, std::string& folder) {
    char pattern[] = "/tmp/tls-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    folder = pattern;
    const std::string file = folder + "/ca.pem";
    return authority.writeCertificate(file) && setenv("ENGINE_TLS_CA_FILE", file.c_str(), 1) == 0;
}

} // namespace

int main() {
    const int count = benchmode::count(3000, 30);
    TestAuthority authority;
    std::string folder;
    const TestAuthority::Context context = authority.serverContext("IP:127.0.0.1");
    if (!context || !trust(authority, folder)) {
        std::fprintf(stderr, "no server context\n");
        return 1;
    }
    MemoryTlsServer server(context.get());
    TlsClientChannel client("127.0.0.1");
    while (!client.established() && client.failure().empty() && deliver(client, server)) {
    }
    std::remove((folder + "/ca.pem").c_str());
    rmdir(folder.c_str());
    if (!client.established()) {
        std::fprintf(stderr, "no TLS connection: %s\n", client.failure().c_str());
        return 1;
    }

    const double before = microsecondsPerSmallMessage(client, server, count);
    const size_t heapBefore = heapBytesInUse();
    const bool largeSent = send(client, server, std::string(largeBytes, 'L'));
    const long long heapKept = static_cast<long long>(heapBytesInUse()) - static_cast<long long>(heapBefore);
    const double after = microsecondsPerSmallMessage(client, server, count);
    if (before <= 0 || after <= 0 || !largeSent) {
        std::fprintf(stderr, "a message did not arrive\n");
        return 1;
    }
    std::printf("%d messages of %zu bytes before a message of 16 MiB: %.2f us each\n", count, smallBytes, before);
    std::printf("%d messages of %zu bytes after it: %.2f us each\n", count, smallBytes, after);
    std::printf("heap the large message left in use: %lld KiB\n", heapKept / 1024);
    std::printf("ratio: %.2f (target at most 1.5)\n", after / before);
    TargetVerdict verdict;
    verdict.atMost(after / before, 1.5);
    verdict.print();
    return 0;
}
