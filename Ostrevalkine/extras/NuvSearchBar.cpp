#include "Ostrevalkine/extras/NuvSearchBar.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "Ostrevalkine/theme/NuvPalette.h"
#include "audio/Session.h"
#include "foundation/Console.h"
#include "foundation/Locale.h"
#include "ui/gestures/LongPressGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/layout/LayoutConstraint.h"

namespace ostrevalkine {

namespace {
constexpr const char* searchPlaceholder = "Search";
constexpr const char* listeningPlaceholder = "Listening...";
constexpr const char* micUnusablePlaceholder = "Microphone unavailable";
constexpr double cancelWidth = 60;
constexpr double cancelHeight = 30;
constexpr double cancelAnimationDuration = 0.15;
constexpr std::size_t tapBufferFrames = 1024;

std::shared_ptr<ui::Image> searchBarIcon(const char* name) {
    const auto image = NuvComponentsBundle::shared()->imageNamed(name);
    return image ? image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate) : nullptr;
}
} // namespace

std::shared_ptr<NuvSearchBar> NuvSearchBar::create(const ui::Rect& frame) {
    return foundation::make<NuvSearchBar>(frame);
}

NuvSearchBar::~NuvSearchBar() {
    // The tap holds the request, not the bar; the engine and the recognition still stop with it.
    if (audioEngine_->isRunning()) {
        audioEngine_->stop();
    }
    if (inputNode_) {
        inputNode_->removeTap();
    }
    if (recognitionTask_) {
        recognitionTask_->cancel();
    }
}

void NuvSearchBar::didCreate() {
    ui::View::didCreate();
    speechRecognizer_ = speech::Recognizer::create(foundation::Locale::current().identifier());
    cancelButton_->setTitle("Cancel");
    cancelButton_->setTitleColor(NuvPalette::linksText());
    contentStackView_->setAxis(ui::StackView::Axis::horizontal);
    contentStackView_->setAlignment(ui::StackView::Alignment::fill);
    contentStackView_->setDistribution(ui::StackView::Distribution::fill);
    contentStackView_->setSpacing(12);
    contentStackView_->setBackgroundColor(ui::Color::clear());

    setupSearchField();
    contentStackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(contentStackView_);
    ui::LayoutConstraint::activate({contentStackView_->leadingAnchor().equalTo(leadingAnchor()),
                                    contentStackView_->topAnchor().equalTo(topAnchor()),
                                    contentStackView_->trailingAnchor().equalTo(trailingAnchor()),
                                    contentStackView_->bottomAnchor().equalTo(bottomAnchor())});
    contentStackView_->addArrangedSubview(textFieldView_);
    cancelButton_->addTarget(sharedAs<NuvSearchBar>(), &NuvSearchBar::onClickCancel,
                             ui::ControlEvents::touchUpInside);
}

void NuvSearchBar::setupSearchField() {
    textFieldView_->Nuvsetup(
        NuvInputFieldType::Default_TextField,
        NuvInputFieldConfig(std::nullopt, searchPlaceholder, NuvInputFieldStyle::Form_Default));
    textFieldView_->NuvsetLeftImage(searchBarIcon("search_Image.png"), ui::Size{20, 20});
    setMicImage();
    textFieldView_->leftImageView()->setTintColor(NuvPalette::DavysGrey66());
    textFieldView_->rightImageView()->setTintColor(NuvPalette::DavysGrey66());
    textFieldView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    textFieldView_->contentView()->setBackgroundColor(NuvPalette::backgroundLightVarient());
    textFieldView_->contentView()->layer()->setBorderWidth(0);

    auto press = ui::make<ui::LongPressGestureRecognizer>(
        [weak = weakAs<NuvSearchBar>()](ui::GestureRecognizer& gesture) {
            if (const auto self = weak.lock()) {
                self->handleLongPressOnMic(gesture);
            }
        });
    press->setDelaysTouchesBegan(true);
    textFieldView_->rightView()->addGestureRecognizer(press);
    textFieldView_->NuvdidTextFieldValueUpdated = [weak = weakAs<NuvSearchBar>()](const std::string& text) {
        if (const auto self = weak.lock()) {
            self->onTextFieldValueUpdated(text);
        }
    };
    const auto& field = textFieldView_->textField();
    const auto self = sharedAs<NuvSearchBar>();
    field->addTarget(self, &NuvSearchBar::onTextFieldEditingBegin, ui::ControlEvents::editingDidBegin);
    field->addTarget(self, &NuvSearchBar::onTextFieldEditingEnd, ui::ControlEvents::editingDidEnd);
    field->addTarget(self, &NuvSearchBar::onTextFieldEditingChange, ui::ControlEvents::editingChanged);
}

