#include "network/NetworkUrl.h"
#include "network/UrlHost.h"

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
        const char* written;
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
