#include "TempFolder.h"
#include "TrustedAuthority.h"
#include "WebScriptFixture.h"

#include "AssociatedMemory.h"
#include "Ipv4Resolver.h"
#include "ProxyTables.h"
#include "network/TlsTrust.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using std::chrono::milliseconds;

// The client's descriptors of TCP sockets whose other end is the port on
// the loopback address: those of the kernel's table whose remote port it is.
size_t socketsTo(int port) {
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    std::getline(table, line);
    std::set<std::string> inodes;
    char remote[64];
    char inode[32];
    while (std::getline(table, line)) {
        unsigned int remotePort = 0;
        if (std::sscanf(line.c_str(), "%*s %*s %63[0-9A-F]:%x %*s %*s %*s %*s %*s %*s %31s", remote, &remotePort,
                        inode) == 3 &&
            static_cast<int>(remotePort) == port) {
            inodes.insert(std::string("socket:[") + inode + "]");
        }
    }
    size_t count = 0;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(descriptor.path(), unreadable).string();
        count += inodes.count(target);
    }
    return count;
}

// The number of connections the peer reports it has made so far.
int made(PythonPeer& peer) {
    int open = 0;
    int count = 0;
    for (const std::string& line : peer.lines()) std::sscanf(line.c_str(), "connections %d of %d", &open, &count);
    return count;
}

class XMLHttpRequestTest : public WebScriptTest {
protected:
    void SetUp() override {
        WebScriptTest::SetUp();
        ASSERT_GT(peer.port(), 0);
        eval("var base = 'http://127.0.0.1:" + std::to_string(peer.port()) + "';");
        // A request whose every event is noted with the state it leaves.
        eval(R"(
            var watch = function (x) {
                ['onloadstart', 'onabort', 'onerror', 'onload', 'onloadend', 'ontimeout', 'onreadystatechange']
                    .forEach(function (name) {
                        x[name] = function () { note(name.substring(2) + ':' + x.readyState + ':' + x.status); };
                    });
                return x;
            };
        )");
    }

    // Sends a GET to the URL the script expression gives and runs frames
    // until the request has noted that many events, or the time is up; the
    // events noted.
    std::string eventsOfGet(const std::string& url, size_t events, std::chrono::milliseconds within = kPeerPatience) {
        eval("seen = []; var x = watch(new XMLHttpRequest()); x.open('GET', " + url + "); x.send();");
        runUntil("seen.length >= " + std::to_string(events), within);
        return seen();
    }

    PythonPeer peer{"http_peer.py"};
};

TEST_F(XMLHttpRequestTest, SendsEachMethodWithItsHeadersAndWholeBody) {
    constexpr char empty[] = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    constexpr char body[] = "c2aa98df2c2cd06b5a387e86b860804faf094773";
    // The methods the standard names go out in capitals, others as given;
    // GET, DELETE and OPTIONS carry no body.
    const struct {
        const char* method;
        std::string echoed;
    } cases[] = {
        {"GET", std::string("GET,0,") + empty},
        {"POST", std::string("POST,9,") + body},
        {"PUT", std::string("PUT,9,") + body},
        {"DELETE", std::string("DELETE,0,") + empty},
        {"Post", std::string("POST,9,") + body},
        {"get", std::string("GET,0,") + empty},
        {"PATCH", std::string("PATCH,9,") + body},
        {"patch", std::string("patch,9,") + body},
        {"oPtIoNs", std::string("OPTIONS,0,") + empty},
        {"X-CUSTOM", std::string("X-CUSTOM,9,") + body},
    };
    for (const auto& c : cases) {
        eval("seen = []; var x = new XMLHttpRequest(); x.onload = function () {"
             "  var e = JSON.parse(x.responseText); note([e.method, e.length, e.sha1, e.test, e.accept].join()); };");
        eval(std::string("x.open('") + c.method + "', base + '/echo');");
        eval("x.setRequestHeader('X-Test', 'v'); x.setRequestHeader('Accept', 'a'); x.setRequestHeader('Accept', 'b');");
        eval("x.send('body\\0tail')");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.method;
        EXPECT_EQ(seen(), c.echoed + ",v,a,b") << c.method;
    }
}

// The answer of a request sent before the director's scheduler was
// replaced reaches the script through the one that runs now.
TEST_F(XMLHttpRequestTest, AnAnswerArrivesAfterTheDirectorsSchedulerIsReplaced) {
    eval("seen = []; var x = new XMLHttpRequest(); x.onload = function () { note('load ' + x.status); };"
         "x.open('GET', base + '/echo'); x.send();");
    const ReplacedScheduler replaced;
    ASSERT_TRUE(runUntil("seen.length === 1", std::chrono::seconds(10))) << seen();
    EXPECT_EQ(seen(), "load 200");
}

TEST_F(XMLHttpRequestTest, HeadReadsTheStatusAndHeadersWithoutTheBody) {
    eval("var x = watch(new XMLHttpRequest()); x.open('head', base + '/big?bytes=' + (8 << 20)); x.send('body');");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    EXPECT_EQ(seen(), "loadstart:1:0|readystatechange:4:200|load:4:200|loadend:4:200");
    EXPECT_EQ(eval("[x.responseText.length, x.getResponseHeader('Content-Length')].join()"), "0,8388608");
    EXPECT_TRUE(peer.waitForLine("request HEAD /big?bytes=8388608 HTTP/1.1"));
}

