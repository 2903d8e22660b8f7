#include "foundation/NotificationCenter.h"
#include "testing/EventGenerator.h"
#include "testing/Finders.h"
#include "testing/TestEnvironment.h"
#include "testing/TreeDump.h"
#include "ui/app/Window.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/text/TextField.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ui::ControlEvents;
using Log = std::vector<std::string>;

/// Records every delegate call, refusing those named in `refusals` (edits by their replacement).
struct RecordingDelegate : ui::TextFieldDelegate {
    Log& log;
    std::set<std::string> refusals;
    RecordingDelegate(Log& log, std::set<std::string> refusals)
        : log(log)
        , refusals(std::move(refusals)) {}

    bool answer(const std::string& call) {
        log.push_back(call);
        return refusals.count(call) == 0;
    }
    bool textFieldShouldBeginEditing(ui::TextField&) override { return answer("shouldBegin"); }
    void textFieldDidBeginEditing(ui::TextField&) override { log.push_back("didBegin"); }
    bool textFieldShouldEndEditing(ui::TextField&) override { return answer("shouldEnd"); }
    void textFieldDidEndEditing(ui::TextField&) override { log.push_back("didEnd"); }
    bool textFieldShouldChangeCharacters(ui::TextField&, foundation::TextRange range,
                                         const std::string& text) override {
        return answer("shouldChange " + std::to_string(range.location) + "+" + std::to_string(range.length) +
                      " '" + text + "'");
    }
    bool textFieldShouldReturn(ui::TextField&) override { return answer("shouldReturn"); }
    void textFieldDidChangeSelection(ui::TextField& field) override {
        log.push_back("selection " + std::to_string(field.selectedRange().location));
    }
};

struct FieldFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::TextField> field = ui::make<ui::TextField>(ui::Rect{20, 100, 200, 34});
    Log log;
    std::vector<foundation::ObservationToken> observations;

    FieldFixture() {
        window->addSubview(field);
        const std::pair<ControlEvents, const char*> events[] = {
            {ControlEvents::editingDidBegin, "editingDidBegin"},
            {ControlEvents::editingChanged, "editingChanged"},
            {ControlEvents::editingDidEnd, "editingDidEnd"},
            {ControlEvents::editingDidEndOnExit, "editingDidEndOnExit"},
        };
        for (const auto& [event, name] : events) {
            field->addTarget(
                [this, name = std::string(name)](ui::Control& sender) {
                    log.push_back(name + (name == "editingChanged"
                                              ? " '" + static_cast<ui::TextField&>(sender).text() + "'"
                                              : ""));
                },
                event);
        }
        for (const char* name :
             {ui::SoftwareKeyboard::willShowNotification, ui::SoftwareKeyboard::willHideNotification}) {
            observations.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
                name, [this](const foundation::Notification& n) { log.push_back(n.name); }));
        }
    }
};

struct OrderCase {
    const char* name;
    std::set<std::string> refusals;
    Log expected;
    std::string text;
    bool editingAtEnd;
};

