/*
 * Checks StringsTable::parse on .strings text made of "key" = "value"; entries. It covers block
 * and line comments and backslash escapes, where each \U takes four hex digits per UTF-16 unit. It
 * also covers UTF-16 input behind a byte order mark and refusal of malformed text; load fails for
 * a missing file.
 */
#include "foundation/StringsTable.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::StringsTable;

TEST(StringsTable, ReadsEntriesEscapesAndComments) {
    ui::testing::TestEnvironment env;
    const auto table = StringsTable::parse(R"(/* Card screen */
"Card Details" = "تفاصيل البطاقة";
// a line comment with "quotes" = "ignored";
"Say \"hi\"" = "Line one\nLine two\tand a back\\slash";
"Emoji" = "\UD83D\UDE00 \U00E9";
"Same";
bare_key.1 = "bare";
"Twice" = "first"; "Twice" = "second";
)");
    ASSERT_TRUE(table);
    // A key given alone maps to itself, and an unquoted key is read as is. A repeated key keeps
    // its last value, and the two \U escapes pair into one emoji.
    const std::pair<const char*, std::string> expected[] = {
        {"Card Details", "تفاصيل البطاقة"},
        {"Say \"hi\"", "Line one\nLine two\tand a back\\slash"},
        {"Emoji", "\xF0\x9F\x98\x80 \xC3\xA9"},
        {"Same", "Same"},
        {"bare_key.1", "bare"},
        {"Twice", "second"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(table->value(key), value) << key;
    }
    // Six entries in all, so the commented-out line added none.
    EXPECT_EQ(table->size(), std::size(expected));
    EXPECT_EQ(table->value("quotes"), std::nullopt);
}

TEST(StringsTable, ReadsUtf16WithAByteOrderMark) {
    ui::testing::TestEnvironment env;
    std::string bytes = "\xFF\xFE";
    // Following each ASCII character with a zero byte gives its UTF-16 little-endian form after
    // the FF FE mark.
    for (const char c : std::string("\"a\" = \"b\";")) {
        bytes += c;
        bytes += '\0';
    }
    const auto table = StringsTable::parse(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value("a"), "b");
}

TEST(StringsTable, MalformedTablesAreRefused) {
    ui::testing::TestEnvironment env;
    const char* malformed[] = {
        "\"a\" = \"b\"",         // no semicolon
        "\"a\" = \"b;",          // unterminated text
        "\"a\" \"b\";",          // no equals sign
        "\"a\" = \"\\UD83D\";",  // lone surrogate
        "\"a\" = \"\\U12\";",    // short escape
        "= \"b\";",              // no key
        "\"a\" = \"\xC3\x28\";", // not UTF-8
    };
    for (const char* text : malformed) {
        EXPECT_FALSE(StringsTable::parse(text)) << text;
    }
    // A table with no entries still parses.
    EXPECT_TRUE(StringsTable::parse(" /* only a comment */ "));
    EXPECT_FALSE(StringsTable::load(env.dataFolder() / "missing.strings"));
}

} // namespace