TEST_F(XMLHttpRequestTest, AMethodThatCannotStandInARequestLineIsRefused) {
    for (const char* method : {"'GE T'", "'GET\\r\\nX-Evil: 1'", "''", "'G\\u00e9T'"}) {
        EXPECT_EQ(thrownMessage(std::string("new XMLHttpRequest().open(") + method + ", base + '/echo')").find(
                      "Invalid HTTP method: "),
                  0u)
            << method;
    }
}

TEST_F(XMLHttpRequestTest, CompressedAnswersArriveDecoded) {
    // Some servers compress whatever the request asked; a script may ask
    // itself. Past the 64 MiB a response may hold, decoded, it fails.
    const struct {
        const char* setup;
        const char* path;
        const char* result;
    } cases[] = {
        {"", "/gzip?text=hello", "hello,gzip"},
        {"", "/deflate?text=hello", "hello,deflate"},
        {"x.setRequestHeader('Accept-Encoding', 'gzip');", "/gzip?text=asked", "asked,gzip"},
        {"", "/gzip?zeros=1048576", "1048576,gzip"},
        {"", "/gzip?zeros=20000&nolength=1", "20000,gzip"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; var x = new XMLHttpRequest(); x.open('GET', base + '") + c.path + "');" + c.setup +
             "x.onload = function () { var t = x.responseText;"
             "  note([t.length > 100 ? t.length : t, x.getResponseHeader('Content-Encoding')]);"
             "}; x.send();");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.path;
        EXPECT_EQ(seen(), c.result) << c.path;
    }
    eval("seen = []; var bomb = watch(new XMLHttpRequest()); bomb.open('GET', base + '/gzip?zeros=' + (65 << 20));"
         "bomb.send();");
    ASSERT_TRUE(runUntil("seen.length === 3", std::chrono::seconds(30)));
    EXPECT_EQ(seen(), "loadstart:1:0|error:1:0|loadend:1:0");
}

TEST_F(XMLHttpRequestTest, UrlsGoOutPercentEncodedAsABrowserSendsThem) {
    eval(u8"var x = watch(new XMLHttpRequest()); x.open('GET', base + '/a dir/\u00e9?q=\u4e2d \u6587&p=%41#top');"
         "x.send();");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    EXPECT_EQ(eval("x.status"), "400");
    EXPECT_TRUE(peer.waitForLine("request GET /a%20dir/%C3%A9?q=%E4%B8%AD%20%E6%96%87&p=%41 HTTP/1.1"));
}

TEST_F(XMLHttpRequestTest, HeaderLinesWithLineBreaksAreNotSent) {
    eval("var x = new XMLHttpRequest(); x.onload = function () { note(JSON.parse(x.responseText).test); };"
         "x.open('GET', base + '/echo'); x.setRequestHeader('X-Test', 'a\\r\\nX-Evil: 1'); x.send();");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "");
}

TEST_F(XMLHttpRequestTest, AnswersOfEveryCodeAreSuccessesWithTheirHeaderRules) {
    eval("var x = watch(new XMLHttpRequest()); x.open('GET', base + '/missing'); x.send();");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    EXPECT_EQ(seen(), "loadstart:1:0|readystatechange:4:404|load:4:404|loadend:4:404");
    EXPECT_EQ(eval("[x.statusText, x.responseText].join()"), "404 Not Found,missing");

    eval("seen = []; x.open('GET', base + '/headers'); x.send();");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"x.statusText", "200 Custom Reason Here"},
        {"x.getResponseHeader('X-ONE')", "1"},
        {"x.getResponseHeader('x-dup')", "second"},
        {"x.getResponseHeader('X-Spaced')", "  two spaces"},
        {"typeof x.getResponseHeader('X-Absent')", "undefined"},
        {"/\\r/.test(x.getAllResponseHeaders())", "false"},
        {"x.getAllResponseHeaders().indexOf('x-one: 1\\n') >= 0", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.value) << c.expression;
}

TEST_F(XMLHttpRequestTest, TransfersThatDoNotCompleteAreErrors) {
    // Nothing listens on port 1 of the loopback address; /cut closes early
    // in the body, /partial within the header block (in a line, after one,
    // before the blank line's line feed); a body above what the client holds
    // for one response; compressed streams that do not end (closed halfway
    // without a length, without the gzip or the zlib trailer); a redirect
    // that never ends.
    const char* urls[] = {
        "'http://127.0.0.1:1/'",
        "base + '/cut'",
        "base + '/partial?head=' + encodeURIComponent('HTTP/1.1 200 OK\\r\\nContent-Le')",
        "base + '/partial?head=' + encodeURIComponent('HTTP/1.1 200 OK\\r\\nContent-Length: 0\\r\\n')",
        "base + '/partial?head=' + encodeURIComponent('HTTP/1.1 200 OK\\r\\n\\r')",
        "base + '/big?bytes=' + (65 << 20)",
        "base + '/gzip?noise=20000&drop=10000&nolength=1'",
        "base + '/gzip?noise=20000&drop=8'",
        "base + '/deflate?noise=20000&drop=4'",
        "base + '/loop'",
    };
    for (const char* url : urls) {
        eval(std::string("seen = []; var x = watch(new XMLHttpRequest()); x.open('GET', ") + url + "); x.send();");
        ASSERT_TRUE(runUntil("seen.length === 3")) << url;
        EXPECT_EQ(seen(), "loadstart:1:0|error:1:0|loadend:1:0") << url;
        EXPECT_EQ(eval("[x.statusText === '', x.response === ''].join()"), "true,true") << url;
    }
}

