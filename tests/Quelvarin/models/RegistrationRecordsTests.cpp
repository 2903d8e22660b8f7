/*
 * Checks how the registration form records decode from JSON and encode back to it, using the
 * foundation decodeJSON and encode helpers. A form holds sections. Each section holds fields, and
 * a field may hold a list of values, nested sub-lists and the terms text with its links. The tests
 * show that a value of the wrong JSON type empties only its own member, or its own list when one
 * list entry cannot be read, while the rest of the record still decodes. Run-time members are
 * neither read nor written, and encoding writes only members that hold a value.
 */
#include "Quelvarin/models/RegistrationConfigModelResponse.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quelvarin;

// Any decode failure is reported as a test failure that names the text. A default record is then
// returned, so the caller's checks still run against empty members instead of stopping.
RegistrationConfigModelResponse decodeRegistration(const char* text) {
    const auto config = foundation::decodeJSON<RegistrationConfigModelResponse>(text);
    EXPECT_TRUE(config.has_value()) << text;
    return config.value_or(RegistrationConfigModelResponse{});
}

// Unlike the form helper, a failed decode does not fail the test here. Callers can then check
// which members stayed empty, and a failure gives a default field.
ItemListModelResponse decodeField(const char* text) {
    return foundation::decodeJSON<ItemListModelResponse>(text).value_or(ItemListModelResponse{});
}

TEST(RegistrationRecords, DecodesAFormWithSectionsFieldsAndTerms) {
    ui::testing::TestEnvironment env;
    const auto form = decodeRegistration(R"({"title": "Register", "items": [
        {"seq_no": 1, "header": "Personal details", "isHeaderVisible": true, "param_type": "group",
         "api_parameter": "customer", "list": [
            {"seq_no": 1, "field_label": "Full name", "field_type": "text", "design_type": "bottomline",
             "required_item": "Y", "reg_ex": "^[A-Za-z ]+$", "max_length": 40, "min_length": 2,
             "keyboard_type": "none", "isEnabled": true, "api_parameter": "name", "field_error": "Enter your name",
             "description": "As printed on the card"},
            {"seq_no": 2, "field_label": "Document", "field_type": "list", "lov": [
                {"key": "PAN", "value": "PAN card", "code": "01", "name": "pan"}, {"key": "PASS", "value": "Passport"}]},
            {"seq_no": 3, "field_label": "Date of birth", "field_type": "date_picker", "date_format": "dd/MM/yyyy"},
            {"seq_no": 4, "field_label": "Same address", "field_type": "toggle", "toggle_state": true}]}],
        "terms": {"text": "I accept the Terms", "hyperText": [{"text": "Terms", "url": "https://example.com/t"}]}})");
    EXPECT_EQ(form.title, "Register");
    ASSERT_TRUE(form.items && form.items->size() == 1);
    const auto& section = (*form.items)[0];
    EXPECT_EQ(section.seq_no, 1);
    EXPECT_EQ(section.header, "Personal details");
    EXPECT_EQ(section.isHeaderVisible, true);
    // The JSON text "group" maps to the ParameterType enumerator of the same spelling.
    EXPECT_EQ(section.paramType, ParameterType::group);
    EXPECT_EQ(section.api_parameter, "customer");
    ASSERT_EQ(section.list->size(), 4u);
    const auto& name = (*section.list)[0];
    EXPECT_EQ(name.field_label, "Full name");
    EXPECT_EQ(name.field_type, FieldType::text);
    // The wire value "bottomline" maps to the enumerator inputBottomline, so enumerator names are
    // not always the JSON spellings.
    EXPECT_EQ(name.design_type, DesignType::inputBottomline);
    EXPECT_EQ(name.required_item, RequiredType::Y);
    EXPECT_EQ(name.reg_ex, "^[A-Za-z ]+$");
    EXPECT_EQ(name.max_length, 40);
    EXPECT_EQ(name.min_length, 2);
    EXPECT_EQ(name.keyboard_type, KeyBoardType::none);
    EXPECT_EQ(name.isEnabled, true);
    EXPECT_EQ(name.api_parameter, "name");
    // The JSON key field_error lands in the member fieldError, so member names do not always match
    // their keys.
    EXPECT_EQ(name.fieldError, "Enter your name");
    EXPECT_EQ(name.description, "As printed on the card");
    const auto& document = (*section.list)[1];
    ASSERT_EQ(document.lov->size(), 2u);
    EXPECT_EQ((*document.lov)[0].code, "01");
    EXPECT_EQ((*document.lov)[1].value, "Passport");
    // The second entry sends no code or name, and both stay empty rather than taking a default.
    EXPECT_FALSE((*document.lov)[1].code || (*document.lov)[1].name);
    EXPECT_EQ((*section.list)[2].date_format, "dd/MM/yyyy");
    EXPECT_EQ((*section.list)[3].toggle_state, true);
    ASSERT_TRUE(form.terms.has_value());
    // The JSON keys text and hyperText are held in normalText and hyperTextDic.
    EXPECT_EQ(form.terms->normalText, "I accept the Terms");
    EXPECT_EQ((*form.terms->hyperTextDic)[0].url, "https://example.com/t");
}

TEST(RegistrationRecords, AValueThatIsNotAnObjectGivesAnEmptyRecord) {
    ui::testing::TestEnvironment env;
    // A JSON string and a JSON number both count as a successful decode, because the helper's
    // expectation passes, yet every member of the form stays empty.
    for (const char* text : {R"("form")", "3"}) {
        const auto form = decodeRegistration(text);
        EXPECT_FALSE(form.title || form.items || form.terms) << text;
    }
}

