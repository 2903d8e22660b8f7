/*
 * Checks that contentsOfFile returns text only when the file's bytes are valid UTF-8, with a
 * leading UTF-8 byte order mark dropped, while dataOfFile returns the bytes as written; a missing
 * file or a folder gives nullopt.
 */
#include "foundation/FileContents.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

TEST(FileContents, TextFilesMustBeUtf8) {
    ui::testing::TestEnvironment env;
    struct Case {
        std::string bytes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"{\"colors\": {}}", "{\"colors\": {}}"},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {"", ""},
        {"caf\xC3\x28", std::nullopt},
    };
    const auto file = env.dataFolder() / "NuvColors.json";
    for (const auto& c : cases) {
        // Truncating rewrites the one file for each case, so no bytes of an earlier, longer case
        // are left behind.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(foundation::contentsOfFile(file), c.text) << c.bytes;
        EXPECT_EQ(foundation::dataOfFile(file), c.bytes);
    }
}

TEST(FileContents, MissingFilesAndFoldersGiveNothing) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(foundation::dataOfFile(env.dataFolder() / "missing.json"), std::nullopt);
    EXPECT_EQ(foundation::contentsOfFile(env.dataFolder()), std::nullopt);
}

} // namespace
