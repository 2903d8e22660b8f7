#include "testing/TestEnvironment.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"
#include "ui/view/SecretMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace secret_mask_tests {

ui::Font secretMaskFont() {
    return ui::Font::systemFont(17);
}

/// A one-line label placed by its leading and top edges only, as a card face places its expiry:
/// its width is its own.
struct HuggingLabel {
    std::shared_ptr<ui::View> screen = ui::make<ui::View>(ui::Rect{0, 0, 320, 480});
    std::shared_ptr<ui::Label> label = ui::make<ui::Label>();

    explicit HuggingLabel(const std::string& text, bool secret) {
        label->setFont(secretMaskFont());
        label->setText(text);
        label->setContainsSecret(secret);
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        screen->addSubview(label);
        ui::LayoutConstraint::activate({label->leadingAnchor().equalTo(screen->leadingAnchor(), 20),
                                        label->topAnchor().equalTo(screen->topAnchor(), 20)});
        screen->layoutIfNeeded();
    }

    ui::Rect frame() const { return label->frame(); }
};

double maskWidth() {
    return std::ceil(ui::TextMeasurer::width(ui::secretMask, secretMaskFont()));
}

// Laid out as the mask, a secret takes the mask's frame whatever it says: a security code of three
// digits or four, a short answer or a long one.
TEST(SecretMask, ASecretLaidOutAsTheMaskTakesTheMasksFrameWhateverItSays) {
    ui::testing::TestEnvironment env;
    ui::setSecretsLaidOutAsMask(true);

    const HuggingLabel threeDigits("318", true);
    const HuggingLabel fourDigits("9817", true);
    EXPECT_EQ(threeDigits.frame(), fourDigits.frame());
    EXPECT_EQ(threeDigits.frame().width(), maskWidth());

    auto shortAnswer = ui::make<ui::TextField>(ui::Rect{0, 0, 10, 10});
    auto longAnswer = ui::make<ui::TextField>(ui::Rect{0, 0, 10, 10});
    shortAnswer->setText("Oak");
    longAnswer->setText("Green Valley Public School");
    for (const auto& field : {shortAnswer, longAnswer}) {
        field->setFont(secretMaskFont());
        field->setContainsSecret(true);
    }
    EXPECT_EQ(shortAnswer->intrinsicContentSize(), longAnswer->intrinsicContentSize());
}

// What is no secret keeps its own size: the masked face's placeholder, and a secret on a phone,
// where the cardholder reads it (the default).
TEST(SecretMask, ATextThatIsNoSecretOrASecretOnAPhoneKeepsItsOwnFrame) {
    ui::testing::TestEnvironment env;
    EXPECT_FALSE(ui::secretsLaidOutAsMask());
    EXPECT_NE(HuggingLabel("318", true).frame(), HuggingLabel("9817", true).frame());

    ui::setSecretsLaidOutAsMask(true);
    EXPECT_NE(HuggingLabel("XXX", false).frame(), HuggingLabel("MM/YY", false).frame());
    EXPECT_EQ(HuggingLabel("XXX", false).frame().width(),
              std::ceil(ui::TextMeasurer::width("XXX", secretMaskFont())));
}

// Hidden again, the face shows its placeholder before it stops marking the label secret: the next
// pass measures the placeholder, not the mask that stood there.
TEST(SecretMask, ALabelThatStopsHoldingASecretTakesItsTextsFrameOnTheNextPass) {
    ui::testing::TestEnvironment env;
    ui::setSecretsLaidOutAsMask(true);
    const HuggingLabel code("318", true);

    code.label->setText("XXX");
    code.screen->layoutIfNeeded();
    EXPECT_EQ(code.frame().width(), maskWidth());
    code.label->setContainsSecret(false);
    code.screen->layoutIfNeeded();

    EXPECT_EQ(code.frame(), HuggingLabel("XXX", false).frame());
}

} // namespace secret_mask_tests