TEST_F(XMLHttpRequestTest, FollowsRedirectsChangingTheMethodAsBrowsersDo) {
    // 303 makes every method but HEAD a GET without a body, 301 and 302 make
    // a POST one, 307 and 308 keep the method and its body; the headers that
    // describe the body go with it. The body of a redirect is not read, in
    // whatever encoding it comes (plain text under gzip, br, a gzip stream
    // without its end), however long it is said to be, or never ends (chunks
    // without end, a body that stalls).
    constexpr char bodyHeaders[] = "text/plain,de";
    const struct {
        const char* method;
        int code;
        const char* answer;
        const char* arrived;
        const char* headers;
    } cases[] = {
        {"GET", 302, "", "GET,0", bodyHeaders},
        {"GET", 301, "", "GET,0", bodyHeaders},
        {"POST", 303, "", "GET,0", ","},
        {"PUT", 303, "", "GET,0", ","},
        {"DELETE", 303, "", "GET,0", ","},
        {"PATCH", 303, "", "GET,0", ","},
        {"X-CUSTOM", 303, "", "GET,0", ","},
        {"POST", 301, "", "GET,0", ","},
        {"POST", 302, "", "GET,0", ","},
        {"PUT", 301, "", "PUT,4", bodyHeaders},
        {"PATCH", 302, "", "PATCH,4", bodyHeaders},
        {"DELETE", 302, "", "DELETE,0", bodyHeaders},
        {"POST", 307, "", "POST,4", bodyHeaders},
        {"PUT", 308, "", "PUT,4", bodyHeaders},
        {"PATCH", 307, "", "PATCH,4", bodyHeaders},
        {"GET", 302, "&coding=gzip&body=Moved", "GET,0", bodyHeaders},
        {"GET", 302, "&coding=br&body=Moved", "GET,0", bodyHeaders},
        {"GET", 302, "&coding=gzip&body=Moved&zipped=4", "GET,0", bodyHeaders},
        {"POST", 303, "&coding=gzip&body=Moved&zipped=4", "GET,0", ","},
        {"GET", 302, "&announce=104857600", "GET,0", bodyHeaders},
        {"GET", 302, "&announce=1000&body=0123456789", "GET,0", bodyHeaders},
        {"POST", 303, "&chunked=1", "GET,0", ","},
        {"PUT", 307, "&chunked=1&coding=gzip", "PUT,4", bodyHeaders},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.method) + " " + std::to_string(c.code) + c.answer;
        eval(std::string("seen = []; var x = new XMLHttpRequest(); x.onload = function () { var e = JSON.parse(") +
             "x.responseText); note(x.status + ' ' + x.statusText + ' ' + e.method + ',' + e.length + ' ' +"
             "  [e.type, e.language].join()); }; x.onerror = function () { note('error'); };"
             "x.timeout = 10000; x.ontimeout = function () { note('timeout'); };"
             "x.open('" + c.method + "', base + '/redirect?code=" + std::to_string(c.code) + c.answer + "');"
             "x.setRequestHeader('Content-Type', 'text/plain'); x.setRequestHeader('content-language', 'de');"
             "x.send('data');");
        ASSERT_TRUE(runUntil("seen.length === 1")) << label;
        EXPECT_EQ(seen(), std::string("200 200 OK ") + c.arrived + " " + c.headers) << label;
    }
    eval("seen = []; var h = watch(new XMLHttpRequest()); h.open('HEAD', base + '/redirect?code=303&to=/missing');"
         "h.send();");
    ASSERT_TRUE(runUntil("seen.length === 4"));
    EXPECT_EQ(seen(), "loadstart:1:0|readystatechange:4:404|load:4:404|loadend:4:404");
    EXPECT_TRUE(peer.waitForLine("request HEAD /missing HTTP/1.1"));
}

TEST_F(XMLHttpRequestTest, ARedirectThatCannotBeFollowedFailsAtItsHeaders) {
    // A Location that names no http:// or https:// URL, or none at all (a
    // port out of range, a tab, a bracket left open) is a network error, its
    // body never read, however long it is: chunks without end here. A scheme
    // in capitals is still http.
    const char* locations[] = {"data:text/plain,hello", "javascript:alert(1)", "foo://bar/baz",
                               "ftp://127.0.0.1/x",     "http://127.0.0.1:99999/x", "/echo\\tx",
                               "http://[::1/x"};
    for (const char* location : locations) {
        for (const char* body : {"&body=moved", "&chunked=1"}) {
            const std::string url = std::string("base + '/redirect?code=302&to=' + encodeURIComponent('") + location +
                                    "') + '" + body + "'";
            EXPECT_EQ(eventsOfGet(url, 3, std::chrono::seconds(10)), "loadstart:1:0|error:1:0|loadend:1:0") << url;
        }
    }
    const std::string capitals = "'HTTP' + base.substring(4) + '/missing'";
    EXPECT_EQ(eventsOfGet("base + '/redirect?code=302&to=' + encodeURIComponent(" + capitals + ")", 4),
              "loadstart:1:0|readystatechange:4:404|load:4:404|loadend:4:404");
}

