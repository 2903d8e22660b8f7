#include "TransactionLimitFixture.h"

#include "Quelvarin/entry/NuvCD.h"
#include "Quelvarin/environment/IssuerBundle.h"

#include <ostream>

// A save at the list's end shortens the saved row, and the list comes back to its new end: the
// section that then reaches the top of the list still shows its row below its header, "Edit
// Limit" within the cardholder's reach, in either direction of reading and in every issuer's
// country.

namespace limitsatlistend {

struct ListEndCase {
    const char* name;
    const char* language;
    /// The issuer's country and currency; the shipped configuration's when empty.
    const char* country;
    const char* currency;
    /// Point of Sale's limit as its row shows it.
    const char* posLimit;
};

void PrintTo(const ListEndCase& listEndCase, std::ostream* out) {
    *out << listEndCase.name;
}

class ListEndTest : public limitstest::TransactionLimitFlowTest,
                    public ::testing::WithParamInterface<ListEndCase> {
protected:
    /// Where the header and the row of `section` lie, for a failure's message.
    std::string placeOf(int section) const {
        const auto span = [](const std::shared_ptr<ui::View>& view) {
            return view ? std::to_string(view->frame().minY()) + " to " + std::to_string(view->frame().maxY())
                        : std::string("not shown");
        };
        return "header " + span(table()->headerView(section)) + ", row " +
               span(table()->cellForRow({section, 0})) + ", offset " +
               std::to_string(table()->contentOffset().y) + " of " +
               std::to_string(table()->maximumContentOffset().y);
    }
};

TEST_P(ListEndTest, TheSectionReachingTheTopAfterASaveShowsItsRowBelowItsHeader) {
    const auto& listEnd = GetParam();
    if (*listEnd.country != '\0') {
        ASSERT_NO_FATAL_FAILURE(issuerbundle::installIssuerBundle(env.dataFolder() / "issuer",
                                                                  listEnd.country, listEnd.currency));
    }
    quelvarin::NuvCD::shared()->language() = listEnd.language;
    ASSERT_TRUE(openLimits());
    const int pos = sectionOf("POS");
    const int ecom = sectionOf("ECOM");
    for (const char* channel : {"ATM", "POS", "ECOM", "INTERNATIONAL"}) {
        ASSERT_TRUE(tapHeader(sectionOf(channel))) << channel;
    }
    revealRow(ecom);
    ASSERT_TRUE(tapEdit(ecom));
    env.layout();
    // A finger takes the list to its end.
    ASSERT_TRUE(events.drag(table(), {0, -3000}));
    env.advance(2);
    env.layout();
    ASSERT_EQ(table()->contentOffset().y, table()->maximumContentOffset().y) << "at the list's end";
    ASSERT_TRUE(tapSave(ecom));
    settle();
    ASSERT_TRUE(tapContinue()) << "no success alert";
    env.layout();

    const auto header = table()->headerView(pos);
    const auto shown = row(pos);
    ASSERT_TRUE(header && shown) << "Point of Sale in view: " << placeOf(pos);
    EXPECT_LE(header->frame().maxY(), shown->frame().minY())
        << "Point of Sale's row lies under its header: " << placeOf(pos);
    EXPECT_EQ(shownLimit(pos), listEnd.posLimit);
    // The row's "Edit Limit" takes the cardholder's tap and opens the form.
    ASSERT_TRUE(tapEdit(pos)) << placeOf(pos);
    env.layout();
    revealRow(pos);
    ASSERT_TRUE(row(pos));
    EXPECT_FALSE(row(pos)->saveView.lock()->isHidden()) << "the form";
}

INSTANTIATE_TEST_SUITE_P(DefaultLimits, ListEndTest,
                         ::testing::Values(ListEndCase{"EnglishIndia", "en", "", "", "₹ 50,000"},
                                           ListEndCase{"ArabicIndia", "ar", "", "", "₹ 50,000"},
                                           ListEndCase{"EnglishGermany", "en", "DE", "EUR", "EUR 50.000"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace limitsatlistend