TEST(TextField, EventsFollowThePlatformOrderWhateverTheDelegateRefuses) {
    const std::string show = ui::SoftwareKeyboard::willShowNotification;
    const std::string hide = ui::SoftwareKeyboard::willHideNotification;
    const Log begin = {"shouldBegin", "didBegin", "editingDidBegin", show};
    const auto join = [](std::initializer_list<Log> parts) {
        Log all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const Log typeAB = {"shouldChange 0+0 'a'", "editingChanged 'a'",  "selection 1",
                        "shouldChange 1+0 'b'", "editingChanged 'ab'", "selection 2"};
    const Log backspace = {"shouldChange 1+1 ''", "editingChanged 'a'", "selection 1"};
    const Log returned = {"shouldReturn", "editingDidEndOnExit", "shouldEnd",
                          "didEnd",       "editingDidEnd",       hide};
    const OrderCase cases[] = {
        {"nothing refused", {}, join({begin, typeAB, backspace, returned}), "a", false},
        {"begin refused", {"shouldBegin"}, {"shouldBegin"}, "", false},
        {"one character refused",
         {"shouldChange 1+0 'b'"},
         join({begin,
               {"shouldChange 0+0 'a'", "editingChanged 'a'", "selection 1", "shouldChange 1+0 'b'"},
               {"shouldChange 0+1 ''", "editingChanged ''", "selection 0"},
               returned}),
         "",
         false},
        {"return refused",
         {"shouldReturn"},
         join({begin, typeAB, backspace, {"shouldReturn", "shouldEnd", "didEnd", "editingDidEnd", hide}}),
         "a",
         false},
        {"end refused",
         {"shouldEnd"},
         join({begin, typeAB, backspace, {"shouldReturn", "editingDidEndOnExit", "shouldEnd", "shouldEnd"}}),
         "a",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldFixture f;
        auto delegate = std::make_shared<RecordingDelegate>(f.log, c.refusals);
        f.field->setDelegate(delegate);
        ui::testing::EventGenerator events;
        events.tap(f.field);
        if (f.field->isEditing()) {
            events.typeText(f.field, "ab");
            events.backspace(f.field);
            events.pressReturn(f.field);
        }
        events.endEditing(f.field);
        EXPECT_EQ(f.log, c.expected);
        EXPECT_EQ(f.field->text(), c.text);
        EXPECT_EQ(f.field->isFirstResponder(), c.editingAtEnd);
    }
}

TEST(TextField, TypingIntoAFieldThatRefusesToBeginFailsTheTest) {
    FieldFixture f;
    auto delegate = std::make_shared<RecordingDelegate>(f.log, std::set<std::string>{"shouldBegin"});
    f.field->setDelegate(delegate);
    ui::testing::EventGenerator events;
    EXPECT_NONFATAL_FAILURE(events.typeText(f.field, "x"), "did not begin editing");
    EXPECT_EQ(f.field->text(), "");
}

TEST(TextField, TextSetFromCodeSendsNothing) {
    FieldFixture f;
    auto delegate = std::make_shared<RecordingDelegate>(f.log, std::set<std::string>{});
    f.field->setDelegate(delegate);
    f.field->setText("from code");
    f.field->setAttributedText(foundation::AttributedString("styled"));
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.field->text(), "styled");
    EXPECT_EQ(f.field->selectedRange(), (foundation::TextRange{6, 0}));
}

TEST(TextField, TheDelegateIsHeldWeakly) {
    FieldFixture f;
    auto delegate = std::make_shared<RecordingDelegate>(f.log, std::set<std::string>{"shouldBegin"});
    f.field->setDelegate(delegate);
    delegate.reset();
    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.typeText(f.field, "ok"));
    EXPECT_EQ(f.field->text(), "ok");
}

TEST(TextField, OneFirstResponderPerWindow) {
    FieldFixture f;
    auto second = ui::make<ui::TextField>(ui::Rect{20, 200, 200, 34});
    f.window->addSubview(second);
    auto otherWindow = ui::make<ui::Window>();
    otherWindow->makeKeyAndVisible();
    auto elsewhere = ui::make<ui::TextField>(ui::Rect{20, 100, 200, 34});
    otherWindow->addSubview(elsewhere);

    ui::testing::EventGenerator events;
    events.tap(f.field);
    events.tap(second);
    EXPECT_FALSE(f.field->isFirstResponder());
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(f.window->firstResponder(), second);
    // Focus moved between inputs: the keyboard is shown again and never hidden in between.
    EXPECT_EQ(f.log, (Log{"editingDidBegin", ui::SoftwareKeyboard::willShowNotification, "editingDidEnd",
                          ui::SoftwareKeyboard::willShowNotification}));

    events.tap(elsewhere);
    EXPECT_TRUE(elsewhere->isFirstResponder());
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(otherWindow->firstResponder(), elsewhere);
}