TEST_F(XMLHttpRequestTest, AContentLengthThatCannotFrameTheBodyFailsAtTheHeaders) {
    // Ten bytes follow each length; then the peer hangs up, or holds the
    // connection until the client does. Lengths past what 63 bits hold
    // (2^63, 2^64, 10^23), text that is no number and a list of differing
    // values fail at once; a list repeating one value frames the body.
    const char* malformed[] = {"9223372036854775808", "18446744073709551616", "100000000000000000000000", "1e23",
                               "10, 11"};
    for (const char* length : malformed) {
        for (const char* hold : {"0", "30"}) {
            const std::string url = std::string("base + '/announce?body=0123456789&hold=") + hold +
                                    "&bytes=' + encodeURIComponent('" + length + "')";
            EXPECT_EQ(eventsOfGet(url, 3, std::chrono::seconds(5)), "loadstart:1:0|error:1:0|loadend:1:0") << url;
        }
        EXPECT_TRUE(peer.waitForLine(std::string("announced ") + length + ": dropped by the client",
                                     std::chrono::seconds(5)))
            << length;
    }
    for (const char* length : {"10", "10, 10"}) {
        const std::string url =
            std::string("base + '/announce?body=0123456789&hold=0&bytes=' + encodeURIComponent('") + length + "')";
        EXPECT_EQ(eventsOfGet(url, 4), "loadstart:1:0|readystatechange:4:200|load:4:200|loadend:4:200") << length;
        EXPECT_EQ(eval("x.responseText"), "0123456789") << length;
    }
}

TEST_F(XMLHttpRequestTest, InterimAnswersFrameNothingWhateverTheirLengths) {
    // An interim answer ends at its blank line: the Content-Length it
    // carries, readable or not, frames nothing, and the final answer after
    // it loads by its own, whose length is still checked. The peer sends the
    // answers (written as script text) and hangs up.
    const std::string final = "HTTP/1.1 200 OK\\r\\nContent-Length: 2\\r\\n\\r\\nok";
    const struct {
        std::string answers;
        const char* events;
    } cases[] = {
        {"HTTP/1.1 100 Continue\\r\\nContent-Length: zz\\r\\n\\r\\n" + final, "load:4:200:ok"},
        {"HTTP/1.1 103 Early Hints\\r\\nContent-Length: 0, 1\\r\\nLink: </a.css>; rel=preload\\r\\n\\r\\n" + final,
         "load:4:200:ok"},
        {"HTTP/1.1 102 Processing\\r\\nContent-Length: 10000000000000000000000\\r\\n\\r\\n" + final, "load:4:200:ok"},
        {"HTTP/1.1 100 Continue\\r\\n\\r\\nHTTP/1.1 103 Early Hints\\r\\nContent-Length: -1\\r\\n\\r\\n" + final,
         "load:4:200:ok"},
        {"HTTP/1.1 100 Continue\\r\\nContent-Length: 2\\r\\n\\r\\nHTTP/1.1 200 OK\\r\\nContent-Length: zz\\r\\n\\r\\nok",
         "error:1:0"},
    };
    for (const auto& c : cases) {
        eval("seen = []; var x = new XMLHttpRequest();"
             "x.onload = function () { note('load:' + x.readyState + ':' + x.status + ':' + x.responseText); };"
             "x.onerror = function () { note('error:' + x.readyState + ':' + x.status); };"
             "x.open('GET', base + '/partial?head=' + encodeURIComponent('" + c.answers + "')); x.send();");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.answers;
        EXPECT_EQ(seen(), c.events) << c.answers;
    }
}

TEST_F(XMLHttpRequestTest, AtMostSixConnectionsGoToOneServerAndTheRestWaitInOrder) {
    // Thirty requests at once, each answered after 0.2 s: never more than six
    // connections open, none made beyond those six, and the requests reach
    // the peer in the order sent, give or take the six under way.
    eval("var answers = []; for (var i = 0; i < 30; i++) (function (i) { var x = new XMLHttpRequest();"
         "  x.onload = function () { answers.push(x.responseText); };"
         "  x.open('GET', base + '/slow?seconds=0.2&say=' + i); x.send(); })(i);");
    ASSERT_TRUE(runUntil("answers.length === 30", std::chrono::seconds(30)));
    int mostOpen = 0;
    int made = 0;
    std::vector<int> arrivals;
    for (const std::string& line : peer.lines()) {
        int open = 0;
        int answer = 0;
        if (std::sscanf(line.c_str(), "connections %d of %d", &open, &made) == 2) mostOpen = std::max(mostOpen, open);
        if (std::sscanf(line.c_str(), "request GET /slow?seconds=0.2&say=%d", &answer) == 1) arrivals.push_back(answer);
    }
    EXPECT_EQ(mostOpen, 6);
    EXPECT_EQ(made, 6);
    ASSERT_EQ(arrivals.size(), 30u);
    for (int position = 0; position < 30; ++position) {
        EXPECT_LT(std::abs(arrivals[position] - position), 6) << "request " << arrivals[position] << " came "
                                                               << position;
    }

    // Six requests that get no answer hold every connection: a seventh
    // waits for one of them, while another server is answered at once.
    PythonPeer other{"http_peer.py"};
    ASSERT_GT(other.port(), 0);
    eval("seen = []; var hung = []; for (var i = 0; i < 6; i++) { var h = new XMLHttpRequest();"
         "  h.open('GET', base + '/hang'); h.send(); hung.push(h); }"
         "var waiting = new XMLHttpRequest(); waiting.onload = function () { note('waited ' + waiting.status); };"
         "waiting.open('GET', base + '/missing'); waiting.send();"
         "var elsewhere = new XMLHttpRequest();"
         "elsewhere.onload = function () { note('elsewhere ' + elsewhere.status); };"
         "elsewhere.open('GET', 'http://127.0.0.1:" + std::to_string(other.port()) + "/missing'); elsewhere.send();");
    ASSERT_TRUE(peer.waitForLine("hanging 6, last 0", std::chrono::seconds(10)));
    ASSERT_TRUE(runUntil("seen.length === 1"));
    runFor(milliseconds(300));
    EXPECT_EQ(seen(), "elsewhere 404");
    eval("hung[0].abort();");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "elsewhere 404|waited 404");
    eval("hung.forEach(function (h) { h.abort(); });");
    EXPECT_TRUE(peer.waitForLine("hanging 0, last 0", std::chrono::seconds(10)));
}

