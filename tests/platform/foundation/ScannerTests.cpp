/*
 * Checks Scanner reading a hexadecimal number from its current place, then the text form of Uuid.
 * scanHexInt64 skips leading whitespace, takes an optional 0x or 0X and reads hex digits, moving
 * location just past them. When it reads no digit, it gives nothing and location stays at 0, even
 * after whitespace.
 */
#include "foundation/Scanner.h"
#include "foundation/Uuid.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using foundation::Scanner;
using foundation::Uuid;

TEST(Scanner, HexNumbersFromTheFrontOfTheText) {
    ui::testing::TestEnvironment env;
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
        std::size_t location;
    };
    // A run of 18 digits overflows, yet all of them are consumed and the result is the largest
    // 64-bit value. A leading minus sign is not read.
    const Case cases[] = {
        {"4C7DFF", 0x4C7DFF, 6},
        {"4c7dff", 0x4C7DFF, 6},
        {"  \n 0x1F", 0x1F, 8},
        {"0XaB", 0xAB, 4},
        {"12GG", 0x12, 2},
        {"0x", 0, 1}, // "0" is a digit; the "x" that follows is not
        {"GG12", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"   ", std::nullopt, 0},
        {"-12", std::nullopt, 0},
        {"FFFFFFFFFFFFFFFFFF", std::numeric_limits<std::uint64_t>::max(), 18},
    };
    for (const auto& c : cases) {
        Scanner scanner(c.text);
        EXPECT_EQ(scanner.scanHexInt64(), c.value) << c.text;
        EXPECT_EQ(scanner.location(), c.location) << c.text;
    }
}

TEST(Scanner, ReportsTheEnd) {
    ui::testing::TestEnvironment env;
    Scanner scanner("AB  ");
    EXPECT_FALSE(scanner.isAtEnd());
    EXPECT_EQ(scanner.scanHexInt64(), 0xABu);
    // With only spaces left after "AB", the scanner counts as being at the end.
    EXPECT_TRUE(scanner.isAtEnd());
}

// The text is 36 uppercase hex digits and hyphens, with 4 at index 14 and one of 8, 9, A or B at
// index 19. fromString accepts lowercase but prints uppercase. It refuses a wrong length, a
// misplaced hyphen, a non-hex digit or another separator.
TEST(Uuid, TextFormAndRoundTrip) {
    ui::testing::TestEnvironment env;
    const Uuid first;
    const std::string text = first.uuidString();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4'); // version 4
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_EQ(Uuid::fromString(text), first);
    EXPECT_NE(Uuid().uuidString(), text);

    const auto parsed = Uuid::fromString("01234567-89ab-cdef-0123-456789ABCDEF");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->uuidString(), "01234567-89AB-CDEF-0123-456789ABCDEF");
    for (const char* invalid :
         {"", "01234567-89AB-CDEF-0123-456789ABCDE", "0123456789AB-CDEF-0123-456789ABCDEF0",
          "01234567-89AB-CDEF-0123-456789ABCDEG", "01234567+89AB-CDEF-0123-456789ABCDEF"}) {
        EXPECT_FALSE(Uuid::fromString(invalid)) << invalid;
    }
}

} // namespace
