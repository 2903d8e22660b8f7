/*
 * Checks the terms record, which holds the sentence a user agrees to in normalText and its linked
 * phrases in hyperTextDic, each with text, a URL and optional content. Each member decodes on its
 * own and prints nothing when it fails. A terms value that is not an object still gives a present
 * but empty terms inside a registration form. Encoding writes only the members that hold a value.
 */
#include "Quelvarin/models/RegistrationConfigModelResponse.h"
#include "Quelvarin/models/TermsConditionModel.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quelvarin;

// Fails the test when decoding fails, then returns a default record so the caller's checks still
// run.
TermsConditionModel decodeTerms(const char* text) {
    const auto terms = foundation::decodeJSON<TermsConditionModel>(text);
    EXPECT_TRUE(terms.has_value()) << text;
    return terms.value_or(TermsConditionModel{});
}

TEST(TermsRecords, DecodesTheSentenceAndItsLinkedPhrases) {
    ui::testing::TestEnvironment env;
    const auto terms = decodeTerms(R"({"text": "I accept the Terms and the Privacy Policy", "hyperText": [
        {"text": "Terms", "url": "https://example.com/terms", "content": "<p>Terms</p>"},
        {"text": "Privacy Policy", "url": "https://example.com/privacy"}]})");
    EXPECT_EQ(terms.normalText, "I accept the Terms and the Privacy Policy");
    ASSERT_EQ(terms.hyperTextDic->size(), 2u);
    const auto& first = (*terms.hyperTextDic)[0];
    EXPECT_EQ(first.text, "Terms");
    EXPECT_EQ(first.url, "https://example.com/terms");
    EXPECT_EQ(first.content, "<p>Terms</p>");
    // A link without content leaves content empty, while its text and URL read as usual.
    EXPECT_FALSE((*terms.hyperTextDic)[1].content.has_value());
}

TEST(TermsRecords, EachFieldDecodesOnItsOwn) {
    ui::testing::TestEnvironment env;
    const auto asString = decodeTerms(R"({"text": "I agree", "hyperText": "Terms"})");
    EXPECT_EQ(asString.normalText, "I agree");
    // hyperText sent as a string empties only the link list, and the sentence is kept.
    EXPECT_FALSE(asString.hyperTextDic.has_value());

    // Numbers stand in every slot. The top-level text empties, the number entry becomes an empty
    // link that keeps its place, and the second link keeps its text while its url empties.
    const auto withNumber = decodeTerms(R"({"text": 1, "hyperText": [2, {"text": "Terms", "url": 3}]})");
    EXPECT_FALSE(withNumber.normalText.has_value());
    ASSERT_EQ(withNumber.hyperTextDic->size(), 2u);
    const auto& empty = (*withNumber.hyperTextDic)[0];
    EXPECT_FALSE(empty.text || empty.url || empty.content);
    EXPECT_EQ((*withNumber.hyperTextDic)[1].text, "Terms");
    EXPECT_FALSE((*withNumber.hyperTextDic)[1].url.has_value());
    // Wrong types empty their members silently: nothing is written to the console.
    EXPECT_EQ(env.consoleText(), "");
}

TEST(TermsRecords, TermsThatAreNotAnObjectLeaveTheRegistrationDecoded) {
    ui::testing::TestEnvironment env;
    const auto form =
        foundation::decodeJSON<RegistrationConfigModelResponse>(R"({"title": "T", "terms": ["x"]})");
    // terms sent as an array still gives a present terms with both members empty, and title beside
    // it decodes.
    ASSERT_TRUE(form && form->terms);
    EXPECT_FALSE(form->terms->normalText || form->terms->hyperTextDic);
    EXPECT_EQ(form->title, "T");
}

TEST(TermsRecords, EncodingWritesOnlyTheFieldsThatHoldAValue) {
    ui::testing::TestEnvironment env;
    HyperTextModel link;
    link.url = "https://example.com/terms";
    // A link with only url set encodes to a one-key object, with text and content left out.
    EXPECT_EQ(foundation::encode(link).dump(), R"({"url":"https://example.com/terms"})");
    TermsConditionModel terms;
    terms.normalText = "I agree";
    terms.hyperTextDic = std::vector<HyperTextModel>{link};
    EXPECT_EQ(foundation::encode(terms).dump(),
              R"({"text":"I agree","hyperText":[{"url":"https://example.com/terms"}]})");
}

} // namespace
