#include "foundation/Json.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using foundation::Json;

// What the library's own parser makes of each text, key order included.
TEST(Json, ParsesAsTheLibraryDoesKeepingKeyOrder) {
    ui::testing::TestEnvironment env;
    for (
        const char* text : {
            R"({"b": 1, "a": [true, false, null], "c": {"z": "x", "y": 2.5}})",
            R"({"k": 1, "other": {"n": [1]}, "k": {"again": true}})", // a key twice: first place, last value
            R"({"k": 1, "k": 2, "k": 3})",
            R"([{}, [], {"a": [{"b": {"c": []}}]}, "\u00e9\n", -0, 1e3, 18446744073709551615, -9223372036854775808])",
            R"("text")",
            "12",
            "true",
            "null",
            R"( {"spaced" : [ 1 , 2 ] } )",
        }) {
        const auto parsed = foundation::parseJson(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        const Json expected = Json::parse(text);
        EXPECT_EQ(*parsed, expected) << text;
        EXPECT_EQ(parsed->dump(), expected.dump()) << text;
    }
}

TEST(Json, GivesNothingForMalformedText) {
    ui::testing::TestEnvironment env;
    for (const char* text : {"", "{", "[1,]", R"({"a": 1,})", R"({"a" 1})", "{} {}", "nul", "1e999",
                             R"("\ud800")", R"({"a": [1, {"b": }]})"}) {
        EXPECT_FALSE(foundation::parseJson(text).has_value()) << text;
    }
}

/// `depth` arrays or objects, each inside the one before.
std::string nest(std::size_t depth, bool objects) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += objects ? R"({"a":)" : "[";
    }
    text += "1";
    text.append(depth, objects ? '}' : ']');
    return text;
}

// Every caller, client and service alike, gets the cap: the library's parser keeps its nesting on
// the heap, so a deep nest is refused before any recursive copy, dump or walk could meet it.
TEST(Json, RefusesANestDeeperThanTheLimit) {
    ui::testing::TestEnvironment env;
    const struct {
        std::size_t depth;
        bool parses;
    } cases[] = {{1, true},
                 {foundation::kJsonMaximumDepth, true},
                 {foundation::kJsonMaximumDepth + 1, false},
                 {100'000, false}};
    for (const auto& c : cases) {
        for (const bool objects : {false, true}) {
            const auto parsed = foundation::parseJson(nest(c.depth, objects));
            EXPECT_EQ(parsed.has_value(), c.parses) << c.depth << (objects ? " objects" : " arrays");
            if (parsed) {
                EXPECT_EQ(foundation::jsonText(*parsed), nest(c.depth, objects));
            }
        }
    }
    // Depth counts open containers, not how many were seen: siblings at the limit are fine.
    const std::string atLimit = nest(foundation::kJsonMaximumDepth - 1, false);
    EXPECT_TRUE(foundation::parseJson("[" + atLimit + "," + atLimit + "]"));
    EXPECT_FALSE(foundation::parseJson(R"({"a":[)" + atLimit + "]}"));
}

} // namespace
