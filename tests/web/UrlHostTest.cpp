#include "network/NetworkUrl.h"
#include "network/UrlHost.h"

#include <algorithm>
#include <curl/curl.h>
#include <gtest/gtest.h>

using cocos2d::network::NetworkUrl;
using cocos2d::network::UrlHost;

// Hosts as curl 7.88 reads them (its Host header shows what it made of
// each): names percent-decoded and, outside ASCII, in their IDNA form as
// libidn2 gives it with curl's flags (non-transitional, transitional where
// that fails); IPv6 addresses without their zone, in their usual text only
// where that is shorter. What cannot stand in a host is refused ("" here).
TEST(UrlHost, ReadsHostsAsCurlDoesAndRefusesWhatCannotStandInOne) {
    const struct {
        std::string written;
        bool bracketed;
        const char* name;
        const char* zone;
    } cases[] = {
        {"localhost", false, "localhost", ""},
        {"LOCALHOST", false, "LOCALHOST", ""},
        {"loc%61lhost", false, "localhost", ""},
        {"%31%32%37.0.0.1", false, "127.0.0.1", ""},
        {"a_b.test", false, "a_b.test", ""},
        {"bücher.test", false, "xn--bcher-kva.test", ""},
        {"BÜCHER.test", false, "xn--bcher-kva.test", ""},
        {"b%C3%BCcher.test", false, "xn--bcher-kva.test", ""},
        {"bücher.test.", false, "xn--bcher-kva.test.", ""},
        {"faß.test", false, "xn--fa-hia.test", ""},
        {"\xe2\x98\x83.test", false, "xn--n3h.test", ""},
        {"xn--bcher-kva.test", false, "xn--bcher-kva.test", ""},
        {"b\xfc" "cher.test", false, "", ""},
        {"b%FCcher.test", false, "", ""},
        {"ab--c\xc3\xbc.test", false, "", ""},
        {"-\xc3\xbc.test", false, "", ""},
        {"a\xef\xbc\x8f" "b\xc3\xbc.test", false, "", ""},
        {"\xef\xb8\x8f", false, "", ""},
        {"a%2Fb", false, "", ""},
        {"a%25b", false, "", ""},
        {"a%00b", false, "", ""},
        {"a%20b", false, "", ""},
        {"a%zzb", false, "", ""},
        {"a%2", false, "", ""},
        {"%", false, "", ""},
        {"", false, "", ""},
        {"::1", true, "::1", ""},
        {"::ffff:7f00:1", true, "::ffff:7f00:1", ""},
        {"::FFFF:7F00:1", true, "::FFFF:7F00:1", ""},
        {"0::ffff:7f00:1", true, "0::ffff:7f00:1", ""},
        {"0:0:0:0:0:ffff:7f00:1", true, "::ffff:127.0.0.1", ""},
        {"0000::ffff:7f00:0001", true, "::ffff:127.0.0.1", ""},
        {"::ffff:7f00:1%25lo", true, "::ffff:7f00:1", "lo"},
        {"::1%lo", true, "::1", "lo"},
        {"::1%25eth0.5", true, "::1", "eth0.5"},
        {"::1%", true, "", ""},
        {"::1%25", true, "", ""},
        {"::1%25a/b", true, "", ""},
        {"::1%25abcdefghijklmnop", true, "", ""},
        {std::string("::ffff:7f\0\xcd" "00:1", 15), true, "", ""},
        {"127.0.0.1", true, "", ""},
        {"localhost", true, "", ""},
        {"", true, "", ""},
    };
    for (const auto& c : cases) {
        UrlHost host;
        std::string error;
        const bool read = host.read(c.written, c.bracketed, error);
        EXPECT_EQ(read, *c.name != '\0') << c.written << ": " << error;
        if (!read) {
            EXPECT_FALSE(error.empty()) << c.written;
            continue;
        }
        EXPECT_EQ(host.name, c.name) << c.written;
        EXPECT_EQ(host.zone, c.zone) << c.written;
    }
}

// What libcurl's own URL reader makes of a URL's host: "" when it refuses it.
std::string curlHostOf(const std::string& written) {
    CURLU* parts = curl_url();
    char* host = nullptr;
    const std::string url = "https://" + written + ":1/";
    std::string read;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        read = host;
    }
    curl_free(host);
    curl_url_cleanup(parts);
    return read;
}