TEST(TextField, ASecureFieldNeverShowsItsText) {
    FieldFixture f;
    f.field->setSecureTextEntry(true);
    f.field->setAccessibilityIdentifier("pin");
    ui::testing::EventGenerator events;
    events.typeText(f.field, "4821");
    EXPECT_EQ(f.field->text(), "4821");
    EXPECT_EQ(f.field->visibleText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    const std::string dump = ui::testing::dumpTree(f.window);
    EXPECT_EQ(dump.find("4821"), std::string::npos);
    EXPECT_NE(dump.find("TextField #pin"), std::string::npos);
    EXPECT_NE(dump.find("<secret>"), std::string::npos);
    EXPECT_FALSE(ui::testing::findByText("4821"));
}

/// A field that overrides Backspace, as code-entry boxes do.
class CountingField : public ui::TextField {
    FOUNDATION_OBJECT(CountingField)
public:
    int deletes = 0;
    void deleteBackward() override {
        ++deletes;
        TextField::deleteBackward();
    }

protected:
    explicit CountingField(const ui::Rect& frame)
        : TextField(frame) {}
};

TEST(TextField, BackspaceRemovesAWholeCharacterAndAnOverrideSeesIt) {
    FieldFixture f;
    auto field = ui::make<CountingField>(ui::Rect{20, 300, 200, 34});
    f.window->addSubview(field);
    foundation::TextRange asked;
    struct Spy : ui::TextFieldDelegate {
        foundation::TextRange* asked;
        bool textFieldShouldChangeCharacters(ui::TextField&, foundation::TextRange range,
                                             const std::string&) override {
            *asked = range;
            return true;
        }
    };
    auto spy = std::make_shared<Spy>();
    spy->asked = &asked;
    field->setDelegate(spy);
    ui::testing::EventGenerator events;
    events.typeText(field, "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // "a" and a thumbs-up with a skin tone
    events.backspace(field);
    EXPECT_EQ(field->deletes, 1);
    EXPECT_EQ(asked, (foundation::TextRange{1, 4}));
    EXPECT_EQ(field->text(), "a");
    events.backspace(field, 2);
    EXPECT_EQ(field->text(), "");
}

TEST(TextField, PasteIsOneEditThroughTheDelegate) {
    FieldFixture f;
    auto delegate = std::make_shared<RecordingDelegate>(f.log, std::set<std::string>{});
    f.field->setDelegate(delegate);
    f.field->setText("12");
    ui::testing::EventGenerator events;
    events.paste(f.field, "345");
    EXPECT_EQ(f.field->text(), "12345");
    EXPECT_NE(std::find(f.log.begin(), f.log.end(), "shouldChange 2+0 '345'"), f.log.end());
    EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(),
                            [](const std::string& s) { return s.rfind("editingChanged", 0) == 0; }),
              1);
}

TEST(TextField, KeyboardNotificationsCarryTheEndFrame) {
    FieldFixture f;
    auto accessory = ui::make<ui::View>(ui::Rect{0, 0, 375, 44});
    f.field->setInputAccessoryView(accessory);
    std::vector<std::optional<ui::Rect>> frames;
    auto showing = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::SoftwareKeyboard::willShowNotification, [&](const foundation::Notification& n) {
            frames.push_back(ui::SoftwareKeyboard::frameFromUserInfo(n.userInfo));
        });
    auto hiding = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::SoftwareKeyboard::willHideNotification, [&](const foundation::Notification& n) {
            frames.push_back(ui::SoftwareKeyboard::frameFromUserInfo(n.userInfo));
        });

    ui::testing::EventGenerator events;
    events.tap(f.field);
    EXPECT_TRUE(ui::SoftwareKeyboard::shared().isVisible());
    events.endEditing(f.field);
    EXPECT_FALSE(ui::SoftwareKeyboard::shared().isVisible());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (ui::Rect{0, 667 - 260, 375, 260}));
    EXPECT_EQ(frames[1], (ui::Rect{0, 667, 375, 260}));
    EXPECT_FALSE(ui::SoftwareKeyboard::frameFromUserInfo(foundation::Json::object()));
}

