#include "TransactionLimitFixture.h"

#include "testing/Presentation.h"

// Every channel's row keeps its actions after the list reloads it, whatever the section: each path
// a cardholder takes through a row ends with "Edit Limit", Save and the header reached by a real
// tap and doing their work. Amounts are typed with the keyboard up, as a cardholder taps Save, so
// that the keyboard going away scrolls the list back while the row is reloaded.

namespace rowactions {

enum class Path {
    /// A limit set: "Edit Limit", an amount typed, saved.
    typedOverLimit,
    /// No limit set: the form opens with the section, an amount typed, saved.
    typedFirstLimit,
    /// "Edit Limit", a quick amount chosen, saved.
    quickAmount,
    /// Typed and saved twice in a row.
    twice,
    /// "Edit Limit", an amount typed and not saved, the section closed by its header, opened again.
    closedWithAmountTyped,
    /// A save that fails (500) twice: Retry, then Cancel; the section closed and opened again (the
    /// card service then answers again).
    failedThenRetryAndCancel,
    /// Another section opened first with its form, so this one lies below the fold.
    belowAnOpenSection,
};

const char* pathName(Path path) {
    switch (path) {
    case Path::typedOverLimit:
        return "TypedOverLimit";
    case Path::typedFirstLimit:
        return "TypedFirstLimit";
    case Path::quickAmount:
        return "QuickAmount";
    case Path::twice:
        return "Twice";
    case Path::closedWithAmountTyped:
        return "ClosedWithAmountTyped";
    case Path::failedThenRetryAndCancel:
        return "FailedThenRetryAndCancel";
    case Path::belowAnOpenSection:
        return "BelowAnOpenSection";
    }
    return "";
}

class RowActionsTest : public limitstest::TransactionLimitFlowTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, Path>> {
protected:
    const char* channel() const { return std::get<0>(GetParam()); }
    Path path() const { return std::get<1>(GetParam()); }

    /// Types `digits` over what the field holds and leaves the keyboard up.
    bool typeKeepingKeyboard(int section, std::string_view digits) {
        revealRow(section);
        return eraseAmount(section) && events.typeText(amountField(section), digits);
    }
    /// Saves with the keyboard up and accepts the success alert.
    void saveTyped(int section, std::string_view digits) {
        ASSERT_TRUE(typeKeepingKeyboard(section, digits));
        ASSERT_TRUE(tapSave(section));
        settle();
        ASSERT_TRUE(tapContinue()) << "no success alert";
        env.layout();
        EXPECT_EQ(serviceLimit(channel()), digits);
    }
    /// "Edit Limit" of the row, brought into view.
    void edit(int section) {
        revealRow(section);
        ASSERT_TRUE(tapEdit(section));
        revealRow(section);
        ASSERT_TRUE(row(section));
        EXPECT_FALSE(row(section)->saveView.lock()->isHidden()) << "the form";
    }
    bool sectionOpen(int section) { return table()->numberOfRowsInSection(section) == 1; }
};

TEST_P(RowActionsTest, TheRowKeepsEditSaveAndItsHeader) {
    const std::string scenario = path() == Path::typedFirstLimit            ? "no-limits"
                                 : path() == Path::failedThenRetryAndCancel ? "setPreferences=500"
                                                                            : "";
    ASSERT_TRUE(openLimits(scenario));
    const int section = sectionOf(channel());
    ASSERT_GE(section, 0);
    if (path() == Path::belowAnOpenSection) {
        const int other = sectionOf(std::string(channel()) == "ATM" ? "POS" : "ATM");
        ASSERT_TRUE(openForm(other));
    }
    ASSERT_TRUE(tapHeader(section));
    ASSERT_TRUE(sectionOpen(section));
    if (path() != Path::typedFirstLimit) {
        edit(section);
    }
    switch (path()) {
    case Path::typedOverLimit:
    case Path::typedFirstLimit:
    case Path::belowAnOpenSection:
        saveTyped(section, "2500");
        break;
    case Path::quickAmount: {
        ASSERT_TRUE(tapQuickAmount(section, 0));
        ASSERT_TRUE(tapSave(section));
        settle();
        ASSERT_TRUE(tapContinue());
        env.layout();
        EXPECT_EQ(screen->limitSections[section].items.front().amount, serviceLimit(channel()));
        break;
    }
    case Path::twice:
        saveTyped(section, "2500");
        edit(section);
        saveTyped(section, "4000");
        break;
    case Path::closedWithAmountTyped:
        ASSERT_TRUE(typeKeepingKeyboard(section, "2500"));
        ASSERT_TRUE(tapHeader(section));
        EXPECT_FALSE(sectionOpen(section));
        ASSERT_TRUE(tapHeader(section));
        break;
    case Path::failedThenRetryAndCancel:
        ASSERT_TRUE(typeKeepingKeyboard(section, "2500"));
        ASSERT_TRUE(tapSave(section));
        settle();
        ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
        settle();
        ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
        settle();
        EXPECT_EQ(service->requestLog().entries("setPreferences").size(), 2u);
        service->clearFault("setPreferences");
        ASSERT_TRUE(tapHeader(section));
        EXPECT_FALSE(sectionOpen(section));
        ASSERT_TRUE(tapHeader(section));
        break;
    }
    ASSERT_TRUE(sectionOpen(section));
    // The next actions: "Edit Limit", a save, and the header closing the section.
    edit(section);
    saveTyped(section, "1234");
    revealRow(section);
    EXPECT_EQ(shownLimit(section), "₹ 1,234");
    ASSERT_TRUE(tapHeader(section));
    EXPECT_FALSE(sectionOpen(section));
    // The top of the list stays within reach.
    const bool firstOpen = sectionOpen(0);
    ASSERT_TRUE(tapHeader(0));
    EXPECT_NE(sectionOpen(0), firstOpen);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChannel, RowActionsTest,
    ::testing::Combine(::testing::Values("ATM", "POS", "ECOM", "CONTACTLESS", "INTERNATIONAL"),
                       ::testing::Values(Path::typedOverLimit, Path::typedFirstLimit, Path::quickAmount,
                                         Path::twice, Path::closedWithAmountTyped,
                                         Path::failedThenRetryAndCancel, Path::belowAnOpenSection)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + pathName(std::get<1>(info.param));
    });

} // namespace rowactions
