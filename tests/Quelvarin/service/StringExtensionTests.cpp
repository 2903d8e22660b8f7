/*
 * Tests the module's text helpers: hexadecimal turns runs of hex digits into bytes, and aesEncrypt
 * and aesDecrypt carry text to Base64 cipher text and back under 16-, 24- or 32-byte keys. Each
 * test first builds a TestEnvironment. The console checks assume the shared console holds only the
 * lines written during the test, or the lines written since a case cleared it. Each failure
 * returns empty text and prints exactly one error line.
 */
#include "Quelvarin/service/StringExtension.h"
#include "crypto/Crypto.h"
#include "foundation/Console.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quelvarin;

// Copies the secure bytes into plain Bytes so they compare with the expected tables; an empty
// optional gives an empty vector.
crypto::Bytes bytesOf(const std::optional<crypto::SecureBytes>& bytes) {
    return bytes ? crypto::Bytes(bytes->data(), bytes->data() + bytes->size()) : crypto::Bytes{};
}

// A key of `length` bytes all equal to `fill`; 16, 24 and 32 are the AES lengths, and any other
// length drives the failure paths.
crypto::Bytes key(std::size_t length, std::uint8_t fill) {
    return crypto::Bytes(length, fill);
}

// The lines the shared console has collected, where the helpers print their error lines.
const std::vector<std::string>& consoleLines() {
    return foundation::Console::shared().lines();
}

// Any non-hex character ends a run, and each run is read in pairs; an odd last digit becomes a
// byte of its own, so "abc" gives 0xAB, 0x0C and "0x1F" gives 0x00, 0x1F. Text with no digit at
// all gives nullopt.
TEST(Hexadecimal, ReadsRunsOfHexDigitsTwoAtATime) {
    ui::testing::TestEnvironment env;
    const struct {
        std::string text;
        std::optional<crypto::Bytes> bytes;
    } cases[] = {
        {"", std::nullopt},
        {"xyz -!", std::nullopt},
        {"FF", crypto::Bytes{0xFF}},
        {"0A1B2C", crypto::Bytes{0x0A, 0x1B, 0x2C}},
        {"0a-1", crypto::Bytes{0x0A, 0x01}},
        {"0x1F", crypto::Bytes{0x00, 0x1F}},
        {"abc", crypto::Bytes{0xAB, 0x0C}},
        {"aBcD", crypto::Bytes{0xAB, 0xCD}},
        {"g1h2", crypto::Bytes{0x01, 0x02}},
        {"\xC3\xA9"
         "7f",
         crypto::Bytes{0x7F}},
    };
    // Cases expecting nullopt are checked for absence only; bytes are compared when both sides
    // hold a value.
    for (const auto& c : cases) {
        const auto bytes = hexadecimal(c.text);
        EXPECT_EQ(bytes.has_value(), c.bytes.has_value()) << c.text;
        if (bytes && c.bytes) {
            EXPECT_EQ(bytesOf(bytes), *c.bytes) << c.text;
        }
    }
}

TEST(AesText, RoundTripsUnderTheSameKeyAtEveryAesLength) {
    ui::testing::TestEnvironment env;
    // Covers every AES key length with empty text, non-ASCII text and text far longer than one
    // block.
    for (const std::size_t length : {16, 24, 32}) {
        const auto k = key(length, 0x5A);
        for (const std::string& text : std::vector<std::string>{"{\"endPoint\":\"cardDetails\"}", "",
                                                                "ünïcødé ✓", std::string(1000, 'x')}) {
            const std::string cipher = aesEncrypt(text, k);
            ASSERT_FALSE(cipher.empty());
            EXPECT_EQ(aesDecrypt(cipher, k), text);
        }
    }
    // A successful round trip prints nothing.
    EXPECT_TRUE(consoleLines().empty());
}