TEST_F(XMLHttpRequestTest, ConnectionsTheServerClosesAreLetGoOf) {
    // A server that closes connections idle for a second: after a burst of
    // requests, the client lets go of every socket it had to that server.
    PythonPeer closing{"http_peer.py", {"--idle-close", "1"}};
    ASSERT_GT(closing.port(), 0);
    eval("var answers = 0; for (var i = 0; i < 30; i++) { var x = new XMLHttpRequest();"
         "  x.onload = function () { answers++; };"
         "  x.open('GET', 'http://127.0.0.1:" + std::to_string(closing.port()) + "/echo'); x.send(); }");
    ASSERT_TRUE(runUntil("answers === 30"));
    EXPECT_GT(socketsTo(closing.port()), 0u);
    EXPECT_TRUE(closing.waitForLine("connections 0 of " + std::to_string(made(closing)), std::chrono::seconds(5)));
    EXPECT_TRUE(runUntil([&] { return socketsTo(closing.port()) == 0; }, std::chrono::seconds(3)))
        << socketsTo(closing.port()) << " sockets left";
}

TEST_F(XMLHttpRequestTest, CredentialsFollowARedirectOnlyWithinItsOrigin) {
    PythonPeer other{"http_peer.py"};
    ASSERT_GT(other.port(), 0);
    const std::string elsewhere = "http://127.0.0.1:" + std::to_string(other.port()) + "/echo";
    const struct {
        std::string to;
        const char* arrived;
    } cases[] = {{"/echo", "secret,token=1,v"}, {elsewhere, ",,v"}};
    for (const auto& c : cases) {
        eval("seen = []; var x = new XMLHttpRequest(); x.onload = function () { var e = JSON.parse(x.responseText);"
             "  note([e.authorization, e.cookie, e.test].join()); };"
             "x.open('GET', base + '/redirect?code=307&to=' + encodeURIComponent('" + c.to + "'));"
             "x.setRequestHeader('Authorization', 'secret'); x.setRequestHeader('Cookie', 'token=1');"
             "x.setRequestHeader('X-Test', 'v'); x.send();");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.to;
        EXPECT_EQ(seen(), c.arrived) << c.to;
    }
}

