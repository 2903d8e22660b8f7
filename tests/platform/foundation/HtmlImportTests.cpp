/*
 * Checks that attributedStringFromHtml turns HTML into plain text and that bold, italic and links
 * become per-run attributes. Block ends, list items and br tags become line breaks, runs of
 * whitespace collapse, entities are decoded, and head, style and script content is dropped. Broken
 * or invalid input must still give valid UTF-8 whose length equals its UTF-16 count.
 */
#include "foundation/HtmlImport.h"
#include "foundation/Text.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::attributedStringFromHtml;
using foundation::TextRange;

TEST(HtmlImport, TextContentWithLineBreaks) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"plain text", "plain text"},
        {"<p>First   paragraph\n spans</p><p>Second</p>", "First paragraph spans\nSecond"},
        {"line one<br>line two<br/><br>line four", "line one\nline two\n\nline four"},
        {"<html><head><title>T</title><style>p{}</style></head><body><script>x()</script>Body</body></html>",
         "Body"},
        {"Fish &amp; chips &lt;3 &#8377;", "Fish & chips <3 \xE2\x82\xB9"},
        {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
        {"<p>unclosed <b>bold", "unclosed bold"},
        {"<div>a</div> <div>b</div>", "a\nb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attributedStringFromHtml(c.html).string(), c.text) << c.html;
    }
}

TEST(HtmlImport, BoldItalicAndLinksBecomeAttributes) {
    ui::testing::TestEnvironment env;
    const auto text = attributedStringFromHtml(
        "I agree to the <a href=\"https://example.com/t\">Terms</a> and <b>all <i>rules</i></b>.");
    EXPECT_EQ(text.string(), "I agree to the Terms and all rules.");
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[1].range, (TextRange{15, 5}));
    EXPECT_EQ(runs[1].attributes.link, "https://example.com/t");
    EXPECT_EQ(runs[3].range, (TextRange{25, 4}));
    EXPECT_EQ(runs[3].attributes.bold, true);
    EXPECT_EQ(runs[3].attributes.italic, std::nullopt);
    EXPECT_EQ(runs[4].attributes.bold, true);
    EXPECT_EQ(runs[4].attributes.italic, true);
    EXPECT_EQ(runs[5].attributes, foundation::TextAttributes{});
}

TEST(HtmlImport, BrokenInputGivesReadableText) {
    ui::testing::TestEnvironment env;
    for (const std::string& html : {std::string("caf\xC3\x28 <b>bold"), std::string("<<<>>>&&&"),
                                    std::string("\0\0", 2), std::string(300, '<') + "x"}) {
        const auto text = attributedStringFromHtml(html);
        EXPECT_TRUE(foundation::isValidUtf8(text.string())) << html;
        EXPECT_EQ(text.length(), foundation::utf16Length(text.string())) << html;
    }
}

} // namespace
