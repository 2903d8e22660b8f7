#pragma once

#include "Ostrevalkine/controls/NuvInputField.h"
#include "audio/Engine.h"
#include "audio/Player.h"
#include "speech/RecognitionRequest.h"
#include "speech/RecognitionTask.h"
#include "speech/Recognizer.h"
#include "ui/controls/Button.h"
#include "ui/layout/StackView.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class GestureRecognizer;
class LayoutConstraint;
} // namespace ui::inline quelvarin_platform

namespace ostrevalkine {

/// The library's search field: an input field with a search icon and a microphone, a "Cancel"
/// button while it is edited, and press-and-hold speech input on the microphone. While the
/// microphone is held the field shows "Listening...", a start sound plays and every recognised
/// text replaces the field's text; on release a stop sound plays, recognition stops, and the
/// earlier text comes back when nothing was recognised. When the microphone cannot record (no
/// capture device), the field shows "Microphone unavailable" instead of "Listening..." (short enough
/// for the field to show whole).
/// It reports the search text through its callbacks and searches nothing itself. Every press runs
/// a recognition of its own.
class NuvSearchBar : public ui::View {
    FOUNDATION_OBJECT(NuvSearchBar)
public:
    static std::shared_ptr<NuvSearchBar> create(const ui::Rect& frame = {});
    ~NuvSearchBar() override;

    /// Run at the end of the Cancel handling.
    std::function<void()> NuvonClickCancel;
    /// Run when listening starts.
    std::function<void()> NuvonClickMic;
    /// The search text after each edit and each recognised text.
    std::function<void(const std::string& text)> NuvonSearchTextChange;
    /// Phrases a speaker is likely to say (the names the host searches over): recognition is then
    /// limited to them. Empty (the default) recognises any words.
    std::vector<std::string> NuvContextualStrings;

    // Parts (hosts may style them; tests read them).
    /// The input field, then the Cancel container while it shows.
    const std::shared_ptr<ui::StackView>& contentStackView() const { return contentStackView_; }
    const std::shared_ptr<NuvInputField>& textFieldView() const { return textFieldView_; }
    /// Holds the Cancel button; 60 points wide while shown.
    const std::shared_ptr<ui::View>& cancelButtonView() const { return cancelButtonView_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    /// The microphone's container (the input field's right view), which takes the press.
    const std::shared_ptr<ui::View>& micView() const { return textFieldView_->rightView(); }

    // Speech state.
    bool isListening() const { return listening_; }
    /// The field's text saved when listening started.
    const std::string& oldTextBeforeMicOn() const { return oldTextBeforeMicOn_; }
    const std::shared_ptr<audio::Engine>& audioEngine() const { return audioEngine_; }
    /// The running recognition, if any.
    const std::shared_ptr<speech::RecognitionTask>& recognitionTask() const { return recognitionTask_; }
    /// The player of the last sound, if it could be made.
    const std::shared_ptr<audio::Player>& audioPlayer() const { return audioPlayer_; }

protected:
    explicit NuvSearchBar(const ui::Rect& frame)
        : ui::View(frame) {}
    void didCreate() override;

private:
    void setupSearchField();
    void onTextFieldEditingBegin();
    void onTextFieldEditingEnd();
    void onTextFieldEditingChange();
    void onTextFieldValueUpdated(const std::string& text);
    void showCancelButton();
    void onClickCancel();
    void cancelSearch();
    void handleLongPressOnMic(ui::GestureRecognizer& gesture);
    void startListening();
    void stopListening();
    void playSound(const char* name);
    void startRecording();
    void stopRecording();
    void applyRecognizedText(const std::string& text);
    void setMicImage();
    std::string fieldText() const;
    /// Text the bar itself puts in the field, drawn like typed text (placeholder look when empty).
    void writeFieldText(const std::string& text);

    std::shared_ptr<ui::StackView> contentStackView_ = ui::make<ui::StackView>();
    std::shared_ptr<NuvInputField> textFieldView_ = NuvInputField::create();
    std::shared_ptr<ui::View> cancelButtonView_ = ui::make<ui::View>();
    std::shared_ptr<ui::Button> cancelButton_ = ui::make<ui::Button>();
    std::vector<std::shared_ptr<ui::LayoutConstraint>> cancelConstraints_;
    std::shared_ptr<audio::Engine> audioEngine_ = audio::Engine::create();
    std::shared_ptr<speech::Recognizer> speechRecognizer_;
    std::shared_ptr<speech::RecognitionRequest> audioRecognitionRequest_;
    std::shared_ptr<speech::RecognitionTask> recognitionTask_;
    std::shared_ptr<audio::InputNode> inputNode_;
    std::shared_ptr<audio::Player> audioPlayer_;
    std::string oldTextBeforeMicOn_;
    bool listening_ = false;
};

} // namespace ostrevalkine
