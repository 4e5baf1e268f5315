#include "network/HttpValidator.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::network::carriesValidator;
using cocos2d::network::strongValidator;

namespace {

// An answer's validator that a range may be asked under: a strong ETag, or
// a date of change a second or more before the answer when there is no
// ETag at all; nothing else.
TEST(HttpValidator, ReadsOnlyAValidatorThatNamesTheFileByteForByte) {
    const std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
    const std::string later = "Date: Sun, 06 Nov 1994 08:49:38 GMT\r\n";
    const struct {
        std::string block;
        std::string validator;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nETag: \"abc\"\r\nContent-Length: 3\r\n\r\n", "\"abc\""},
        {"etag:\t\"\" \r\n", "\"\""},
        {"ETag: \"a\"\r\nETag: \"a\"\r\n", "\"a\""},
        {"ETag: \"a\xc3\xa9\"\r\n", "\"a\xc3\xa9\""},
        {"ETag: \"x\"\r\nLast-Modified: " + date + "\r\n" + later, "\"x\""},
        {"Last-Modified: " + date + "\r\n" + later, date},
        {"Last-Modified: Sunday, 06-Nov-94 08:49:37 GMT\r\nDate: Sun Nov  6 08:49:39 1994\r\n",
         "Sunday, 06-Nov-94 08:49:37 GMT"},
        {"ETag: W/\"abc\"\r\n", ""},
        {"ETag: abc\r\n", ""},
        {"ETag: \"a\"b\"\r\n", ""},
        {"ETag: \"a b\"\r\n", ""},
        {"ETag: \"a\r\n", ""},
        {"ETag: \"a\"\r\nETag: \"b\"\r\n", ""},
        {"ETag: W/\"x\"\r\nLast-Modified: " + date + "\r\n" + later, ""},
        {"ETag: \"a\"\r\nETag: \"b\"\r\nLast-Modified: " + date + "\r\n" + later, ""},
        {"Last-Modified: " + date + "\r\nDate: " + date + "\r\n", ""},
        {"Last-Modified: " + date + "\r\n", ""},
        {"Last-Modified: " + date + "\r\nDate: Sun, 06 Nov 1994 08:49:36 GMT\r\n", ""},
        {"Last-Modified: yesterday-ish\r\n" + later, ""},
        {"Last-Modified: " + date + "\r\nLast-Modified: Mon, 07 Nov 1994 08:49:37 GMT\r\n" + later, ""},
        {"Last-Modified: Sun, 06 Nov 1994\x01 08:49:37 GMT\r\n" + later, ""},
        {"X-ETag: \"a\"\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strongValidator(c.block.data(), c.block.size()), c.validator) << c.block;
    }
}

// A part's answer carries the validator kept when it names the same
// file: the same strong ETag, or for a date its same Last-Modified text.
TEST(HttpValidator, APartCarriesTheValidatorKeptOnlyWhenItNamesTheSameFile) {
    const std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
    const struct {
        std::string block;
        std::string kept;
        bool carried;
    } cases[] = {
        {"HTTP/1.1 206 Partial Content\r\nETag: \"a\"\r\n\r\n", "\"a\"", true},
        {"ETag: \"b\"\r\n", "\"a\"", false},
        {"ETag: W/\"a\"\r\n", "\"a\"", false},
        {"ETag: \"a\"\r\nETag: \"b\"\r\n", "\"a\"", false},
        {"Last-Modified: " + date + "\r\n", "\"a\"", false},
        {"", "\"a\"", false},
        {"Last-Modified: " + date + "\r\nETag: \"x\"\r\n", date, true},
        {"Last-Modified: Sun, 06 Nov 1994 08:49:38 GMT\r\n", date, false},
        {"ETag: \"a\"\r\n", date, false},
        {"ETag: \"a\"\r\n", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(carriesValidator(c.block.data(), c.block.size(), c.kept), c.carried) << c.block << " under " << c.kept;
    }
}

} // namespace