// https:// trusts the authority ENGINE_TLS_CA_FILE names besides the
// system's, as wss:// does; the server's address is still checked.
TEST_F(XMLHttpRequestTest, HttpsTrustsTheAuthorityTheSettingNames) {
    const struct {
        const char* names;
        bool trusted;
        const char* events;
    } cases[] = {
        {"IP:127.0.0.1", true, "load:4:200"},
        {"IP:127.0.0.1", false, "error:1:0"},
        {"DNS:other.test,IP:127.0.0.2", true, "error:1:0"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        PythonPeer server("http_peer.py", {"--tls", folder.path(), c.names});
        ASSERT_GT(server.port(), 0) << c.names;
        TrustedAuthority trust(c.trusted ? folder.pathOf("ca.pem") : "");
        eval("seen = []; var x = new XMLHttpRequest();"
             "x.onload = function () { note('load:' + x.readyState + ':' + x.status); };"
             "x.onerror = function () { note('error:' + x.readyState + ':' + x.status); };"
             "x.open('GET', 'https://127.0.0.1:" + std::to_string(server.port()) + "/echo'); x.send();");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.names;
        EXPECT_EQ(seen(), c.events) << c.names << " " << c.trusted;
    }
}

// A request that fails its certificate check, its name lookup or its
// connection logs why, once, with its method and URL: libcurl's words (the
// engine's own where it refuses the name first); an answer logs nothing.
TEST_F(XMLHttpRequestTest, AFailedRequestLogsWhyOnce) {
    TempFolder folder;
    PythonPeer server("http_peer.py", {"--tls", folder.path(), "DNS:other.test"});
    ASSERT_GT(server.port(), 0);
    TrustedAuthority trust(folder.pathOf("ca.pem"));
    // No name is known while it lives.
    struct NoNames {
        NoNames() { platform::setNameLookup([](const std::string&) { return std::optional<in_addr>(); }); }
        ~NoNames() { platform::setNameLookup({}); }
    } noNames;
    const std::string secure = "https://127.0.0.1:" + std::to_string(server.port()) + "/echo";
    const struct {
        std::string url;
        const char* why;
    } cases[] = {
        {secure, "failed: SSL: no alternative certificate subject name matches target host name '127.0.0.1'"},
        {"http://unknown.test/", "failed: could not resolve host: unknown.test"},
        {"http://127.0.0.1:1/", "failed: Failed to connect to 127.0.0.1 port 1 after "},
        {"http://127.0.0.1:" + std::to_string(peer.port()) + "/echo", ""},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        eval("seen = []; var x = watch(new XMLHttpRequest()); x.open('GET', '" + c.url + "'); x.send();");
        const bool ended = runUntil("seen[seen.length - 1].indexOf('loadend') === 0");
        std::istringstream printed(::testing::internal::GetCapturedStdout());
        ASSERT_TRUE(ended) << c.url;
        std::vector<std::string> failures;
        for (std::string line; std::getline(printed, line);) {
            if (line.find(" failed: ") != std::string::npos) failures.push_back(line);
        }
        if (!*c.why) {
            EXPECT_EQ(failures, std::vector<std::string>()) << c.url;
            continue;
        }
        ASSERT_EQ(failures.size(), 1u) << c.url;
        EXPECT_EQ(failures[0].rfind("[XMLHttpRequest] GET " + c.url + " " + c.why, 0), 0u) << failures[0];
    }
}

TEST_F(XMLHttpRequestTest, NewTlsConnectionsShareTheAuthoritiesLoadedOnce) {
    // Six https:// requests that the server holds a while, so that each
    // takes a new connection, beside a plain one: the authorities load once
    // for the new setting, and no connection loads a set of its own.
    TempFolder folder;
    PythonPeer server("http_peer.py", {"--tls", folder.path(), "IP:127.0.0.1"});
    ASSERT_GT(server.port(), 0);
    TrustedAuthority trust(folder.pathOf("ca.pem"));
    const unsigned loadsBefore = cocos2d::network::tlsAuthorityLoads();
    eval("seen = []; var fetch = function (url) { var x = new XMLHttpRequest();"
         "  x.onload = function () { note(x.status + ':' + x.responseText); };"
         "  x.onerror = function () { note('error'); }; x.open('GET', url); x.send(); };"
         "for (var i = 0; i < 6; i++) fetch('https://127.0.0.1:" + std::to_string(server.port()) +
         "/slow?seconds=0.3&say=tls');"
         "fetch(base + '/slow?seconds=0&say=plain');");
    ASSERT_TRUE(runUntil("seen.length === 7"));
    EXPECT_EQ(eval("seen.sort().join('|')"), "200:plain|200:tls|200:tls|200:tls|200:tls|200:tls|200:tls");
    EXPECT_EQ(made(server), 6);
    EXPECT_EQ(cocos2d::network::tlsAuthorityLoads() - loadsBefore, 1u);
}

TEST_F(XMLHttpRequestTest, AbortAndTimeoutEndTheTransferAtOnce) {
    // The peer sends 10 MiB at 1 MiB a second and notes when the client
    // hangs up; the request ends half a second in.
    const struct {
        const char* tag;
        const char* setup;
        const char* ending;
        const char* events;
    } cases[] = {
        {"abort", "", "x.abort();", "loadstart:1:0|abort:0:0"},
        {"timeout", "x.timeout = 500;", "", "loadstart:1:0|timeout:0:0"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; var x = watch(new XMLHttpRequest());") + c.setup +
             "x.open('GET', base + '/stream?bytes=' + (10 << 20) + '&rate=' + (1 << 20) + '&tag=" + c.tag + "');" +
             "x.send();");
        runFor(milliseconds(500));
        eval(c.ending);
        ASSERT_TRUE(runUntil("seen.length === 2")) << c.tag;
        EXPECT_TRUE(peer.waitForLine(std::string("stream ") + c.tag + " left by the client", std::chrono::seconds(3)))
            << c.tag;
        runFor(milliseconds(100));
        EXPECT_EQ(seen(), c.events) << c.tag;
    }
}

TEST_F(XMLHttpRequestTest, TimeoutAndAbortEndTheRequestAndIgnoreItsLateAnswer) {
    eval("var x = watch(new XMLHttpRequest()); x.timeout = 150; x.open('GET', base + '/slow?seconds=0.6'); x.send();");
    ASSERT_TRUE(runUntil("seen.length === 2"));
    EXPECT_EQ(seen(), "loadstart:1:0|timeout:0:0");
    eval("seen = []; var y = watch(new XMLHttpRequest()); y.timeout = 150; y.open('GET', base + '/slow?seconds=0.4');"
         "y.send(); y.abort();");
    runFor(milliseconds(1200));
    EXPECT_EQ(seen(), "loadstart:1:0|abort:0:0");
    EXPECT_EQ(eval("x.timeout + typeof x.timeout"), "150string");
}

TEST_F(XMLHttpRequestTest, ReopeningARequestUnderWayEndsItsTransferUnheard) {
    // Twenty requests re-opened and re-sent five times, without abort(), at a
    // path that never answers: the peer holds each connection until the
    // client hangs up, and counts those of the last round apart. Six of them
    // have a connection at a time, the rest wait for one.
    eval("var xs = []; for (var i = 0; i < 20; i++) xs.push(watch(new XMLHttpRequest()));"
         "var round = function (query) {"
         "  xs.forEach(function (x) { x.open('GET', base + '/hang' + query); x.send(); }); };");
    for (int round = 0; round < 4; ++round) {
        eval("round('')");
        runFor(milliseconds(100));
    }
    eval("round('?last=1')");
    EXPECT_TRUE(peer.waitForLine("hanging 6, last 6", std::chrono::seconds(10)));
    runFor(milliseconds(200));
    EXPECT_EQ(eval("seen.length + ' ' + seen.every(function (e) { return e === 'loadstart:1:0'; })"), "100 true");
    eval("xs.forEach(function (x) { x.abort(); })");
    EXPECT_TRUE(peer.waitForLine("hanging 0, last 0", std::chrono::seconds(10)));
}

TEST_F(XMLHttpRequestTest, AnAnswerIsNotHeardAfterItsHandlerAbortsOrReopens) {
    // The handler named ends the request (or opens the next); the answer's
    // later handlers do not run, on this request or the next.
    const struct {
        const char* handler;
        const char* ending;
        const char* path;
        const char* events;
    } cases[] = {
        {"onreadystatechange", "x.abort()", "/missing", "loadstart:1:0|readystatechange:4:404|abort:0:404"},
        {"onreadystatechange", "x.open('GET', base + '/echo')", "/missing", "loadstart:1:0|readystatechange:4:404"},
        {"onload", "x.abort()", "/missing", "loadstart:1:0|readystatechange:4:404|load:4:404|abort:0:404"},
        {"onload", "x.open('GET', base + '/echo')", "/missing", "loadstart:1:0|readystatechange:4:404|load:4:404"},
        {"onerror", "x.abort()", "/cut", "loadstart:1:0|error:1:0|abort:0:0"},
        {"onerror", "x.open('GET', base + '/echo')", "/cut", "loadstart:1:0|error:1:0"},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.handler) + " " + c.ending + " " + c.path;
        eval(std::string("seen = []; var x = watch(new XMLHttpRequest()); var heard = x.") + c.handler + ";" + "x." +
             c.handler + " = function () { heard(); " + c.ending + "; };" + "x.open('GET', base + '" + c.path +
             "'); x.send();");
        const std::string heardCount = std::to_string(std::count(c.events, c.events + std::strlen(c.events), '|') + 1);
        ASSERT_TRUE(runUntil("seen.length >= " + heardCount)) << label;
        runFor(milliseconds(300));
        EXPECT_EQ(seen(), c.events) << label;
    }
}