TEST(RegistrationRecords, ItemsAsAnObjectLeaveTitleAndTermsRead) {
    ui::testing::TestEnvironment env;
    const auto form =
        decodeRegistration(R"({"title": "T", "items": {"header": "x"}, "terms": {"text": "I agree"}})");
    // Sending items as an object rather than an array empties only items, and the sibling keys
    // title and terms still decode.
    EXPECT_FALSE(form.items.has_value());
    EXPECT_EQ(form.title, "T");
    EXPECT_EQ(form.terms->normalText, "I agree");
}

TEST(RegistrationRecords, MistypedValuesEmptyOnlyTheirField) {
    ui::testing::TestEnvironment env;
    const auto form = decodeRegistration(R"({"items": [
        {"param_type": "Group", "seq_no": "1", "header": "H"},
        {"param_type": "single", "seq_no": 1.5, "list": ["x", null, {"field_type": "lov", "field_label": "L",
                                                                     "required_item": true, "max_length": 6}]}]})");
    const auto& first = (*form.items)[0];
    // Matching is case sensitive, so "Group" fits no enumerator. seq_no given as the text "1"
    // here, or as the fraction 1.5 below, is not an integer and stays empty.
    EXPECT_FALSE(first.paramType || first.seq_no);
    EXPECT_EQ(first.header, "H");
    const auto& second = (*form.items)[1];
    EXPECT_EQ(second.paramType, ParameterType::single);
    EXPECT_FALSE(second.seq_no.has_value());
    ASSERT_EQ(second.list->size(), 3u);
    // A string entry and a null entry each still take a place in the list, as an empty field, so
    // the list keeps all three entries.
    EXPECT_FALSE((*second.list)[0].field_label || (*second.list)[1].field_label);
    const auto& field = (*second.list)[2];
    // The lov enumerator is written "list" in JSON, so the text "lov" matches nothing.
    // required_item is not read from a Boolean.
    EXPECT_FALSE(field.field_type || field.required_item);
    EXPECT_EQ(field.field_label, "L");
    EXPECT_EQ(field.max_length, 6);
}

TEST(RegistrationRecords, OneBadListEntryEmptiesOnlyThatList) {
    ui::testing::TestEnvironment env;
    const auto field = decodeField(
        R"({"field_label": "Document", "field_type": "list", "lov": [{"key": "A", "value": "a"}, {"key": 1}]})");
    // The second entry's key is a number. That one bad entry empties the whole lov list, while the
    // field's other members still decode.
    EXPECT_FALSE(field.lov.has_value());
    EXPECT_EQ(field.field_label, "Document");
    EXPECT_EQ(field.field_type, FieldType::lov);
    // An entry that is not an object also empties the list, but a null value inside an object
    // entry empties only that value.
    EXPECT_FALSE(decodeField(R"({"lov": ["A"]})").lov.has_value());
    EXPECT_EQ(decodeField(R"({"lov": [{"key": "A", "value": null}]})").lov->size(), 1u);
}

TEST(RegistrationRecords, SubListsNestToAnyDepth) {
    ui::testing::TestEnvironment env;
    const auto field =
        decodeField(R"({"field_label": "Has GST", "field_type": "toggle", "subList": {"isTrue": [
        {"field_label": "GST number", "subList": {"isTrue": [{"field_label": "State"}], "isFalse": "x"}}]}})");
    ASSERT_TRUE(field.subList && field.subList->isTrue);
    // isFalse sent as text empties only isFalse at its own level, while isTrue keeps nesting field
    // records that each carry their own subList.
    EXPECT_FALSE(field.subList->isFalse.has_value());
    const auto& gst = (*field.subList->isTrue)[0];
    EXPECT_EQ(gst.field_label, "GST number");
    ASSERT_TRUE(gst.subList && gst.subList->isTrue);
    EXPECT_EQ((*gst.subList->isTrue)[0].field_label, "State");
    EXPECT_FALSE(gst.subList->isFalse.has_value());
}

TEST(RegistrationRecords, RunTimeFieldsAreNeverReadNorWritten) {
    ui::testing::TestEnvironment env;
    auto field = decodeField(R"({"field_label": "PIN", "enteredValue": "1234", "isShowError": true})");
    // The two run-time members are skipped when decoding, so they keep their defaults even though
    // the text names them.
    EXPECT_FALSE(field.enteredValue.has_value());
    EXPECT_FALSE(field.isShowError);
    field.enteredValue = "1234";
    field.isShowError = true;
    // After both members are set, encoding still leaves them out and writes only the decoded
    // label.
    EXPECT_EQ(foundation::encode(field).dump(), R"({"field_label":"PIN"})");
}

TEST(RegistrationRecords, EncodingUsesTheJsonKeysInKeyOrder) {
    ui::testing::TestEnvironment env;
    const auto form = decodeRegistration(R"({"title": "T", "terms": {"text": "x"}, "items": [
        {"param_type": "single", "api_parameter": "p", "header": "H", "seq_no": 1}]})");
    // The output order ignores the input order. The outer keys come out as items, terms, title,
    // and a section's keys come out as seq_no, header, api_parameter, param_type.
    EXPECT_EQ(foundation::encode(form).dump(),
              R"({"items":[{"seq_no":1,"header":"H","api_parameter":"p","param_type":"single"}],)"
              R"("terms":{"text":"x"},"title":"T"})");
}

} // namespace
