/*
 * Checks how a URL is taken apart, from a table of accepted and refused texts and a second one for
 * path, query and fragment. Every case parses into a fresh object, so nothing is carried over from
 * the case before.
 */
#include "network/NetworkUrl.h"

#include <gtest/gtest.h>

using cocos2d::network::NetworkUrl;

TEST(NetworkUrl, ReadsTheUrlsTheClientsUseAndRefusesOthers) {
    // A scheme in capitals comes out in small letters, a missing port becomes the scheme's own
    // (443 for wss), and the brackets around an IPv6 host are dropped. Port 65536 is one above the
    // largest.
    const struct {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"ws://127.0.0.1:8080/chat?x=1", true, "ws", "127.0.0.1", 8080, "/chat?x=1"},
        {"WSS://example.test", true, "wss", "example.test", 443, "/"},
        {"http://[::1]:81", true, "http", "::1", 81, "/"},
        {"https://h?q", true, "https", "h", 443, "/?q"},
        {"ftp://h/", false, "", "", 0, ""},
        {"ws://:80/", false, "", "", 0, ""},
        {"ws://h:0/", false, "", "", 0, ""},
        {"ws://h:65536/", false, "", "", 0, ""},
        {"ws://h:8x/", false, "", "", 0, ""},
        {"ws://user@h/", false, "", "", 0, ""},
        {"ws://h/a b", false, "", "", 0, ""},
        {"ws://h/a\r\nX-Evil: 1", false, "", "", 0, ""},
        {"127.0.0.1:80", false, "", "", 0, ""},
    };
    for (const auto& c : cases) {
        NetworkUrl url;
        ASSERT_EQ(url.parse(c.text), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.host.name, c.host) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
    }
}

TEST(NetworkUrl, SplitsThePathFromItsQueryAndFragment) {
    // The fragment is cut first: in "/chat#a?b" the question mark belongs to it, so the query is
    // empty. A bare "?" also gives an empty query but stays in the request target.
    const struct {
        const char* text;
        const char* path;
        const char* query;
        const char* target;
    } cases[] = {
        {"http://h", "/", "", "/"},
        {"http://h/?token=abc", "/", "token=abc", "/?token=abc"},
        {"http://h/chat?token=x&y=2#top", "/chat", "token=x&y=2", "/chat?token=x&y=2"},
        {"http://h/chat#a?b", "/chat", "", "/chat"},
        {"http://h?", "/", "", "/?"},
        {"ws://h#f", "/", "", "/"},
    };
    for (const auto& c : cases) {
        NetworkUrl url;
        ASSERT_TRUE(url.parse(c.text)) << c.text;
        EXPECT_EQ(url.pathOnly(), c.path) << c.text;
        EXPECT_EQ(url.query(), c.query) << c.text;
        EXPECT_EQ(url.requestTarget(), c.target) << c.text;
    }
}
