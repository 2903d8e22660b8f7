#include "foundation/Json.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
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

/// An object of `count` members "k<i>": i, the keys written in the order of `keyOf(i)`.
std::string manyKeys(std::size_t count, const std::function<std::size_t(std::size_t)>& keyOf) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(keyOf(i)) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// A body of many distinct keys reads whole and in order (what it costs is bench/JsonBenchmark's:
// a lookup per key would make 100,000 keys take minutes).
TEST(Json, ParsesAHundredThousandDistinctKeysInTheOrderWritten) {
    ui::testing::TestEnvironment env;
    constexpr std::size_t count = 100'000;
    const std::string text = manyKeys(count, [](std::size_t i) { return i; });
    const auto parsed = foundation::parseJson(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), count);
    EXPECT_EQ(parsed->begin().key(), "k0");
    EXPECT_EQ((--parsed->end()).key(), "k99999") << "in the order written";
    EXPECT_EQ(parsed->at("k54321"), 54321);
}

// Repeated keys anywhere in a long object: each keeps its first place and takes its last value, as
// the library's own parser has it.
TEST(Json, RepeatedKeysOfALongObjectKeepTheirFirstPlaceAndLastValue) {
    ui::testing::TestEnvironment env;
    const std::string text = manyKeys(3000, [](std::size_t i) { return (i * 7919) % 1000; });
    const auto parsed = foundation::parseJson(text);
    ASSERT_TRUE(parsed);
    const Json expected = Json::parse(text);
    EXPECT_EQ(parsed->size(), 1000u);
    EXPECT_EQ(parsed->dump(), expected.dump());
}

TEST(Json, RefusesAnObjectWithMoreMembersThanTheLimit) {
    ui::testing::TestEnvironment env;
    const foundation::JsonLimits three{3};
    const struct {
        const char* text;
        bool parses;
    } cases[] = {
        {R"({"a": 1, "b": 2, "c": 3})", true},
        {R"({"a": 1, "b": 2, "c": 3, "d": 4})", false},
        {R"({"a": 1, "a": 2, "a": 3, "a": 4})", false}, // counted as written
        {R"({"a": {"x": 1, "y": 2, "z": 3}, "b": [{"x": 1, "y": 2, "z": 3}], "c": {}})", true}, // per object
        {R"([{"a": 1}, {"a": 1, "b": 2, "c": 3, "d": 4}])", false},
        {R"([1, 2, 3, 4, 5])", true}, // arrays are not objects
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::parseJson(c.text, three).has_value(), c.parses) << c.text;
        EXPECT_TRUE(foundation::parseJson(c.text)) << "no limit unless asked: " << c.text;
    }
}

} // namespace
