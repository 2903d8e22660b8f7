#include "Ostrevalkine/controls/NuvControlTestFixture.h"

#include "Ostrevalkine/extras/NuvSearchBar.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "audio/RecordingSoundOutput.h"
#include "audio/ScriptedInput.h"
#include "audio/Session.h"
#include "foundation/Console.h"
#include "speech/ScriptedService.h"
#include "ui/graphics/Layer.h"
#include "ui/text/SoftwareKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace search_bar_test {

using namespace controls_test;
using ostrevalkine::NuvSearchBar;
using State = ui::GestureRecognizer::State;

class NuvSearchBarTest : public ControlTest {
protected:
    NuvSearchBarTest() {
        speech::Service::shared() = recognizer;
        audio::InputSource::shared() = microphone;
        audio::SoundOutput::shared() = speaker;
        bar = place(NuvSearchBar::create(), {16, 100, 343, 56});
        bar->NuvonSearchTextChange = [this](const std::string& text) { reported.push_back(text); };
        bar->NuvonClickMic = [this] { ++micClicks; };
        bar->NuvonClickCancel = [this] { ++cancelClicks; };
    }

    const std::shared_ptr<ui::TextField>& field() const { return bar->textFieldView()->textField(); }
    bool press(State state) { return events.longPress(bar->micView(), {state}); }
    bool micShown() const { return bar->micView()->superview() != nullptr; }
    bool cancelShown() const { return bar->cancelButtonView()->superview() != nullptr; }
    double borderWidth() const { return bar->textFieldView()->contentView()->layer()->borderWidth(); }

    std::shared_ptr<speech::ScriptedService> recognizer = speech::ScriptedService::create();
    std::shared_ptr<audio::ScriptedInput> microphone = audio::ScriptedInput::create();
    std::shared_ptr<audio::RecordingSoundOutput> speaker = audio::RecordingSoundOutput::create();
    std::shared_ptr<NuvSearchBar> bar;
    std::vector<std::string> reported;
    int micClicks = 0;
    int cancelClicks = 0;
};

TEST_F(NuvSearchBarTest, ANewBarShowsSearchWithItsIconsAndNoCancel) {
    EXPECT_EQ(field()->placeholder(), "Search");
    EXPECT_TRUE(micShown());
    EXPECT_FALSE(cancelShown());
    EXPECT_EQ(borderWidth(), 0);
    EXPECT_TRUE(bar->textFieldView()->leftImageView()->image());
    EXPECT_EQ(bar->textFieldView()->leftImageView()->frame().size, (ui::Size{20, 20}));
    EXPECT_EQ(bar->textFieldView()->rightImageView()->image()->renderingMode(),
              ui::Image::RenderingMode::alwaysTemplate);
    EXPECT_EQ(in(light, bar->textFieldView()->rightImageView()->tintColor()),
              in(light, ostrevalkine::NuvPalette::DavysGrey66()));
}

TEST_F(NuvSearchBarTest, EditingShowsCancelInPlaceOfTheMicrophoneAndReportsEachCharacter) {
    ASSERT_TRUE(events.typeText(field(), "ab"));
    EXPECT_EQ(reported, (std::vector<std::string>{"a", "ab"}));
    EXPECT_TRUE(cancelShown());
    EXPECT_FALSE(micShown());
    EXPECT_EQ(borderWidth(), 1);
    env.layout();
    EXPECT_EQ(bar->cancelButton()->frame().size, (ui::Size{60, 30}));
    EXPECT_GT(bar->cancelButtonView()->frame().minX(), bar->textFieldView()->frame().maxX());
    EXPECT_NE(env.consoleText().find("##Editing Change called : ab"), std::string::npos);

    ASSERT_TRUE(events.endEditing(field()));
    EXPECT_EQ(borderWidth(), 0);
    EXPECT_TRUE(cancelShown()) << "Cancel stays until it is tapped";
}

TEST_F(NuvSearchBarTest, CancelBringsTheMicrophoneBackAndKeepsTheText) {
    ASSERT_TRUE(events.typeText(field(), "shell"));
    ASSERT_TRUE(events.tap(bar->cancelButton()));
    env.advance(0.15);
    EXPECT_FALSE(cancelShown());
    EXPECT_TRUE(micShown());
    EXPECT_FALSE(field()->isFirstResponder());
    EXPECT_FALSE(ui::SoftwareKeyboard::shared().isVisible());
    EXPECT_EQ(field()->text(), "shell");
    EXPECT_EQ(cancelClicks, 1);
}

