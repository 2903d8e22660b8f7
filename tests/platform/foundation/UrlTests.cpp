/*
 * Checks Url::make, which accepts absolute and relative address texts. It refuses texts with
 * characters that need escaping, broken percent escapes or malformed parts. The tests then read
 * the parts back from a parsed address and check file URLs and a request's defaults.
 */
#include "foundation/Url.h"
#include "foundation/UrlRequest.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using foundation::Url;

TEST(Url, ValidityOfAddressTexts) {
    ui::testing::TestEnvironment env;
    const char* valid[] = {
        "https://cards.example.com/api%3Fx=1%7Cab12",
        "tel://18001234567",
        "tel://+91-98765-43210",
        "https://example.com:8443/a/b?q=1&r=2#top",
        "relative/path",
        "mailto:someone@example.com",
        "http://[::1]:8080/",
    };
    for (const char* text : valid) {
        EXPECT_TRUE(Url::make(text)) << text;
    }
    // Refused: an unescaped |, a space, non-ASCII bytes, braces, quotes, a % without two hex
    // digits, a second #, a port containing a letter and a scheme starting with a digit.
    const char* invalid[] = {
        "",
        "https://cards.example.com/api?x=1|ab12",
        "tel://+91 98765 43210",
        "https://example.com/caf\xC3\xA9",
        "https://example.com/{id}",
        "https://example.com/\"q\"",
        "https://example.com/100%",
        "https://example.com/%zz",
        "https://example.com/a#b#c",
        "https://example.com:80a/",
        "1abc:def",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(Url::make(text)) << text;
    }
}

TEST(Url, PartsOfAnAddress) {
    ui::testing::TestEnvironment env;
    const auto url = Url::make("https://user@cards.example.com:8443/v2/bitUrl?a=1#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "cards.example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/v2/bitUrl");
    EXPECT_EQ(url->query(), "a=1");
    EXPECT_EQ(url->fragment(), "frag");
    // absoluteString gives back the text as it was parsed, user part included.
    EXPECT_EQ(url->absoluteString(), "https://user@cards.example.com:8443/v2/bitUrl?a=1#frag");

    const auto phone = Url::make("tel://18001234567");
    EXPECT_EQ(phone->scheme(), "tel");
    EXPECT_EQ(phone->host(), "18001234567");
    EXPECT_EQ(phone->path(), "");
    // An absent query is nothing rather than empty text, though a missing path reads as empty.
    EXPECT_EQ(phone->query(), std::nullopt);

    const auto relative = Url::make("a/b");
    EXPECT_EQ(relative->scheme(), "");
    EXPECT_EQ(relative->host(), std::nullopt);
}

TEST(Url, FileAddressesAndRequests) {
    ui::testing::TestEnvironment env;
    const Url file = Url::fileUrl("/tmp/a b/terms.html");
    EXPECT_TRUE(file.isFileUrl());
    // The space is percent-encoded, and path keeps the encoded form.
    EXPECT_EQ(file.absoluteString(), "file:///tmp/a%20b/terms.html");
    EXPECT_EQ(file.path(), "/tmp/a%20b/terms.html");

    const foundation::UrlRequest request{*Url::make("https://example.com/terms")};
    // A request built from a URL alone has a timeout of 60 and follows the protocol's cache
    // policy.
    EXPECT_EQ(request.timeoutInterval, 60);
    EXPECT_EQ(request.cachePolicy, foundation::UrlRequest::CachePolicy::useProtocolCachePolicy);
}

} // namespace
