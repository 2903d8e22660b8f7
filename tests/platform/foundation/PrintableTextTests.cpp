#include "foundation/PrintableText.h"

#include <gtest/gtest.h>

namespace {

using foundation::printableLines;
using foundation::printableText;
using foundation::quotedText;

// Whatever a text holds, it prints as one value on one line and reaches no terminal as a control;
// letters of every script stay as they are.
TEST(PrintableText, EscapesWhatCouldBreakTheLineOrActOnATerminal) {
    const struct {
        const char* name;
        std::string text;
        const char* printed;
    } cases[] = {
        {"plain", "Green Basket Grocery", "Green Basket Grocery"},
        {"other scripts kept", "بطاقة ₹ 1,50,000 👍🏽", "بطاقة ₹ 1,50,000 👍🏽"},
        {"quote and backslash", R"(GRACE" text="5412 \x)", R"(GRACE\" text=\"5412 \\x)"},
        {"line breaks and tab", "one\ntwo\r\tthree", R"(one\ntwo\r\tthree)"},
        {"escape, bell, NUL and DEL", std::string("\x1b[31mred\x07\0end\x7f", 14),
         R"(\x1b[31mred\x07\x00end\x7f)"},
        {"C1 controls",
         "\xc2\x9b"
         "2J\xc2\x85",
         R"(\u{9b}2J\u{85})"},
        {"bidirectional controls and separators",
         "\xe2\x80\xae"
         "kcab\xe2\x81\xa6"
         "a\xd8\x9c\xe2\x80\xa8",
         R"(\u{202e}kcab\u{2066}a\u{61c}\u{2028})"},
        {"bytes that are not UTF-8",
         "a\x9b"
         "b\xff\xc3",
         R"(a\x9bb\xff\xc3)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableText(c.text), c.printed) << c.name;
        EXPECT_EQ(quotedText(c.text), "\"" + std::string(c.printed) + "\"") << c.name;
    }
}

// A console's lines keep their breaks, tabs, quotes and backslashes; what a terminal acts on is
// escaped all the same.
TEST(PrintableText, LinesKeepTheirBreaksAndEscapeTheRest) {
    EXPECT_EQ(printableLines("{\"name\": \"a\\b\"}\n\tnext\r\x1b[2J\xc2\x9b\xe2\x80\xae\xff"),
              "{\"name\": \"a\\b\"}\n\tnext\\r\\x1b[2J\\u{9b}\\u{202e}\\xff");
}

} // namespace
