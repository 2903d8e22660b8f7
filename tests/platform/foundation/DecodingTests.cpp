#include "foundation/Decoding.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sample {

enum class Shade { light, dark };

constexpr auto rawValueTable(Shade) {
    return std::to_array<foundation::RawEntry<Shade>>({{Shade::light, "Light"}, {Shade::dark, "dark_mode"}});
}

// Strict, like the list-of-values entries: one bad key fails the entry.
struct Entry {
    static constexpr bool strictDecoding = true;
    std::optional<std::string> key;
    std::optional<std::string> value;
    void coding(foundation::Coder& coder) {
        coder("key", key);
        coder("value", value);
    }
};

struct Leaf {
    std::optional<std::string> name;
    void coding(foundation::Coder& coder) { coder("name", name); }
};

struct Record {
    std::optional<std::string> text;
    std::optional<bool> flag;
    std::optional<std::int64_t> count;
    std::optional<Shade> shade;
    std::optional<Leaf> leaf;
    std::optional<std::vector<Leaf>> leaves;
    std::optional<std::vector<std::string>> texts;
    std::optional<std::vector<Entry>> entries;
    bool enabled = true;
    // Run-time state: never coded.
    bool touched = false;

    // Key order differs from declaration order on purpose: encoding follows the calls.
    void coding(foundation::Coder& coder) {
        coder("leaf", leaf);
        coder("text", text);
        coder("flag", flag);
        coder("count", count);
        coder("shade", shade);
        coder("leaves", leaves);
        coder("texts", texts);
        coder("entries", entries);
        coder("enabled", enabled);
    }
};

} // namespace sample

