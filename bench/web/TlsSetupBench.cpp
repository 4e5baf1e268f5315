// A plain http:// request sent right after ten https:// requests that each
// need a new connection (the server closes every connection after one
// answer), beside the same plain request alone; and, as the reference of
// what ten new connections must cost, ten plain OpenSSL clients (their
// authority loaded beforehand) making their handshakes and requests one
// after another against the same server. Medians of the rounds, after a
// round that loads the authorities.
//
//   tls_setup_bench (BENCH_SMOKE=1: a short run)

#include "BenchMode.h"
#include "LoopbackHttpServer.h"
#include "LoopbackTlsHttpServer.h"
#include "Median.h"
#include "TargetVerdict.h"
#include "TestAuthority.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/TlsTrust.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

constexpr int newConnections = 10;

// The default end is evaluated at each call, so leaving it out measures up to now.
double millisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Shared by the callbacks of one plainRequestMs call, which write to it through a reference. A
// failed request counts in `done` as well as in `failed`, so the wait ends on failures too.
struct Round {
    int done = 0;
    int failed = 0;
    Clock::time_point plainAnswered;
};

void send(const std::string& url, Round& round, bool plain) {
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback([&round, plain](HttpClient*, HttpResponse* response) {
        ++round.done;
        if (!response->isSucceed() || response->getResponseCode() != 200) ++round.failed;
        if (plain) round.plainAnswered = Clock::now();
    });
    HttpClient::getInstance()->send(request);
    // Gives up the reference that `new` made here, which must wait until the client has been
    // handed the request.
    request->release();
}

// Milliseconds from the plain request's send to its answer, sent right
// after that many https:// requests; -1 when a request fails.
double plainRequestMs(const std::string& plainUrl, const std::string& tlsUrl, int beside) {
    Round round;
    for (int i = 0; i < beside; ++i) send(tlsUrl, round, false);
    const auto start = Clock::now();
    send(plainUrl, round, true);
    // The updates run without a pause between them until every answer is in, or 60 seconds have
    // gone by. With 10 beside, that is 11 answers.
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    while (round.done < beside + 1 && millisecondsSince(start) < 60000) scheduler->update(0);
    return round.done == beside + 1 && round.failed == 0 ? millisecondsSince(start, round.plainAnswered) : -1;
}

// One request over a new connection of a plain OpenSSL client.
bool plainTlsRequest(SSL_CTX* tls, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool answered = false;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SSL* ssl = SSL_new(tls);
        SSL_set_fd(ssl, socket);
        // Nothing here asks for the connection to be closed: the read loop below relies on the
        // server closing it after its answer. The length sent is one less than the array, to drop
        // the terminating zero.
        const char request[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        size_t moved = 0;
        if (SSL_connect(ssl) == 1 && SSL_write_ex(ssl, request, sizeof request - 1, &moved) == 1) {
            char buffer[512];
            while (SSL_read_ex(ssl, buffer, sizeof buffer, &moved) == 1) answered = true;
        }
        // SSL_set_fd leaves the descriptor with the caller, so freeing the SSL object does not
        // close it and the close below is needed.
        SSL_free(ssl);
    }
    ::close(socket);
    return answered;
}

// The first failed request ends the series with -1, since the time of a shorter series would look
// like a fast one.
double plainTlsRequestsMs(SSL_CTX* tls, int port, int count) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!plainTlsRequest(tls, port)) return -1;
    }
    return millisecondsSince(start);
}

// The values of one series over the rounds. A negative value marks a failed round, and low() and
// high() need at least one value because they read through the iterator they get.
struct Figures {
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    bool failed() const { return std::any_of(values.begin(), values.end(), [](double v) { return v < 0; }); }
    double median() const { return benchstats::median(values); }
    double low() const { return *std::min_element(values.begin(), values.end()); }
    double high() const { return *std::max_element(values.begin(), values.end()); }
};

} // namespace

int main() {
    const int rounds = benchmode::count(30, 2);
    TestAuthority authority;
    // A writable array, because mkdtemp puts the name it chose in place of the X's.
    char folder[] = "/tmp/tls_setup_bench.XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    const std::string authorityFile = std::string(folder) + "/ca.pem";
    TestAuthority::Context serverTls = authority.serverContext("IP:127.0.0.1");
    TestAuthority::Context clientTls = authority.clientContext("127.0.0.1");
    if (!serverTls || !clientTls || !authority.writeCertificate(authorityFile)) return 1;
    setenv("ENGINE_TLS_CA_FILE", authorityFile.c_str(), 1);

    Figures beside, alone, reference;
    unsigned loadsInRounds = 0;
    {
        // The servers live in this block, and the HTTP client is destroyed at its end while they
        // still run.
        LoopbackHttpServer plainServer("plain");
        LoopbackTlsHttpServer tlsServer(serverTls.get());
        if (plainServer.port() == 0 || tlsServer.port() == 0) {
            std::fprintf(stderr, "a loopback server did not start\n");
            return 1;
        }
        const std::string plainUrl = "http://127.0.0.1:" + std::to_string(plainServer.port()) + "/";
        const std::string tlsUrl = "https://127.0.0.1:" + std::to_string(tlsServer.port()) + "/";
        // The result is dropped: this round only gets the loading of the authorities over with,
        // before the load counter is read.
        plainRequestMs(plainUrl, tlsUrl, newConnections);
        const unsigned loadsBefore = cocos2d::network::tlsAuthorityLoads();
        for (int i = 0; i < rounds; ++i) {
            // The three measurements take turns within a round, so a slow spell of the machine
            // falls on all of them and not on one series.
            beside.add(plainRequestMs(plainUrl, tlsUrl, newConnections));
            alone.add(plainRequestMs(plainUrl, tlsUrl, 0));
            reference.add(plainTlsRequestsMs(clientTls.get(), tlsServer.port(), newConnections));
        }
        loadsInRounds = cocos2d::network::tlsAuthorityLoads() - loadsBefore;
        HttpClient::destroyInstance();
    }
    ::unlink(authorityFile.c_str());
    ::rmdir(folder);
    // Checked before any median is taken, as a -1 among the values would pass for a very short
    // time.
    if (beside.failed() || alone.failed() || reference.failed()) {
        std::fprintf(stderr, "a request failed\n");
        return 1;
    }
    std::printf("plain request beside %d new TLS connections: %.2f ms (%.2f to %.2f), %d rounds\n", newConnections,
                beside.median(), beside.low(), beside.high(), rounds);
    std::printf("plain request alone:                          %.2f ms (%.2f to %.2f)\n", alone.median(), alone.low(),
                alone.high());
    std::printf("%d plain OpenSSL requests on new connections:  %.2f ms (%.2f to %.2f)\n", newConnections,
                reference.median(), reference.low(), reference.high());
    std::printf("authority loads during the rounds: %u\n", loadsInRounds);
    // The plain request's own cost is taken off first. With medians of 14 ms beside, 2 ms alone
    // and 10 ms for the reference, the ratio is (14 - 2) / 10 = 1.2, within the target.
    const double ratio = reference.median() > 0 ? (beside.median() - alone.median()) / reference.median() : 0;
    std::printf("ratio: %.2f (the wait the connections add over their plain cost; target at most 1.5)\n", ratio);
    TargetVerdict verdict;
    verdict.atMost(ratio, 1.5);
    verdict.print();
    return 0;
}