TEST(AesText, UsesTheFixedVectorSharedWithTheCardService) {
    ui::testing::TestEnvironment env;
    const auto k = key(32, 0x11);
    const std::string cipher = aesEncrypt("fetchTenantConfig", k);
    // The cipher text is the Base64 of the raw CBC output with nothing in front, so decrypting all
    // of it under the fixed vector below must give the text back.
    const auto bytes = crypto::base64Decode(cipher);
    ASSERT_TRUE(bytes);
    const crypto::Bytes iv{0x51, 0x76, 0x2d, 0x43, 0x61, 0x72, 0x64, 0x2d,
                           0x49, 0x56, 0x2d, 0x76, 0x31, 0x2e, 0x30, 0x21};
    const auto plain = crypto::aesCbcDecrypt(k, iv, *bytes);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->view(), "fetchTenantConfig");
    // A fixed vector makes equal texts give equal cipher texts: the protocol relies on nothing else.
    EXPECT_EQ(aesEncrypt("fetchTenantConfig", k), cipher);
}

// Sixteen bytes of text fill one block, so padding adds a whole second block: 32 bytes, whose
// Base64 takes 4 × ceil(32 / 3) = 44 characters.
TEST(AesText, SixteenBytesOfTextGainAWholePaddingBlock) {
    ui::testing::TestEnvironment env;
    const std::string cipher = aesEncrypt("0123456789abcdef", key(32, 1));
    EXPECT_EQ(cipher.size(), 44u);
    EXPECT_EQ(crypto::base64Decode(cipher)->size(), 32u);
}

// Empty input is a silent special case: unlike the failures below, it prints no line.
TEST(AesText, DecryptingTheEmptyTextGivesEmptyTextSilently) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(aesDecrypt("", key(32, 1)), "");
    EXPECT_TRUE(consoleLines().empty());
}

TEST(AesText, EveryDecryptionFailureEndsAlikeWithOneLine) {
    ui::testing::TestEnvironment env;
    const auto k = key(32, 0x22);
    const std::string good = aesEncrypt("{\"result\":{\"nameOnCard\":\"ASHA VERMA\"}}", k);
    const auto cipherBytes = *crypto::base64Decode(good);
    // Dropping 5 bytes leaves a length that is not a multiple of 16.
    const crypto::Bytes truncated(cipherBytes.begin(), cipherBytes.end() - 5);
    // Dropping the last block removes the padding block, so the block that is now last holds text
    // rather than valid padding.
    const crypto::Bytes oneBlockShort(cipherBytes.begin(), cipherBytes.end() - 16);
    // These bytes encrypt without trouble, so the failure comes only after decryption, when the
    // result is read as text.
    const std::string notUtf8 = aesEncrypt("\xFF\xFE\xFD", k);
    const struct {
        const char* name;
        std::string text;
        crypto::Bytes key;
    } cases[] = {
        {"not Base64", "<<not base64>>", k},
        {"Base64 with white space", good.substr(0, 10) + " " + good.substr(10), k},
        {"not whole blocks", crypto::base64Encode(truncated), k},
        {"padding cut off", crypto::base64Encode(oneBlockShort), k},
        {"another key", good, key(32, 0x23)},
        {"key of the wrong length", good, key(48, 0x22)},
        {"not UTF-8", notUtf8, k},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the single-line check sees only that case's output.
        foundation::Console::shared().clear();
        EXPECT_EQ(aesDecrypt(c.text, c.key), "") << c.name;
        EXPECT_EQ(consoleLines(), std::vector<std::string>{"Error: The data could not be decrypted."})
            << c.name;
    }
}

// Wrong key lengths, including 0 and 48, make encryption fail too: empty text and one encryption
// error line.
TEST(AesText, EncryptingUnderAKeyOfTheWrongLengthGivesNothing) {
    ui::testing::TestEnvironment env;
    for (const std::size_t length : {0, 15, 31, 48, 64}) {
        foundation::Console::shared().clear();
        EXPECT_EQ(aesEncrypt("text", key(length, 3)), "") << length;
        EXPECT_EQ(consoleLines(), std::vector<std::string>{"Error: The data could not be encrypted."});
    }
}

} // namespace