namespace {

using foundation::Json;
using sample::Record;
using sample::Shade;

TEST(Decoding, RawValuesMatchExactlyBothWays) {
    ui::testing::TestEnvironment env;
    EXPECT_EQ(foundation::rawValue(Shade::light), "Light");
    EXPECT_EQ(foundation::rawValue(Shade::dark), "dark_mode");
    EXPECT_EQ(foundation::fromRawValue<Shade>("Light"), Shade::light);
    EXPECT_EQ(foundation::fromRawValue<Shade>("dark_mode"), Shade::dark);
    for (const char* text : {"light", "LIGHT", "dark", " Light", ""}) {
        EXPECT_FALSE(foundation::fromRawValue<Shade>(text).has_value()) << text;
    }
}

TEST(Decoding, EncodesFilledFieldsInKeyOrderAndAlwaysTheFlag) {
    ui::testing::TestEnvironment env;
    Record record;
    record.text = "a";
    record.count = 3;
    record.shade = Shade::dark;
    record.leaves = std::vector<sample::Leaf>{{}, {"b"}};
    record.touched = true;
    EXPECT_EQ(foundation::encode(record).dump(),
              R"({"text":"a","count":3,"shade":"dark_mode","leaves":[{},{"name":"b"}],"enabled":true})");
    EXPECT_EQ(foundation::encode(Record{}).dump(), R"({"enabled":true})");
}

struct DecodingCase {
    const char* input;
    const char* decoded; // the decoded record, encoded again
};

// Each failure empties only its own field; "other" fields prove the rest is still read.
const DecodingCase kDecodingCases[] = {
    {R"({"text": "a", "count": 2})", R"({"text": "a", "count": 2, "enabled": true})"},
    {R"({"text": 5, "count": 2})", R"({"count": 2, "enabled": true})"},
    {R"({"text": null, "count": 2})", R"({"count": 2, "enabled": true})"},
    // flags: true and false only (no numbers, unlike the reply mapper)
    {R"({"flag": false})", R"({"flag": false, "enabled": true})"},
    {R"({"flag": 1, "text": "a"})", R"({"text": "a", "enabled": true})"},
    {R"({"flag": "true"})", R"({"enabled": true})"},
    // integers: a zero fraction counts; a fraction, a text or a number that does not fit does not
    {R"({"count": 2.0})", R"({"count": 2, "enabled": true})"},
    {R"({"count": -1})", R"({"count": -1, "enabled": true})"},
    {R"({"count": 0})", R"({"count": 0, "enabled": true})"},
    {R"({"count": 2.5, "text": "a"})", R"({"text": "a", "enabled": true})"},
    {R"({"count": "2"})", R"({"enabled": true})"},
    {R"({"count": true})", R"({"enabled": true})"},
    {R"({"count": 18446744073709551615})", R"({"enabled": true})"},
    // enumerations: exact raw values only
    {R"({"shade": "Light"})", R"({"shade": "Light", "enabled": true})"},
    {R"({"shade": "light", "text": "a"})", R"({"text": "a", "enabled": true})"},
    {R"({"shade": 1})", R"({"enabled": true})"},
    // nested records never fail: a value that is not an object gives a present, empty record
    {R"({"leaf": "x"})", R"({"leaf": {}, "enabled": true})"},
    {R"({"leaf": {"name": 1}})", R"({"leaf": {}, "enabled": true})"},
    {R"({"leaf": null})", R"({"enabled": true})"},
    // lists of tolerant records: an array keeps its length; anything else empties the list
    {R"({"leaves": [{"name": "a"}, 3, null, "s"]})",
     R"({"leaves": [{"name": "a"}, {}, {}, {}], "enabled": true})"},
    {R"({"leaves": {"name": "a"}, "text": "t"})", R"({"text": "t", "enabled": true})"},
    // lists of texts: one element that is no string empties the list
    {R"({"texts": ["a", "b"]})", R"({"texts": ["a", "b"], "enabled": true})"},
    {R"({"texts": ["a", 2], "text": "t"})", R"({"text": "t", "enabled": true})"},
    // strict entries: one bad entry empties the whole list, the rest of the record stays
    {R"({"entries": [{"key": "k", "value": "v"}, {"key": "k2"}]})",
     R"({"entries": [{"key": "k", "value": "v"}, {"key": "k2"}], "enabled": true})"},
    {R"({"entries": [{"key": "k"}, {"key": 1}], "text": "t"})", R"({"text": "t", "enabled": true})"},
    {R"({"entries": [{"key": "k"}, "x"]})", R"({"enabled": true})"},
    {R"({"entries": [{"key": null, "value": "v"}]})", R"({"entries": [{"value": "v"}], "enabled": true})"},
    // the never-empty flag: true unless the JSON says false
    {R"({"enabled": false})", R"({"enabled": false})"},
    {R"({"enabled": "false"})", R"({"enabled": true})"},
    {R"({"enabled": null})", R"({"enabled": true})"},
    {R"({"enabled": 0})", R"({"enabled": true})"},
    // run-time state is never read from JSON
    {R"({"touched": true})", R"({"enabled": true})"},
};

TEST(Decoding, EmptiesOnlyTheFieldThatFails) {
    ui::testing::TestEnvironment env;
    for (const auto& testCase : kDecodingCases) {
        const auto record = foundation::decodeJSON<Record>(testCase.input);
        ASSERT_TRUE(record.has_value()) << testCase.input;
        EXPECT_EQ(foundation::encode(*record), Json::parse(testCase.decoded)) << testCase.input;
        EXPECT_FALSE(record->touched) << testCase.input;
    }
    EXPECT_EQ(env.consoleText(), "");
}

TEST(Decoding, ATolerantRecordComesBackFromAnyJsonValue) {
    ui::testing::TestEnvironment env;
    for (const char* text : {"5", R"("x")", "[1]", "null", "true"}) {
        const auto record = foundation::decodeJSON<Record>(text);
        ASSERT_TRUE(record.has_value()) << text;
        EXPECT_EQ(foundation::encode(*record).dump(), R"({"enabled":true})") << text;
    }
}

TEST(Decoding, InvalidJsonTextGivesNothing) {
    ui::testing::TestEnvironment env;
    for (const char* text : {"", "{", R"({"text": })", "\xff"}) {
        EXPECT_FALSE(foundation::decodeJSON<Record>(text).has_value()) << text;
    }
}

TEST(Decoding, AStrictRecordFailsOnAValueThatIsNotAnObject) {
    ui::testing::TestEnvironment env;
    EXPECT_FALSE(foundation::decode<sample::Entry>(Json("x")).has_value());
    EXPECT_FALSE(foundation::decode<sample::Entry>(Json::parse(R"({"key": ["k"]})")).has_value());
    const auto entry = foundation::decode<sample::Entry>(Json::parse(R"({"value": "v", "other": 1})"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->value, "v");
    EXPECT_FALSE(entry->key.has_value());
}

TEST(Decoding, EncodingThenDecodingKeepsTheRecord) {
    ui::testing::TestEnvironment env;
    const char* text =
        R"({"leaf":{"name":"n"},"text":"t","flag":true,"count":-4,"shade":"Light",)"
        R"("leaves":[{"name":"a"}],"texts":["x"],"entries":[{"key":"k","value":"v"}],"enabled":false})";
    const auto record = foundation::decodeJSON<Record>(text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(foundation::encode(*record).dump(), text);
}

} // namespace