TEST_F(NuvSearchBarTest, HoldingTheMicrophoneGivesPartialThenFinalText) {
    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(field()->placeholder(), "Listening...");
    EXPECT_EQ(micClicks, 1);
    EXPECT_TRUE(bar->audioEngine()->isRunning());
    EXPECT_TRUE(microphone->isStarted());
    EXPECT_EQ(microphone->framesPerBuffer(), 1024u);
    EXPECT_EQ(audio::Session::shared().category(), audio::Session::Category::playAndRecord);
    ASSERT_EQ(recognizer->recognitionCount(), 1u);
    EXPECT_TRUE(recognizer->requests()[0]->shouldReportPartialResults());

    ASSERT_TRUE(microphone->deliver({16000.0, std::vector<std::int16_t>(1024, 100)}));
    EXPECT_EQ(recognizer->requests()[0]->appendedSampleCount(), 1024u) << "the tap feeds the request";

    ASSERT_TRUE(recognizer->deliverPartial("star"));
    env.runUntilIdle();
    EXPECT_EQ(field()->text(), "star");
    ASSERT_TRUE(recognizer->deliverFinal("starbucks"));
    env.runUntilIdle();
    EXPECT_EQ(field()->text(), "starbucks");

    ASSERT_TRUE(press(State::ended));
    EXPECT_EQ(field()->placeholder(), "Search");
    EXPECT_EQ(field()->text(), "starbucks");
    EXPECT_EQ(reported, (std::vector<std::string>{"star", "starbucks"}));
    EXPECT_FALSE(bar->audioEngine()->isRunning());
    EXPECT_FALSE(bar->audioEngine()->inputNode()->hasTap());
    EXPECT_TRUE(recognizer->requests()[0]->audioEnded());
    EXPECT_EQ(speaker->played(), (std::vector<std::string>{"record_ON.wav", "record_OFF.wav"}));
}

TEST_F(NuvSearchBarTest, ReleasingWithNothingRecognisedPutsTheOldTextBack) {
    field()->setText("walmart");
    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(field()->text(), "");
    ASSERT_TRUE(recognizer->deliverSilence());
    env.runUntilIdle();
    ASSERT_TRUE(press(State::ended));
    EXPECT_EQ(field()->text(), "walmart");
    EXPECT_EQ(field()->placeholder(), "Search");
    EXPECT_TRUE(reported.empty());
}

// What the bar writes into the field itself (a recognised text, the text put back after a silent
// press) is a value like a typed one, and is drawn in the value colour; the emptied field of a
// press shows the placeholder's.
TEST_F(NuvSearchBarTest, TextTheBarWritesTakesTheValueColour) {
    const auto& colors = bar->textFieldView()->fieldConfig().fieldColors();
    const auto value = in(light, colors.valueText);
    const auto placeholder = in(light, colors.placeholder);
    ASSERT_NE(value, placeholder);
    const auto shown = [&] { return in(light, field()->textColor()); };

    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(shown(), placeholder) << "listening: the field is empty";
    ASSERT_TRUE(recognizer->deliverPartial("star"));
    env.runUntilIdle();
    ASSERT_EQ(field()->text(), "star");
    EXPECT_EQ(shown(), value) << "a partial result";
    ASSERT_TRUE(recognizer->deliverFinal("starbucks"));
    env.runUntilIdle();
    ASSERT_TRUE(press(State::ended));
    ASSERT_EQ(field()->text(), "starbucks");
    EXPECT_EQ(shown(), value) << "the final result, after release";

    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(shown(), placeholder);
    ASSERT_TRUE(recognizer->deliverSilence());
    env.runUntilIdle();
    ASSERT_TRUE(press(State::ended));
    ASSERT_EQ(field()->text(), "starbucks");
    EXPECT_EQ(shown(), value) << "the text put back after a silent press";
}

