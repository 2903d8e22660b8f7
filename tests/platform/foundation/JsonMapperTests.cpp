/*
 * Checks that mapJSONString and mapJSONObject fill a record through its mapping method, one
 * optional field per key, and only when the JSON value is of that field's kind. They give no
 * record for text that is not a JSON object, or for an object with tens of thousands of members.
 * Each record is turned back into JSON by describe, which lists only the filled fields, so every
 * case compares against a small expected object.
 */
#include "foundation/JsonMapper.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// Nested record: only a string under "name" fills it, and its other keys are ignored.
struct Inner {
    std::optional<std::string> name;
    void mapping(foundation::Mapper& map) { map("name", name); }
};

struct Sample {
    // Each field is optional, so a key that fails to fill leaves it nullopt and describe leaves it
    // out.
    std::optional<std::string> text;
    std::optional<bool> flag;
    std::optional<std::int64_t> count;
    std::optional<double> amount;
    std::optional<Inner> inner;
    // A list fills only if every element is an object; a single null or number leaves the whole
    // list unset.
    std::optional<std::vector<Inner>> inners;
    // Likewise, every element must be a string.
    std::optional<std::vector<std::string>> texts;
    // Two fields on one key, as the transaction records read "balance" both ways.
    std::optional<double> balanceValue;

    void mapping(foundation::Mapper& map) {
        map("text", text);
        map("flag", flag);
        map("count", count);
        map("amount", amount);
        map("inner", inner);
        map("inners", inners);
        map("texts", texts);
        // A number under "text" fills only this field and a string fills only text, as the
        // {"text": 5} case shows.
        map("text", balanceValue);
    }
};

// Only a set name is written, so an Inner with nothing filled describes as {}.
Json describe(const Inner& inner) {
    Json out = Json::object();
    if (inner.name) {
        out["name"] = *inner.name;
    }
    return out;
}

// What the record holds, as JSON: only the fields that were filled.
Json describe(const Sample& sample) {
    Json out = Json::object();
    if (sample.text) {
        out["text"] = *sample.text;
    }
    if (sample.flag) {
        out["flag"] = *sample.flag;
    }
    if (sample.count) {
        out["count"] = *sample.count;
    }
    if (sample.amount) {
        out["amount"] = *sample.amount;
    }
    if (sample.inner) {
        out["inner"] = describe(*sample.inner);
    }
    if (sample.inners) {
        // A filled but empty list still writes "inners": [], which keeps it apart from an absent
        // list.
        out["inners"] = Json::array();
        for (const auto& inner : *sample.inners) {
            out["inners"].push_back(describe(inner));
        }
    }
    if (sample.texts) {
        out["texts"] = *sample.texts;
    }
    if (sample.balanceValue) {
        out["balanceValue"] = *sample.balanceValue;
    }
    return out;
}

struct MapperCase {
    const char* input;
    const char* filled;
};