TEST_F(XMLHttpRequestTest, ReopeningAfterASendStartsAFreshRequest) {
    eval("var x = watch(new XMLHttpRequest()); x.open('GET', base + '/slow?seconds=0.3'); x.send();"
         "x.open('GET', base + '/missing'); x.send();");
    ASSERT_TRUE(runUntil("seen.length === 5"));
    runFor(milliseconds(500));
    EXPECT_EQ(seen(), "loadstart:1:0|loadstart:1:0|readystatechange:4:404|load:4:404|loadend:4:404");
}

TEST_F(XMLHttpRequestTest, LargeBodiesArriveAndLeaveIntact) {
    eval("var down = new XMLHttpRequest(); down.responseType = 'arraybuffer'; down.onload = function () {"
         "  var b = new Uint8Array(down.response); note(b.length + ':' + b[0] + ':' + b[255] + ':' + b[b.length - 1]); };"
         "down.open('GET', base + '/big?bytes=' + (16 << 20)); down.send();");
    eval("var bytes = new Uint8Array(8 << 20); for (var i = 0; i < bytes.length; i++) bytes[i] = i % 251;"
         "var up = new XMLHttpRequest(); up.onload = function () { note(JSON.parse(up.responseText).sha1); };"
         "up.open('POST', base + '/echo'); up.send(bytes);");
    ASSERT_TRUE(runUntil("seen.length === 2", std::chrono::seconds(30)));
    EXPECT_EQ(eval("seen.sort().join('|')"), "16777216:0:4:4|31180b8383f3358204949a0e0866abbde01f8fca");
}

TEST_F(XMLHttpRequestTest, ResponseTypesReadTheBodyAsTextBytesOrJson) {
    const struct {
        const char* setup;
        const char* path;
        const char* result;
    } cases[] = {
        {"", "/bytes?hex=61ff620063", u8"\"a\uFFFDb\\u0000c\""},
        {"x.responseType = 'arraybuffer';", "/bytes?hex=61ff62", "[97,255,98]"},
        {"x.responseType = 'json';", "/missing", "\"missing\""},
        {"x.responseType = 'text';", "/data.json", "{\"a\":[1,2]}"},
    };
    for (const auto& c : cases) {
        eval(std::string("seen = []; var x = new XMLHttpRequest();") + c.setup + "x.open('GET', base + '" + c.path +
             "'); x.onload = function () { var r = x.response;"
             "  note(JSON.stringify(r instanceof ArrayBuffer ? Array.from(new Uint8Array(r)) : r)); }; x.send();");
        ASSERT_TRUE(runUntil("seen.length === 1")) << c.path;
        EXPECT_EQ(seen(), c.result) << c.path;
        EXPECT_EQ(eval("x.responseType"), "") << c.path;
    }
}

TEST_F(XMLHttpRequestTest, AnObjectLivesAcrossFramesAndAnIdleOneCanBeCollected) {
    eval("var kept = new XMLHttpRequest();");
    runFor(milliseconds(20));
    JS_GC(cx);
    eval("(function (k) { k.onload = function () { note('later ' + k.status); }; k.open('GET', base + '/missing');"
         "  k.send(); })(kept); kept = null;");
    JS_GC(cx);
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_EQ(seen(), "later 404");

    JS_GC(cx);
    const size_t before = jsb_proxy_pair_count();
    eval("(function () { for (var i = 0; i < 50; i++) { var x = new XMLHttpRequest(); x.onload = function () { x; }; } })()");
    EXPECT_EQ(jsb_proxy_pair_count(), before + 50);
    JS_GC(cx);
    EXPECT_EQ(jsb_proxy_pair_count(), before);
}

