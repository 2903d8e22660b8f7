/*
 * Tests a collapsible section header shown in a real table. Each header is dequeued from its
 * registered nib, configured from the fixture's `sections` list, and reports its expand button's
 * taps into `taps` by the button's tag. The tests check the arrow turn and card shadow for each
 * collapsed state, the index a tap reports after reload reuses headers, a missing icon, and the
 * same shadow colour from nib, code and identifier construction. Fill `sections` before calling
 * showHeaders.
 */
#include "CardCellsFixture.h"
#include "Quelvarin/controls/CustomHeaderView.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Layer.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <cmath>
#include <numbers>

namespace {

using cardcellstest::CardCellsTest;
using quelvarin::CustomHeaderView;

// One header's data: `name` is the title and, with " description" appended, the description;
// `icon` names a framework image; `collapsed` chooses the arrow's turn and the card's shadow.
struct CustomHeaderViewSection {
    std::string name;
    std::string icon;
    bool collapsed;
};

class CustomHeaderViewTest : public CardCellsTest {
protected:
    // Each header is configured from `sections` and reports its taps into `taps`, as the forms do.
    void showHeaders() {
        // Both closures capture `this` and read `sections` each time the table asks, so editing
        // `sections` and calling reloadData shows the new list without calling showHeaders again.
        script->sections = [this] { return static_cast<int>(sections.size()); };
        script->header = [this](ui::TableView& tableView, int section) -> std::shared_ptr<ui::View> {
            auto header = std::dynamic_pointer_cast<CustomHeaderView>(
                tableView.dequeueReusableHeaderFooterView(CustomHeaderView::identifier));
            const auto& shown = sections.at(static_cast<std::size_t>(section));
            header->configure(section, shown.name, shown.name + " description", shown.icon, shown.collapsed);
            // The closure reads the button's tag when tapped, so it reports the section of the
            // header's latest configure call, not the section it was dequeued for.
            header->expandBtn->addTarget([this](ui::Control& sender) { taps.push_back(sender.tag()); },
                                         ui::ControlEvents::touchUpInside);
            return header;
        };
        // Only the header nib is registered, and `rows` keeps its default of 0, so the table holds
        // headers alone.
        showTable({}, {CustomHeaderView::nibName});
    }

    // Null when the section's header is out of view or is not a CustomHeaderView.
    std::shared_ptr<CustomHeaderView> header(int section) const {
        return std::dynamic_pointer_cast<CustomHeaderView>(table->headerView(section));
    }