TEST_F(NuvSearchBarTest, ASecondPressRunsANewRecognitionWithOneTapOnTheInput) {
    ASSERT_TRUE(press(State::began));
    ASSERT_TRUE(press(State::ended));
    ASSERT_TRUE(press(State::began));
    ASSERT_EQ(recognizer->recognitionCount(), 2u);
    const auto requests = recognizer->requests();
    EXPECT_NE(requests[0], requests[1]);
    EXPECT_TRUE(requests[0]->isCancelled() || requests[0]->audioEnded());
    EXPECT_FALSE(requests[1]->audioEnded());
    EXPECT_TRUE(bar->audioEngine()->inputNode()->hasTap());
    ASSERT_TRUE(microphone->deliver({16000.0, std::vector<std::int16_t>(512, 7)}));
    EXPECT_EQ(requests[1]->appendedSampleCount(), 512u);
    EXPECT_EQ(requests[0]->appendedSampleCount(), 0u);
    ASSERT_TRUE(recognizer->deliverPartial("costco"));
    env.runUntilIdle();
    EXPECT_EQ(field()->text(), "costco");
}

TEST_F(NuvSearchBarTest, AnEngineThatDidNotStartSaysWhyOnceAndLeavesNoTapForTheNextPress) {
    microphone->setStartError("no capture device");
    field()->setText("costco");
    ASSERT_TRUE(press(State::began));
    EXPECT_FALSE(bar->audioEngine()->isRunning());
    EXPECT_EQ(field()->placeholder(), "Microphone unavailable") << "never \"Listening...\" for nothing";
    EXPECT_EQ(field()->text(), "");
    ASSERT_TRUE(press(State::ended));
    EXPECT_EQ(field()->placeholder(), "Search");
    EXPECT_EQ(field()->text(), "costco");
    const auto& lines = foundation::Console::shared().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Audio engine could not start: no capture device"), 1)
        << foundation::Console::shared().text();
    microphone->setStartError(std::nullopt);
    ASSERT_TRUE(press(State::began));
    EXPECT_TRUE(bar->audioEngine()->isRunning());
    EXPECT_EQ(field()->placeholder(), "Listening...");
    EXPECT_TRUE(bar->audioEngine()->inputNode()->hasTap());
    EXPECT_EQ(recognizer->recognitionCount(), 2u);
    EXPECT_TRUE(recognizer->requests()[0]->isCancelled());
}

TEST_F(NuvSearchBarTest, AnUnavailableRecogniserStillListensAndRestoresTheText) {
    recognizer->setUnavailable(true);
    field()->setText("spotify");
    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(field()->placeholder(), "Listening...");
    EXPECT_EQ(recognizer->recognitionCount(), 0u);
    EXPECT_FALSE(bar->audioEngine()->isRunning());
    EXPECT_FALSE(bar->audioEngine()->inputNode()->hasTap());
    ASSERT_TRUE(press(State::ended));
    EXPECT_EQ(field()->text(), "spotify");
    EXPECT_EQ(speaker->played(), (std::vector<std::string>{"record_ON.wav", "record_OFF.wav"}));
}

TEST_F(NuvSearchBarTest, APressTakenAwayEndsListeningLikeARelease) {
    field()->setText("safeway");
    ASSERT_TRUE(press(State::began));
    ASSERT_TRUE(press(State::cancelled));
    EXPECT_FALSE(bar->isListening());
    EXPECT_EQ(field()->placeholder(), "Search");
    EXPECT_EQ(field()->text(), "safeway");
    EXPECT_FALSE(bar->audioEngine()->isRunning());
    EXPECT_FALSE(recognizer->deliverPartial("late")) << "the recognition was cancelled";
    EXPECT_EQ(speaker->played().back(), "record_OFF.wav");
}

TEST_F(NuvSearchBarTest, ResultsAfterReleaseAreDropped) {
    ASSERT_TRUE(press(State::began));
    ASSERT_TRUE(press(State::ended));
    EXPECT_FALSE(recognizer->deliverFinal("shell"));
    env.runUntilIdle();
    EXPECT_EQ(field()->text(), "");
}

TEST_F(NuvSearchBarTest, TheHostsPhrasesLimitTheRecognition) {
    bar->NuvContextualStrings = {"starbucks", "shell"};
    ASSERT_TRUE(press(State::began));
    EXPECT_EQ(recognizer->requests()[0]->contextualStrings(),
              (std::vector<std::string>{"starbucks", "shell"}));
}

TEST_F(NuvSearchBarTest, ClearingTheValueFromCodeReportsTheEmptyText) {
    bar->textFieldView()->NuvsetTextFieldValue("");
    bar->textFieldView()->NuvsetTextFieldValue("ignored");
    EXPECT_EQ(reported, (std::vector<std::string>{""}));
}

} // namespace search_bar_test