// A host is an IPv4 address only where the URL writes it as one, in any of
// the forms curl reads (up to four numbers, decimal, octal or hexadecimal,
// the last filling the bytes the others leave), and it is that address's
// usual text then; a text that reads so only once decoded or mapped stays
// a name. libcurl's URL reader gives the same host for every ASCII text;
// for the others, curl's Host header and SNI showed the name.
TEST(UrlHost, IsAnIpv4AddressOnlyWhereTheUrlWritesOne) {
    const struct {
        const char* written;
        const char* name;
    } cases[] = {
        {"127.1", "127.0.0.1"},
        {"0x7f.1", "127.0.0.1"},
        {"0X7F.1", "127.0.0.1"},
        {"2130706433", "127.0.0.1"},
        {"0x7f000001", "127.0.0.1"},
        {"0177.1", "127.0.0.1"},
        {"127.000.000.001", "127.0.0.1"},
        {"127.0.1", "127.0.0.1"},
        {"00000000000000000000000000127.1", "87.0.0.1"},
        {"0x00000000000000000000007f.1", "127.0.0.1"},
        {"00", "0.0.0.0"},
        {"0x0", "0.0.0.0"},
        {"4294967295", "255.255.255.255"},
        {"1.16777215", "1.255.255.255"},
        {"255.255.65535", "255.255.255.255"},
        {"4294967296", "4294967296"},
        {"1.16777216", "1.16777216"},
        {"255.256.1", "255.256.1"},
        {"127.0.0.256", "127.0.0.256"},
        {"1.2.3.4.5", "1.2.3.4.5"},
        {"127.0.0.1.", "127.0.0.1."},
        {"1..1", "1..1"},
        {"0x", "0x"},
        {"0x.1", "0x.1"},
        {"0xg", "0xg"},
        {"08", "08"},
        {"09.1", "09.1"},
        {"127%2E1", "127.1"},
        {"0x7f%2E1", "0x7f.1"},
        {"%31%32%37.0.0.1", "127.0.0.1"},
        {"127\u3002" "1", "127.1"},
        {"0x7f\u3002" "1", "0x7f.1"},
        {"\uff10\uff58\uff17\uff46\uff0e\uff11", "0x7f.1"},
        {"\uff12\uff11\uff13\uff10\uff17\uff10\uff16\uff14\uff13\uff13", "2130706433"},
        {"\uff11\uff12\uff17\uff0e\uff10\uff0e\uff10\uff0e\uff11", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        UrlHost host;
        std::string error;
        ASSERT_TRUE(host.read(c.written, false, error)) << c.written << ": " << error;
        EXPECT_EQ(host.name, c.name) << c.written;
        const std::string written = c.written;
        if (std::all_of(written.begin(), written.end(), [](unsigned char b) { return b < 0x80; })) {
            EXPECT_EQ(curlHostOf(written), c.name) << c.written;
        }
        // A URL of another client written from it reads as the same host.
        UrlHost again;
        ASSERT_TRUE(again.read(host.urlHostText(), false, error)) << c.written << ": " << host.urlHostText();
        EXPECT_EQ(again.name, host.name) << c.written << ": " << host.urlHostText();
        EXPECT_EQ(curlHostOf(host.urlHostText()), host.name) << c.written;
    }
}

// A name that has no IDNA form is refused with a word on what to write.
TEST(UrlHost, ARefusedNameSaysToWriteItsIdnaForm) {
    UrlHost host;
    std::string error;
    ASSERT_FALSE(host.read("ab--c\xc3\xbc.test", false, error));
    EXPECT_NE(error.find("xn--"), std::string::npos) << error;
}

// The host as a connection (the zone only where the system reads it, for
// a link-local address), a Host header and a URL for another client write
// it.
TEST(UrlHost, WritesTheHostForTheConnectionTheHeaderAndAnotherUrl) {
    NetworkUrl url;
    ASSERT_TRUE(url.parse("wss://[::ffff:7f00:1%25lo]:81/x"));
    EXPECT_EQ(url.host.connectText(), "::ffff:7f00:1");
    EXPECT_EQ(url.host.hostText(), "[::ffff:7f00:1]");
    EXPECT_EQ(url.host.urlHostText(), "[::ffff:7f00:1%25lo]");
    ASSERT_TRUE(url.parse("ws://[fe80::1%eth0]/"));
    EXPECT_EQ(url.host.connectText(), "fe80::1%eth0");
    EXPECT_EQ(url.host.hostText(), "[fe80::1]");
    ASSERT_TRUE(url.parse("https://bücher.test/"));
    EXPECT_EQ(url.host.connectText(), "xn--bcher-kva.test");
    EXPECT_EQ(url.host.hostText(), "xn--bcher-kva.test");
    EXPECT_EQ(url.host.urlHostText(), "xn--bcher-kva.test");
    EXPECT_FALSE(url.parse("ws://a%2Fb/"));
    EXPECT_FALSE(url.parse("ws://[127.0.0.1]/"));
}