void NuvSearchBar::setMicImage() {
    textFieldView_->NuvsetRightImage(searchBarIcon("mic.png"));
}

std::string NuvSearchBar::fieldText() const {
    return textFieldView_->textField()->text();
}

void NuvSearchBar::writeFieldText(const std::string& text) {
    textFieldView_->textField()->setText(text);
    textFieldView_->applyTextAppearance();
}

void NuvSearchBar::onTextFieldEditingBegin() {
    textFieldView_->contentView()->layer()->setBorderWidth(1);
    showCancelButton();
}

void NuvSearchBar::onTextFieldEditingEnd() {
    textFieldView_->contentView()->layer()->setBorderWidth(0);
}

void NuvSearchBar::onTextFieldEditingChange() {
    const auto text = fieldText();
    fireClosure(NuvonSearchTextChange, sharedAs<NuvSearchBar>(), text);
    foundation::print("##Editing Change called : " + text);
}

void NuvSearchBar::onTextFieldValueUpdated(const std::string& text) {
    if (!text.empty()) {
        return;
    }
    fireClosure(NuvonSearchTextChange, sharedAs<NuvSearchBar>(), text);
    foundation::print("##Change called: " + text);
}

void NuvSearchBar::showCancelButton() {
    for (const auto& view : textFieldView_->contentStackView()->arrangedSubviews()) {
        if (view == textFieldView_->rightView()) {
            view->removeFromSuperview();
            break;
        }
    }
    ui::LayoutConstraint::deactivate(cancelConstraints_);
    cancelButtonView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentStackView_->addArrangedSubview(cancelButtonView_);
    cancelButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    cancelButtonView_->addSubview(cancelButton_);
    cancelConstraints_ = {
        cancelButtonView_->widthAnchor().equalToConstant(cancelWidth),
        cancelButton_->centerXAnchor().equalTo(cancelButtonView_->centerXAnchor()),
        cancelButton_->centerYAnchor().equalTo(textFieldView_->contentView()->centerYAnchor()),
        cancelButton_->heightAnchor().equalToConstant(cancelHeight),
        cancelButton_->widthAnchor().equalToConstant(cancelWidth)};
    ui::LayoutConstraint::activate(cancelConstraints_);
}

void NuvSearchBar::onClickCancel() {
    cancelSearch();
}

void NuvSearchBar::cancelSearch() {
    if (contentStackView_->arrangedSubviews().size() > 1) {
        const auto container = contentStackView_->arrangedSubviews()[1];
        ui::View::animate(cancelAnimationDuration, [container] { container->removeFromSuperview(); });
    }
    setMicImage();
    textFieldView_->contentView()->layer()->setBorderWidth(0);
    textFieldView_->textField()->endEditing(true);
    fireClosure(NuvonClickCancel, sharedAs<NuvSearchBar>());
}

void NuvSearchBar::handleLongPressOnMic(ui::GestureRecognizer& gesture) {
    using State = ui::GestureRecognizer::State;
    switch (gesture.state()) {
    case State::began:
        foundation::print("## Began");
        startListening();
        break;
    case State::ended:
    case State::cancelled:
    case State::failed:
        // A press the system takes away ends like one released: listening never outlives it.
        foundation::print("## Ended");
        stopListening();
        break;
    default:
        break;
    }
}