TEST(TextField, AFieldLeavingItsWindowEndsEditing) {
    FieldFixture f;
    ui::testing::EventGenerator events;
    events.tap(f.field);
    f.log.clear();
    f.field->removeFromSuperview();
    EXPECT_FALSE(f.field->isFirstResponder());
    EXPECT_EQ(f.window->firstResponder(), nullptr);
    EXPECT_EQ(f.log, (Log{"editingDidEnd", ui::SoftwareKeyboard::willHideNotification}));
}

TEST(TextField, AForcedEndOfEditingStillEndsAsUsual) {
    FieldFixture f;
    auto delegate = std::make_shared<RecordingDelegate>(f.log, std::set<std::string>{"shouldEnd"});
    f.field->setDelegate(delegate);
    ui::testing::EventGenerator events;
    events.tap(f.field);
    f.log.clear();
    EXPECT_FALSE(f.window->endEditing(false));
    EXPECT_TRUE(f.field->isFirstResponder());
    EXPECT_TRUE(f.window->endEditing(true));
    EXPECT_FALSE(f.field->isFirstResponder());
    EXPECT_EQ(f.log, (Log{"shouldEnd", "shouldEnd", "didEnd", "editingDidEnd",
                          ui::SoftwareKeyboard::willHideNotification}));
    EXPECT_FALSE(ui::SoftwareKeyboard::shared().isVisible());
}

TEST(TextField, TheClearButtonAsksTheDelegateAndEmptiesTheText) {
    FieldFixture f;
    struct Refuser : ui::TextFieldDelegate {
        bool allow = false;
        bool textFieldShouldClear(ui::TextField&) override { return allow; }
    };
    auto delegate = std::make_shared<Refuser>();
    f.field->setDelegate(delegate);
    f.field->setClearButtonMode(ui::TextField::ViewMode::whileEditing);
    f.field->setText("abc");
    EXPECT_EQ(f.field->clearButton()->superview(), nullptr);

    ui::testing::EventGenerator events;
    events.tap(f.field);
    ASSERT_EQ(f.field->clearButton()->superview(), f.field);
    events.tap(f.field->clearButton());
    EXPECT_EQ(f.field->text(), "abc");
    delegate->allow = true;
    f.log.clear();
    events.tap(f.field->clearButton());
    EXPECT_EQ(f.field->text(), "");
    EXPECT_EQ(f.log, (Log{"editingChanged ''"}));
    EXPECT_EQ(f.field->clearButton()->superview(), nullptr);
}

TEST(TextField, ADisabledOrHiddenFieldCannotBeTyped) {
    FieldFixture f;
    ui::testing::EventGenerator events;
    f.field->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(events.typeText(f.field, "x"), "is disabled");
    f.field->setEnabled(true);
    f.field->setHidden(true);
    EXPECT_NONFATAL_FAILURE(events.typeText(f.field, "x"), "is hidden");
    EXPECT_EQ(f.field->text(), "");
    f.field->setHidden(false);
    f.field->setEnabled(false);
    EXPECT_FALSE(f.field->becomeFirstResponder());
}

TEST(TextField, VisibleTextIsThePlaceholderWhileEmpty) {
    FieldFixture f;
    f.field->setPlaceholder("Amount");
    EXPECT_EQ(f.field->visibleText(), "Amount");
    EXPECT_NE(ui::testing::dumpTree(f.field).find("text=\"Amount\""), std::string::npos);
    f.field->setText("12");
    EXPECT_EQ(f.field->visibleText(), "12");
}

} // namespace