// Answers of 4 MiB that no script reads, their requests dropped one after
// another and no collection asked for: the answers' memory makes the
// collector run, which frees the requests answered before.
TEST_F(XMLHttpRequestTest, DroppedAnswersMakeTheCollectorRun) {
    JS_GC(cx);
    const size_t before = jsb_proxy_pair_count();
    eval("var answered = 0; var fetchNext = function () { var x = new XMLHttpRequest();"
         "  x.onload = function () { answered++; }; x.open('GET', base + '/big?bytes=' + (4 << 20)); x.send(); };");
    const int requests = 32;
    for (int i = 1; i <= requests; ++i) {
        eval("fetchNext();");
        ASSERT_TRUE(runUntil("answered === " + std::to_string(i), std::chrono::seconds(10)));
    }
    EXPECT_LT(jsb_proxy_pair_count(), before + requests);
}

// A request's memory counts toward the collector's triggers on its object
// from the start, with its answer's bytes once one arrives, and the same
// count goes when the object is finalized.
TEST_F(XMLHttpRequestTest, ARequestCountsItsMemoryUntilItsObjectIsFinalized) {
    JS_GC(cx);
    const size_t before = associatedmemory::countedBytes();
    eval("var kept = [new XMLHttpRequest()];");
    const size_t request = associatedmemory::countedBytes() - before;
    EXPECT_GT(request, 0u);
    eval("kept.push(new XMLHttpRequest());");
    EXPECT_EQ(associatedmemory::countedBytes(), before + 2 * request);

    eval("seen = []; kept[0].onload = function () { note('answered'); };"
         "kept[0].open('GET', base + '/big?bytes=102400'); kept[0].send();");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    const size_t answered = associatedmemory::countedBytes() - before - 2 * request;
    EXPECT_GE(answered, 102400u);
    eval("seen = []; kept[0].open('GET', base + '/big?bytes=256'); kept[0].send();");
    ASSERT_TRUE(runUntil("seen.length === 1"));
    EXPECT_LE(associatedmemory::countedBytes(), before + 2 * request + answered) << "counted once, not once an answer";

    eval("kept = null;");
    JS_GC(cx);
    EXPECT_EQ(associatedmemory::countedBytes(), before);
}

TEST_F(XMLHttpRequestTest, NothingReachesAScriptEnvironmentThatRestarted) {
    eval("var x = watch(new XMLHttpRequest()); x.timeout = 100; x.open('GET', base + '/slow?seconds=0.3'); x.send();");
    host->startHost();
    eval("var seen = []; var note = function (text) { seen.push(text); };");
    runFor(milliseconds(700));
    EXPECT_EQ(seen(), "");
}

TEST_F(XMLHttpRequestTest, AThrowingHandlerIsReportedAndTheOthersStillRun) {
    eval("var x = watch(new XMLHttpRequest()); x.onload = function () { throw new Error('in onload'); };"
         "x.onloadstart = function () { throw new Error('in onloadstart'); };"
         "x.open('GET', base + '/missing'); x.send(); note('after send');");
    ASSERT_TRUE(runUntil("seen.length === 3"));
    EXPECT_EQ(seen(), "after send|readystatechange:4:404|loadend:4:404");
}

TEST_F(XMLHttpRequestTest, PropertiesAndMessages) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"XMLHttpRequest.prototype.open('GET', 'x')", "Invalid object call for function open"},
        {"new XMLHttpRequest().send.call({})", "Invalid object call for function send"},
        {"XMLHttpRequest.prototype.status", "Invalid getter call for property status"},
        {"Object.getOwnPropertyDescriptor(XMLHttpRequest.prototype, 'onload').set.call(5, null)",
         "Invalid setter call for property onload"},
        {"new XMLHttpRequest().open('GET')", "invalid call: MinXmlHttpRequest::open"},
        {"new XMLHttpRequest().responseType = 5", "Invalid response type"},
        {"var x = new XMLHttpRequest(); x.open('GET', base + '/missing'); x.send(null); x.send(undefined)",
         "no exception"},
    };
    for (const auto& c : cases) EXPECT_EQ(thrownMessage(c.source), c.message) << c.source;

    for (const char* body : {"5", "true", "({})"}) {
        EXPECT_EQ(eval(std::string("var x = new XMLHttpRequest(); x.open('POST', base + '/echo');"
                                   "try { x.send(") + body + "); 'returned' } catch (e) { e.message }"),
                  "invalid call: MinXmlHttpRequest::send: the body must be a string, an ArrayBuffer or a typed array")
            << body;
    }
    const struct {
        const char* expression;
        const char* value;
    } values[] = {
        {"var x = new XMLHttpRequest(); [x.readyState, x.status, x.statusText, x.responseText, x.responseXML].join()",
         "0,0,,,"},
        {"x.responseType = 'arraybuffer'; x.responseType = 'other'; x.responseType", ""},
        {"x.timeout = '5000abc'; x.timeout", "5000"},
        {"x.timeout = 'none'; x.timeout", "0"},
        {"x.withCredentials = false; x.withCredentials = null; x.withCredentials", "false"},
        {"var f = function () {}; x.onload = f; x.onload = null; x.onload === f", "true"},
        {"x.onload = 7; x.onload", "null"},
        {"x.onload = f; x.onload = undefined; x.onload", "null"},
        {"x.open('GET', base + '/a.json'); x.response", "null"},
        {"typeof x.getResponseHeader('a') + x.getAllResponseHeaders() + x.overrideMimeType('a')", "undefinedundefined"},
    };
    for (const auto& v : values) EXPECT_EQ(eval(v.expression), v.value) << v.expression;
}

} // namespace