    std::vector<CustomHeaderViewSection> sections;
    std::vector<int> taps;
};

// The colour expected both on the outer view's layer and in the header's `shadowColor` field.
ui::Color customHeaderViewShadow() {
    return quelvarin::colorFromHex("#422A78")->withAlphaComponent(0.04);
}

TEST_F(CustomHeaderViewTest, TheArrowShowsWhetherTheSectionIsOpenAndTheCardKeepsItsShadow) {
    sections = {{"Set Pin", "pin", true}, {"Block Card", "block", false}};
    showHeaders();
    const auto collapsed = header(0);
    const auto expanded = header(1);
    ASSERT_TRUE(collapsed && expanded);

    // A collapsed header's arrow is at angle 0; an expanded one is at a half turn, compared by
    // absolute value since either sign is a half turn.
    EXPECT_NEAR(collapsed->arrowImageView.lock()->transform().angle(), 0, 1e-9) << "a full turn: as drawn";
    EXPECT_NEAR(std::abs(expanded->arrowImageView.lock()->transform().angle()), std::numbers::pi, 1e-9);
    EXPECT_EQ(collapsed->titleLabel.lock()->text(), "Set Pin");
    EXPECT_EQ(collapsed->descLabel.lock()->text(), "Set Pin description");
    EXPECT_EQ(collapsed->iconImageView.lock()->image(), quelvarin::frameworkImage("pin"));
    EXPECT_EQ(expanded->iconImageView.lock()->image(), quelvarin::frameworkImage("block"));
    for (const auto& shown : {collapsed, expanded}) {
        const auto layer = shown->outerView.lock()->layer();
        EXPECT_EQ(layer->cornerRadius(), 12) << "every layout pass rounds the card";
        EXPECT_EQ(layer->shadowOpacity(), 1);
        EXPECT_EQ(layer->shadowColor(), customHeaderViewShadow());
        EXPECT_EQ(layer->shadowOffset(), (ui::Size{4, 8}));
        EXPECT_EQ(layer->shadowRadius(), 16);
        EXPECT_GT(shown->frame().height(), 60) << "the header sizes itself to its title and description";
    }

    // Opening a section takes the card's corners and shadow away until the next layout pass.
    collapsed->configure(0, "Set Pin", "", "pin", false);
    // No layout pass runs after this configure call, so the radius of 12 and opacity of 1 seen
    // earlier are now 0.
    EXPECT_EQ(collapsed->outerView.lock()->layer()->cornerRadius(), 0);
    EXPECT_EQ(collapsed->outerView.lock()->layer()->shadowOpacity(), 0);
    EXPECT_NEAR(std::abs(collapsed->arrowImageView.lock()->transform().angle()), std::numbers::pi, 1e-9);
}

TEST_F(CustomHeaderViewTest, ATapReportsTheSectionOfTheLastConfigurationAlsoAfterReuse) {
    sections = {{"Set Pin", "pin", true}, {"Block Card", "block", true}, {"Card Settings", "settings", true}};
    showHeaders();
    ASSERT_TRUE(events.tap(header(1)->expandBtn));
    EXPECT_EQ(taps, std::vector<int>{1});

    // The first section goes: the headers are reused for other sections.
    sections.erase(sections.begin());
    // Three sections become two, so the header showing "Card Settings" now sits at index 1; its
    // tap and header 0's tap give the trace {1, 1, 0}.
    table->reloadData();
    env.layout();
    ASSERT_EQ(header(1)->titleLabel.lock()->text(), "Card Settings");
    ASSERT_TRUE(events.tap(header(1)->expandBtn));
    ASSERT_TRUE(events.tap(header(0)->expandBtn));
    EXPECT_EQ(taps, (std::vector<int>{1, 1, 0})) << "one report per tap, with the current index";
}

TEST_F(CustomHeaderViewTest, AnIconTheBundleDoesNotHoldShowsNoIconAndChangesNothingElse) {
    sections = {{"ATM", "no_such_icon", true}};
    showHeaders();
    const auto shown = header(0);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->iconImageView.lock()->image());
    EXPECT_EQ(shown->titleLabel.lock()->text(), "ATM");
    // The tag still equals the section index when the icon is missing.
    EXPECT_EQ(shown->expandBtn->tag(), 0);
    ASSERT_TRUE(events.tap(shown->expandBtn));
    EXPECT_EQ(taps, std::vector<int>{0});
}

TEST_F(CustomHeaderViewTest, EveryWayOfMakingTheHeaderGivesTheSameShadowColour) {
    const auto fromNib = quelvarin::firstFrameworkNibObject<CustomHeaderView>(CustomHeaderView::nibName);
    const auto inCode = foundation::make<CustomHeaderView>();
    const auto byIdentifier = foundation::make<CustomHeaderView>(std::string(CustomHeaderView::identifier));
    ASSERT_TRUE(fromNib);
    for (const auto& made : {fromNib, inCode, byIdentifier}) {
        EXPECT_EQ(made->shadowColor, customHeaderViewShadow());
    }
    EXPECT_FALSE(fromNib->outerView.lock()->translatesAutoresizingMaskIntoConstraints());

    // Made without the nib there are no outlets: configuring changes nothing and does not fail.
    inCode->configure(2, "Set Pin", "", "pin", true);
    // Without the nib the outlets are never set: the button pointer is null and the weak label
    // reference has expired.
    EXPECT_FALSE(inCode->expandBtn);
    EXPECT_TRUE(inCode->titleLabel.expired());
}

} // namespace