// Each input is paired with the fields it should fill, written as describe would give them. The
// count bounds are the 64-bit range: 9223372036854775807 is the largest value, 9223372036854775808
// is one past it and refused, and whole-valued doubles such as 2.0 and 1e3 are accepted.
const MapperCase kMapperCases[] = {
    // texts: only JSON strings
    {R"({"text": "abc"})", R"({"text": "abc"})"},
    {R"({"text": ""})", R"({"text": ""})"},
    {R"({"text": 5})", R"({"balanceValue": 5.0})"},
    {R"({"text": true})", R"({})"},
    {R"({"text": null})", R"({})"},
    {R"({"text": {"a": 1}})", R"({})"},
    {R"({"text": ["abc"]})", R"({})"},
    // flags: true/false and the numbers 0 and 1
    {R"({"flag": true})", R"({"flag": true})"},
    {R"({"flag": false})", R"({"flag": false})"},
    {R"({"flag": 1})", R"({"flag": true})"},
    {R"({"flag": 0})", R"({"flag": false})"},
    {R"({"flag": 1.0})", R"({"flag": true})"},
    {R"({"flag": 2})", R"({})"},
    {R"({"flag": -1})", R"({})"},
    {R"({"flag": "true"})", R"({})"},
    {R"({"flag": null})", R"({})"},
    // integers: whole numbers in range, never Booleans or texts
    {R"({"count": 42})", R"({"count": 42})"},
    {R"({"count": -7})", R"({"count": -7})"},
    {R"({"count": 2.0})", R"({"count": 2})"},
    {R"({"count": 1e3})", R"({"count": 1000})"},
    {R"({"count": 2.5})", R"({})"},
    {R"({"count": "2"})", R"({})"},
    {R"({"count": true})", R"({})"},
    {R"({"count": 9223372036854775807})", R"({"count": 9223372036854775807})"},
    {R"({"count": 9223372036854775808})", R"({})"},
    {R"({"count": -9223372036854775808})", R"({"count": -9223372036854775808})"},
    {R"({"count": 1e300})", R"({})"},
    // numbers: any JSON number
    {R"({"amount": 12.5})", R"({"amount": 12.5})"},
    {R"({"amount": 3})", R"({"amount": 3.0})"},
    {R"({"amount": "1.5"})", R"({})"},
    {R"({"amount": false})", R"({})"},
    // nested records: objects only
    {R"({"inner": {"name": "x", "other": 1}})", R"({"inner": {"name": "x"}})"},
    {R"({"inner": {}})", R"({"inner": {}})"},
    {R"({"inner": {"name": 3}})", R"({"inner": {}})"},
    {R"({"inner": "x"})", R"({})"},
    {R"({"inner": [{"name": "x"}]})", R"({})"},
    // lists of records: every element an object, else empty as a whole
    {R"({"inners": [{"name": "a"}, {"name": "b"}]})", R"({"inners": [{"name": "a"}, {"name": "b"}]})"},
    {R"({"inners": []})", R"({"inners": []})"},
    {R"({"inners": [{"name": "a"}, 3]})", R"({})"},
    {R"({"inners": [{"name": "a"}, null]})", R"({})"},
    {R"({"inners": {"name": "a"}})", R"({})"},
    // lists of texts: every element a string
    {R"({"texts": ["a", "b"]})", R"({"texts": ["a", "b"]})"},
    {R"({"texts": []})", R"({"texts": []})"},
    {R"({"texts": ["a", 1]})", R"({})"},
    {R"({"texts": ["a", null]})", R"({})"},
    {R"({"texts": "a"})", R"({})"},
    // keys are plain keys: no key paths, unknown keys ignored
    {R"({"inner.name": "x", "unknown": "y"})", R"({})"},
    {R"({})", R"({})"},
};

TEST(JsonMapper, FillsEachFieldOnlyFromAValueOfItsKind) {
    ui::testing::TestEnvironment env;
    for (const auto& testCase : kMapperCases) {
        // Every input in the table is an object, so a record is always given, even when no field
        // is filled.
        const auto record = foundation::mapJSONString<Sample>(testCase.input);
        ASSERT_TRUE(record.has_value()) << testCase.input;
        EXPECT_EQ(describe(*record), Json::parse(testCase.filled)) << testCase.input;
    }
}

TEST(JsonMapper, GivesNoRecordForTextThatIsNotAJsonObject) {
    ui::testing::TestEnvironment env;
    // Empty text, non-object values, a truncated object and a trailing comma all give no record.
    for (const char* text : {"", "[]", "[{}]", R"("text")", "12", "true", "null", "{", R"({"text": "a",})"}) {
        EXPECT_FALSE(foundation::mapJSONString<Sample>(text).has_value()) << text;
    }
}

// A reply padded with tens of thousands of keys is no record: refused, however it is padded.
TEST(JsonMapper, GivesNoRecordForAnObjectOfThousandsOfMembers) {
    ui::testing::TestEnvironment env;
    // Builds an object with extra "k<i>": 1 members after "text", placed either at the top level
    // or inside "inner".
    const auto padded = [](std::size_t members, const std::string& where) {
        std::string filler;
        for (std::size_t i = 0; i < members; ++i) {
            filler += ",\"k" + std::to_string(i) + "\":1";
        }
        return where == "top" ? R"({"text": "a")" + filler + "}"
                              : R"({"text": "a", "inner": {"name": "b")" + filler + "}}";
    };
    for (const std::string where : {"top", "inner"}) {
        // One thousand extra members still map, while forty thousand give no record at either
        // level.
        EXPECT_TRUE(foundation::mapJSONString<Sample>(padded(1000, where))) << where;
        EXPECT_FALSE(foundation::mapJSONString<Sample>(padded(40'000, where))) << where;
    }
}

TEST(JsonMapper, MapsADecodedObjectAndRefusesOtherValues) {
    ui::testing::TestEnvironment env;
    const Json object = {{"text", "a"}, {"inner", {{"name", "b"}}}};
    const auto record = foundation::mapJSONObject<Sample>(object);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(describe(*record), Json::parse(R"({"text": "a", "inner": {"name": "b"}})"));
    // An array, a string, a number and a default-constructed Json are refused, since only an
    // object maps.
    for (const Json& other : {Json::array(), Json("a"), Json(1), Json()}) {
        EXPECT_FALSE(foundation::mapJSONObject<Sample>(other).has_value()) << other.dump();
    }
}

} // namespace
