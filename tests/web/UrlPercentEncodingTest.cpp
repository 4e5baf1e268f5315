/*
 * Checks percentEncodeUrl against a table of URLs, comparing the exact text it returns, for input
 * it must change and input it must leave alone.
 */
#include "network/UrlPercentEncoding.h"

#include <gtest/gtest.h>

using cocos2d::network::percentEncodeUrl;

TEST(UrlPercentEncoding, EncodesWhatABrowserEncodesAndKeepsEscapes) {
    const struct {
        const char* given;
        // What is escaped depends on the part: a backtick becomes %60 in path and fragment but
        // stays in the query, where ' becomes %27.
        const char* sent;
    } cases[] = {
        {"http://h/a b/c", "http://h/a%20b/c"},
        {u8"http://h/\u00e9?q=\u4e2d", "http://h/%C3%A9?q=%E4%B8%AD"},
        {"http://h/%41%2f?x=%zz%", "http://h/%41%2f?x=%zz%"},
        {"http://h/\"<>`{}?\"<>`{}'#\"<>`{}'", "http://h/%22%3C%3E%60%7B%7D?%22%3C%3E`{}%27#%22%3C%3E%60{}'"},
        {"http://h/p?a=1?b#c?d#e", "http://h/p?a=1?b#c?d#e"},
        {"  http://h/a\tb\r\nc \x01", "http://h/abc"},
        {"http://h/\x7f\x01/a", "http://h/%7F%01/a"},
        {"http://user:pw@h:80", "http://user:pw@h:80"},
        {"not a url", "not a url"},
    };
    for (const auto& c : cases) EXPECT_EQ(percentEncodeUrl(c.given), c.sent) << c.given;
}