void NuvSearchBar::startListening() {
    textFieldView_->contentView()->layer()->setBorderWidth(1);
    textFieldView_->applyFieldState(true);
    textFieldView_->rightImageView()->setTintColor(NuvPalette::linksText());
    textFieldView_->textField()->setPlaceholder(listeningPlaceholder);
    oldTextBeforeMicOn_ = fieldText();
    writeFieldText("");
    listening_ = true;
    playSound("record_ON");
    startRecording();
    fireClosure(NuvonClickMic, sharedAs<NuvSearchBar>());
}

void NuvSearchBar::stopListening() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    textFieldView_->contentView()->layer()->setBorderWidth(0);
    textFieldView_->applyFieldState(false);
    textFieldView_->rightImageView()->setTintColor(NuvPalette::DavysGrey66());
    textFieldView_->textField()->setPlaceholder(searchPlaceholder);
    playSound("record_OFF");
    stopRecording();
    if (fieldText().empty() && !oldTextBeforeMicOn_.empty()) {
        writeFieldText(oldTextBeforeMicOn_);
        oldTextBeforeMicOn_.clear();
    }
}

void NuvSearchBar::playSound(const char* name) {
    const auto path = NuvComponentsBundle::shared()->pathForResource(name, "wav");
    if (!path) {
        return;
    }
    std::string error;
    audioPlayer_ = audio::Player::create(*path, error);
    if (audioPlayer_) {
        audioPlayer_->play();
    }
}

void NuvSearchBar::startRecording() {
    auto& session = audio::Session::shared();
    session.setCategory(audio::Session::Category::playAndRecord, true);
    session.setActive(true, true);
    // Whatever an earlier press left behind (an engine that did not start keeps its tap and its
    // recognition) goes first: one tap on the input, one recognition at a time.
    stopRecording();
    if (inputNode_) {
        inputNode_->removeTap();
    }
    if (!speechRecognizer_ || !speechRecognizer_->isAvailable()) {
        return;
    }
    // A request takes one utterance: every press gets its own.
    audioRecognitionRequest_ = speech::RecognitionRequest::create();
    audioRecognitionRequest_->setShouldReportPartialResults(true);
    audioRecognitionRequest_->setContextualStrings(NuvContextualStrings);
    recognitionTask_ = speechRecognizer_->recognitionTask(
        audioRecognitionRequest_, [weak = weakAs<NuvSearchBar>()](const std::optional<speech::Result>& result,
                                                                  const std::optional<speech::Error>&) {
            const auto self = weak.lock();
            if (self && result) {
                self->applyRecognizedText(result->text);
            }
        });
    inputNode_ = audioEngine_->inputNode();
    inputNode_->installTap(tapBufferFrames, [request = audioRecognitionRequest_](
                                                const audio::PcmBuffer& buffer) { request->append(buffer); });
    foundation::print("Begin recording");
    audioEngine_->prepare();
    if (const auto error = audioEngine_->start()) {
        // Nothing will be heard: the field says so in place of "Listening...", and the console
        // line gives a host the reason (no capture device, a bad recording). The press still ends
        // as any press does.
        foundation::print("Audio engine could not start: " + *error);
        textFieldView_->textField()->setPlaceholder(micUnusablePlaceholder);
    }
}

void NuvSearchBar::applyRecognizedText(const std::string& text) {
    if (audioEngine_->isRunning()) {
        writeFieldText(text);
        fireClosure(NuvonSearchTextChange, sharedAs<NuvSearchBar>(), text);
    }
    foundation::print("##Change called Result: " + text);
}

void NuvSearchBar::stopRecording() {
    if (audioEngine_->isRunning()) {
        audioEngine_->stop();
        if (inputNode_) {
            inputNode_->removeTap();
        }
        foundation::print("Listening stopped");
    }
    if (audioRecognitionRequest_) {
        audioRecognitionRequest_->endAudio();
    }
    if (recognitionTask_) {
        recognitionTask_->cancel();
        recognitionTask_.reset();
    }
}

} // namespace ostrevalkine
