/*
 * Tests nib loading against a registry entry that NibTest installs for each test and removes in
 * its destructor. The entry's factory builds a CardView holding a Label, connects the owner's card
 * outlet only when the owner is a CardOwner, wakes the card and returns it as the only top-level
 * object. The tests check that each instantiate builds new objects, that outlets do not keep the
 * view alive, and that unknown, unbundled or hidden nibs give null or an empty result.
 */
#include "platform/ui/resources/ResourceTestSupport.h"
#include "testing/TestEnvironment.h"
#include "ui/resources/Nib.h"
#include "ui/resources/NibRegistry.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace ui::inline quelvarin_platform::test {
namespace {

constexpr const char* bundle = "com.example.nibs";

class CardView : public View {
    FOUNDATION_OBJECT(CardView)
public:
    // Weak; the label stays alive through the card's subviews.
    std::weak_ptr<Label> nameLabel;
    int awakeCount = 0;
    void awakeFromNib() override {
        View::awakeFromNib();
        ++awakeCount;
    }

protected:
    // Protected, so instances come from make.
    CardView() = default;
};

// The owner of the nib: its outlet is connected when it is of the expected type.
class CardOwner : public foundation::Object {
    FOUNDATION_OBJECT(CardOwner)
public:
    std::weak_ptr<CardView> card;

protected:
    CardOwner() = default;
};

class NibTest : public ::testing::Test {
protected:
    NibTest() {
        NibRegistry::add(bundle, "CardView", [](const std::shared_ptr<foundation::Object>& owner) {
            auto card = make<CardView>();
            auto label = make<Label>();
            card->addSubview(label);
            card->nameLabel = label;
            // A null owner or an owner of another type leaves its outlets unconnected.
            if (auto cardOwner = std::dynamic_pointer_cast<CardOwner>(owner)) {
                cardOwner->card = card;
            }
            card->awakeFromNib();
            return std::vector<std::shared_ptr<foundation::Object>>{card};
        });
    }
    ~NibTest() override { NibRegistry::remove(bundle, "CardView"); }

    ui::testing::TestEnvironment env;
    std::shared_ptr<foundation::Bundle> nibs = makeBundle(env.dataFolder(), bundle);
};

TEST_F(NibTest, InstantiateBuildsFreshObjectsAndConnectsTheOwner) {
    const auto nib = Nib::create("CardView", nibs);
    ASSERT_NE(nib, nullptr);
    const auto owner = make<CardOwner>();
    const auto objects = nib->instantiate(owner);
    ASSERT_EQ(objects.size(), 1U);
    const auto card = std::dynamic_pointer_cast<CardView>(objects.front());
    ASSERT_NE(card, nullptr) << "the first top-level object is the card view";
    EXPECT_EQ(owner->card.lock(), card);
    EXPECT_NE(card->nameLabel.lock(), nullptr);
    EXPECT_EQ(card->awakeCount, 1);
    // A second instantiate builds a new card instead of returning the first one.
    EXPECT_NE(nib->instantiate(nullptr).front(), card);
}

TEST_F(NibTest, OutletsAreWeak) {
    const auto owner = make<CardOwner>();
    { Nib::load("CardView", nibs, owner); }
    EXPECT_TRUE(owner->card.expired()) << "nothing holds the view once the caller drops it";
}

TEST_F(NibTest, MissingOrHiddenNibGivesNothing) {
    EXPECT_EQ(Nib::create("Unknown", nibs), nullptr);
    EXPECT_EQ(Nib::create("CardView", nullptr), nullptr) << "not in the main bundle";
    const auto nib = Nib::create("CardView", nibs);
    NibRegistry::hide(bundle, "CardView");
    EXPECT_EQ(Nib::create("CardView", nibs), nullptr);
    // A nib made before the hide also gives nothing afterwards.
    EXPECT_TRUE(nib->instantiate(nullptr).empty());
    EXPECT_TRUE(Nib::load("CardView", nibs, nullptr).empty());
}

} // namespace
} // namespace ui::inline quelvarin_platform::test
