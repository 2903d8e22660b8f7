/*
 * Runs the host's steps, read one line at a time from a `LineSource`. Each line's first word is
 * looked up in a table of member-function pointers. Element steps take a 1-based number into the
 * list printed under the screen, which is kept in `elements_` from the last print; the `-id` steps
 * take an accessibility identifier, and `tap-text` takes visible text. After any step that may
 * change the screen, the runner waits for the screen to settle, prints it and optionally writes a
 * snapshot. A pending device-owner question becomes the prompt and blocks element steps. In a
 * script, the first failed step ends the run with status 1; interactively, a failure is only
 * reported.
 */
#include "StepRunner.h"

#include "CardholderInput.h"
#include "CountingTransport.h"
#include "DemoHost.h"
#include "Expectations.h"
#include "HostOutput.h"
#include "LineSource.h"
#include "ScreenReport.h"
#include "Settling.h"
#include "SnapshotWriter.h"
#include "dispatch/RunLoop.h"
#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"
#include "ui/gestures/TouchPoint.h"
#include "ui/view/ScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace demo {

namespace {

/// The view's own text as the cardholder reads it; nothing for a secret.
std::optional<std::string> ownText(const ui::View& view) {
    // A secret yields nothing, so it never compares equal to typed text and so never counts as
    // already shown.
    return view.showsSecret() ? std::nullopt : view.visibleText();
}

/// Whether a visible view shows exactly `text`, or the element list names an element by it (a
/// header the table has not built), so that repeating it reveals nothing.
bool isShownText(const std::string& text) {
    // The first check is any visible view whose own text or accessibility label equals the text.
    if (!visibleViews([&](const ui::View& view) {
             return ownText(view) == text || view.accessibilityLabel() == text;
         }).empty()) {
        return true;
    }
    const auto window = ui::Application::shared().keyWindow();
    // Under a system prompt the element list is not consulted, matching `tapText`.
    if (!window || ui::Application::shared().isShowingSystemPrompt()) {
        return false;
    }
    const auto listed = screenElements(*window);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const ScreenElement& element) { return listedName(element) == text; });
}

/// The first of `views` a finger can reach, else the first of them (whose tap then says why not).
std::shared_ptr<ui::View> reachableFirst(const std::vector<std::shared_ptr<ui::View>>& views) {
    for (const auto& view : views) {
        if (ui::touchPoint(*view)) {
            return view;
        }
    }
    // An unreachable view is returned rather than null, so that the tap's own failure says why no
    // finger can reach it.
    return views.empty() ? nullptr : views.front();
}

/// The visible view with this accessibility identifier, preferring one a finger can reach.
std::shared_ptr<ui::View> withIdentifier(const std::string& identifier) {
    return reachableFirst(
        visibleViews([&](const ui::View& view) { return view.accessibilityIdentifier() == identifier; }));
}

/// Why a person cannot act on `found` of `list` now: it is disabled, or off screen inside a view of
/// the list to scroll first (named by its number); nothing when they can.
std::optional<std::string> whyNotNow(const ScreenElement& found, const std::vector<ScreenElement>& list) {
    if (found.disabled) {
        return "is disabled: it does nothing now";
    }
    if (!found.scrollToReach) {
        return std::nullopt;
    }
    const auto container = std::find_if(list.begin(), list.end(), [&](const ScreenElement& e) {
        return e.view == found.scrollToReach && e.action == ScreenElement::Action::scroll;
    });
    const auto rect = elementRect(found, found.scrollToReach);
    // The direction compares the element's top with the top of the scroll view's bounds; for
    // example, a top of 40 against bounds starting at 300 gives "up".
    const std::string where = rect.minY() < found.scrollToReach->bounds().minY() ? "up" : "down";
    // The number is 1-based, like the printed list, so the suggestion can be typed as shown.
    return "is off screen: scroll first, e.g. `scroll " + std::to_string(container - list.begin() + 1) + " " +
           where + "`";
}

// Walks the chain from the root controller through each presented controller; any controller still
// being presented or dismissed counts as busy.
bool transitionRunning() {
    const auto window = ui::Application::shared().keyWindow();
    for (auto controller = window ? window->rootViewController() : nullptr; controller;
         controller = controller->presentedViewController()) {
        if (controller->isBeingPresented() || controller->isBeingDismissed()) {
            return true;
        }
    }
    return false;
}

} // namespace

StepRunner::StepRunner(DemoHost& host, const CountingTransport& transport, LineSource& source,
                       SnapshotWriter* snapshots)
    : host_(host)
    , transport_(transport)
    , source_(source)
    , snapshots_(snapshots)
    , handlers_{{"tap", &StepRunner::tap},
                {"type", &StepRunner::type},
                {"pick", &StepRunner::pick},
                {"tap-text", &StepRunner::tapText},
                {"tap-id", &StepRunner::tapIdentifier},
                {"type-id", &StepRunner::typeIdentifier},
                {"pick-id", &StepRunner::pickIdentifier},
                {"clear", &StepRunner::clear},
                {"clear-id", &StepRunner::clearIdentifier},
                {"backspace", &StepRunner::backspace},
                {"hold-id", &StepRunner::holdIdentifier},
                {"release-id", &StepRunner::releaseIdentifier},
                {"scroll", &StepRunner::scroll},
                {"drag", &StepRunner::drag},
                {"approve", &StepRunner::approve},
                {"y", &StepRunner::approve},
                {"yes", &StepRunner::approve},
                {"deny", &StepRunner::deny},
                {"n", &StepRunner::deny},
                {"no", &StepRunner::deny},
                {"close", &StepRunner::close},
                {"present", &StepRunner::present},
                {"wait", &StepRunner::wait},
                {"show", &StepRunner::show},
                {"help", &StepRunner::help},
                {"quit", &StepRunner::quit},
                {"expect-text", &StepRunner::expectText},
                {"expect-no-text", &StepRunner::expectNoText},
                {"expect-screen", &StepRunner::expectScreen},
                {"expect-prompt", &StepRunner::expectPrompt},
                {"expect-no-prompt", &StepRunner::expectNoPrompt},
                {"expect-close", &StepRunner::expectClose},
                {"expect-open", &StepRunner::expectOpen}} {}

int StepRunner::run() {
    if (source_.interactive()) {
        say("Type `help` for the steps you can take.");
    }
    // The first screen is shown before the first prompt.
    settleAndShow();
    std::size_t lineNumber = 0;
    while (true) {
        source_.showPrompt(prompt());
        // The callback runs while the runner waits for input, so that changes on screen can be
        // shown before the person types.
        const auto line = source_.nextLine([this] { showChangesWhileIdle(); });
        if (!line) {
            break;
        }
        // Every line is counted, blank and comment lines included, so a failure names the script's
        // own line number.
        ++lineNumber;
        const auto command = Command::parse(*line);
        // Typed text, and anything of a step the demo cannot read, may be a secret: never repeated.
        const auto shown = command ? echo(*command) : "";
        if (source_.interactive() && !source_.echoesLines()) {
            // Piped in, nothing showed the step: it follows its prompt, as a terminal shows a typed
            // one (a comment or a blank line just ends the prompt's line).
            say(shown);
        }
        if (!command) {
            // Interactively, a blank line re-settles and reprints the screen; comment lines are
            // simply skipped.
            if (source_.interactive() && line->find_first_not_of(" \t") == std::string::npos) {
                settleAndShow();
            }
            continue;
        }
        if (!source_.interactive()) {
            say("> " + shown);
        }
        const auto outcome = execute(*command, shown);
        if (!outcome.message.empty()) {
            say(outcome.message);
        }
        // Only a script stops at a failure; an interactive person can try again.
        if (outcome.kind == StepOutcome::Kind::failed && !source_.interactive()) {
            say("Script failed at line " + std::to_string(lineNumber) + ": " + shown);
            return 1;
        }
        if (outcome.kind == StepOutcome::Kind::quit) {
            break;
        }
        if (outcome.changesScreen) {
            settleAndShow();
        }
    }
    return 0;
}

std::string StepRunner::echo(const Command& command) const {
    // Passes whether the verb is known, and a test for text already visible on screen; what is
    // actually repeated is decided by `Command::echo`.
    return command.echo(handlers_.contains(command.verb),
                        [](const std::string& text) { return isShownText(text); });
}

StepOutcome StepRunner::execute(const Command& command, const std::string& shown) {
    const auto handler = handlers_.find(command.verb);
    // An unknown verb fails before its arguments are checked.
    if (handler == handlers_.end()) {
        return {StepOutcome::Kind::failed, "Unknown step: " + shown + "; type `help` for the steps."};
    }
    if (auto missing = command.missingValue()) {
        return {StepOutcome::Kind::failed, std::move(*missing)};
    }
    return (this->*(handler->second))(command);
}

void StepRunner::settleAndShow() {
    // Settling stops at once while a device-owner question waits. It keeps waiting while requests
    // are in flight or a controller transition runs, and it reports the longest time limit of the
    // pending requests.
    settle({[this] { return host_.authenticator().pendingQuestion().has_value(); },
            [this] { return transport_.inFlight() > 0 || transitionRunning(); }, screenSnapshot,
            [this] { return transport_.longestTimeLimit(); }});
    host_.tellOpenedAddresses();
    // `elements_` changes only here, so element numbers always refer to the list printed last.
    elements_ = printScreen();
    // The signature is recorded so that `showChangesWhileIdle` can detect a screen or question
    // that changes between lines.
    shownSignature_ = screenSignature();
    if (snapshots_ != nullptr) {
        snapshots_->write();
    }
    // A person sees the question as the prompt; a script's output shows it once after the screen.
    if (const auto question = host_.authenticator().pendingQuestion(); question && !source_.interactive()) {
        say(*question);
    }
}

std::string StepRunner::prompt() const {
    const auto question = host_.authenticator().pendingQuestion();
    // The prompt is the question followed by a space, so the y/n answer is typed on the same line.
    return question ? *question + " " : "> ";
}

std::string StepRunner::screenSignature() const {
    // The signature is the top screen's name plus any pending question; a change in either
    // triggers a reprint while idle.
    return topScreenName() + "\n" + host_.authenticator().pendingQuestion().value_or("");
}

void StepRunner::showChangesWhileIdle() {
    // Pending main-loop work runs first, so a timer that has fired is reflected in the signature.
    dispatch::main().runUntilIdle();
    // A timed alert closing the framework, a late reply opening a screen: shown when it happens,
    // not at the next line the person types.
    if (source_.interactive() && screenSignature() != shownSignature_) {
        // The empty line ends the prompt line that is already on the terminal before the screen is
        // printed.
        say("");
        settleAndShow();
        source_.showPrompt(prompt());
    }
}

std::shared_ptr<ui::View> StepRunner::element(const Command& command, const std::string& number,
                                              std::string& error) const {
    if (number.empty()) {
        error = "`" + command.verb + "` needs the number of an element in the list under the screen, e.g. `" +
                command.verb + " 2`.";
        return nullptr;
    }
    // Elements cannot be acted on while a device-owner question waits for its answer.
    if (host_.authenticator().pendingQuestion()) {
        error = "The device-owner prompt is waiting: answer y or n first.";
        return nullptr;
    }
    std::size_t index = 0;
    // `from_chars` accepts only digits and the end check rejects trailing text. With 5 listed
    // elements, "6", "0", "2x" and "-1" all fail.
    const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (failure != std::errc() || end != number.data() + number.size() || index < 1 ||
        index > elements_.size()) {
        error = "There is no element [" + number + "] in the list under the screen.";
        return nullptr;
    }
    const auto& found = elements_[index - 1];
    if (const auto why = whyNotNow(found, elements_)) {
        error = "Element [" + number + "] " + *why + ".";
        return nullptr;
    }
    return found.view;
}

StepOutcome StepRunner::actOn(const std::shared_ptr<ui::View>& view, const std::string& missing,
                              const Action& action) {
    if (!view) {
        return {StepOutcome::Kind::failed, missing};
    }
    // The action returns failure text, or nothing when it succeeded.
    if (const auto failure = action(view)) {
        return {StepOutcome::Kind::failed, "Could not do that: " + *failure};
    }
    // A successful action may have changed the screen, so the caller settles and reprints.
    return {StepOutcome::Kind::done, "", true};
}

StepOutcome StepRunner::tap(const Command& command) {
    std::string error;
    const auto view = element(command, command.argument, error);
    return actOn(view, error, input::tap);
}

std::optional<std::string> StepRunner::secretPart(const Command& command, const std::string& question) {
    // Text given on the line is used as it is; a script with none types an empty string. Only an
    // interactive person is asked, and the answer is not echoed.
    if (!source_.interactive() || !command.afterFirstWord().empty()) {
        return command.afterFirstWord();
    }
    // The main loop keeps running while the hidden answer is typed.
    return source_.nextHiddenLine(question + " (not shown): ", [] { dispatch::main().runUntilIdle(); });
}

std::optional<std::string> StepRunner::typeSecret(const std::shared_ptr<ui::View>& target,
                                                  const Command& command) {
    const auto text = secretPart(command, "Text to type");
    // Nothing from `secretPart` means the input ended before an answer came.
    return text ? input::type(target, *text) : std::optional<std::string>("the input ended");
}

std::optional<std::string> StepRunner::pickSecret(const std::shared_ptr<ui::View>& target,
                                                  const Command& command) {
    const auto day = secretPart(command, "Day to pick, yyyy-mm-dd");
    return day ? input::pick(target, *day) : std::optional<std::string>("the input ended");
}

StepOutcome StepRunner::type(const Command& command) {
    std::string error;
    const auto view = element(command, command.firstWord(), error);
    return actOn(view, error, [&](const auto& target) { return typeSecret(target, command); });
}

StepOutcome StepRunner::pick(const Command& command) {
    std::string error;
    const auto view = element(command, command.firstWord(), error);
    return actOn(view, error, [&](const auto& target) { return pickSecret(target, command); });
}

StepOutcome StepRunner::tapText(const Command& command) {
    // What the list names by that text (a transparent button over its title, a tile), else a view
    // that shows it. Under the device-owner prompt nothing is listed: the view says why.
    const auto window = ui::Application::shared().keyWindow();
    if (window && !ui::Application::shared().isShowingSystemPrompt()) {
        const auto listed = screenElements(*window);
        const auto named = [&](const ScreenElement& element) {
            return listedName(element) == command.argument;
        };
        // A match that can be acted on now is preferred. For example, with two "Next" entries
        // where the first is disabled, the second is tapped. Otherwise the first match is taken,
        // so that its error explains the failure.
        auto found = std::find_if(listed.begin(), listed.end(), [&](const ScreenElement& element) {
            return named(element) && !whyNotNow(element, listed);
        });
        if (found == listed.end()) {
            found = std::find_if(listed.begin(), listed.end(), named);
        }
        if (found != listed.end()) {
            if (const auto why = whyNotNow(*found, listed)) {
                return {StepOutcome::Kind::failed,
                        "Element [" + std::to_string(found - listed.begin() + 1) + "] " + *why + "."};
            }
            // The view here is non-null, so no missing-element message is needed.
            return actOn(found->view, "", input::tap);
        }
    }
    // Fallback: a visible view whose own text or label matches, preferring one a finger can reach.
    const auto view = reachableFirst(visibleViews([&](const ui::View& view) {
        return ownText(view) == command.argument || view.accessibilityLabel() == command.argument;
    }));
    // The step's echo is used rather than its argument, so text that `Command::echo` holds back is
    // not repeated.
    return actOn(view, "No visible text to tap: " + echo(command) + ".", input::tap);
}

StepOutcome StepRunner::tapIdentifier(const Command& command) {
    return actOn(withIdentifier(command.argument), "No visible element #" + command.argument + ".",
                 input::tap);
}

StepOutcome StepRunner::typeIdentifier(const Command& command) {
    return actOn(withIdentifier(command.firstWord()), "No visible element #" + command.firstWord() + ".",
                 [&](const auto& target) { return typeSecret(target, command); });
}

StepOutcome StepRunner::pickIdentifier(const Command& command) {
    return actOn(withIdentifier(command.firstWord()), "No visible element #" + command.firstWord() + ".",
                 [&](const auto& target) { return pickSecret(target, command); });
}

StepOutcome StepRunner::clear(const Command& command) {
    std::string error;
    const auto view = element(command, command.argument, error);
    return actOn(view, error, input::clear);
}

StepOutcome StepRunner::clearIdentifier(const Command& command) {
    return actOn(withIdentifier(command.argument), "No visible element #" + command.argument + ".",
                 input::clear);
}

StepOutcome StepRunner::backspace(const Command& command) {
    std::string error;
    const auto view = element(command, command.firstWord(), error);
    const auto presses = command.afterFirstWord();
    std::size_t count = 1;
    if (!presses.empty()) {
        // The count defaults to 1 and must lie between 1 and 1000. "backspace 2" presses once;
        // "backspace 2 0" and "backspace 2 3x" fail. The count is checked before any element error
        // is reported.
        const auto [end, failure] = std::from_chars(presses.data(), presses.data() + presses.size(), count);
        if (failure != std::errc() || end != presses.data() + presses.size() || count < 1 || count > 1000) {
            return {StepOutcome::Kind::failed, "backspace takes an element and a count from 1 to 1000, e.g. "
                                               "`backspace 2 3`."};
        }
    }
    return actOn(view, error, [&](const auto& target) { return input::backspace(target, count); });
}

StepOutcome StepRunner::holdIdentifier(const Command& command) {
    return actOn(withIdentifier(command.argument), "No visible element #" + command.argument + ".",
                 [](const auto& target) { return input::hold(target, true); });
}

StepOutcome StepRunner::releaseIdentifier(const Command& command) {
    return actOn(withIdentifier(command.argument), "No visible element #" + command.argument + ".",
                 [](const auto& target) { return input::hold(target, false); });
}

StepOutcome StepRunner::scroll(const Command& command) {
    std::string error;
    const auto view = element(command, command.firstWord(), error);
    return actOn(view, error,
                 [&](const auto& target) { return input::scroll(target, command.afterFirstWord()); });
}

StepOutcome StepRunner::drag(const Command& command) {
    std::string error;
    const auto view = element(command, command.firstWord(), error);
    const auto distances = command.afterFirstWord();
    double dx = 0;
    double dy = 0;
    char rest = 0;
    // The trailing `%c` catches extra text: "0 -200" converts 2 values and passes, while "0 -200
    // x" converts 3 and fails. Each distance must be within ±2000 points.
    if (std::sscanf(distances.c_str(), "%lf %lf %c", &dx, &dy, &rest) != 2 || std::abs(dx) > 2000 ||
        std::abs(dy) > 2000) {
        return {StepOutcome::Kind::failed,
                "drag takes an element and two distances in points, e.g. `drag 3 0 -200`."};
    }
    return actOn(view, error, [&](const auto& target) { return input::drag(target, dx, dy); });
}

StepOutcome StepRunner::answerPrompt(bool approved) {
    // `answer` is false when no question is waiting.
    if (host_.authenticator().answer(approved)) {
        return {StepOutcome::Kind::done,
                approved ? "The device owner approved." : "The device owner declined.", true};
    }
    // With automatic approval there was nothing to answer, but the step still settles the screen.
    if (host_.authenticator().approvesAutomatically()) {
        // The automatic approval may have let the card screen start its requests: settle as an
        // answered prompt would, so that the next step meets the screen and not its loading.
        return {StepOutcome::Kind::done, "No prompt is waiting: prompts are approved automatically.", true};
    }
    return {StepOutcome::Kind::failed, "No device-owner prompt is waiting."};
}

StepOutcome StepRunner::approve(const Command&) {
    return answerPrompt(true);
}

StepOutcome StepRunner::deny(const Command&) {
    return answerPrompt(false);
}

StepOutcome StepRunner::close(const Command&) {
    host_.close();
    return {StepOutcome::Kind::done, "", true};
}

StepOutcome StepRunner::present(const Command&) {
    host_.present();
    return {StepOutcome::Kind::done, "", true};
}

StepOutcome StepRunner::wait(const Command& command) {
    double seconds = -1;
    const auto& text = command.argument;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // `from_chars` on a double accepts forms such as "1.5". The value must lie from 0 to 600
    // seconds, and the whole argument must be consumed.
    if (failure != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > 600) {
        return {StepOutcome::Kind::failed, "wait takes a number of seconds from 0 to 600."};
    }
    // The main loop is turned for the full duration before the screen is settled and shown.
    dispatch::main().advance(seconds);
    return {StepOutcome::Kind::done, "", true};
}

StepOutcome StepRunner::show(const Command&) {
    return {StepOutcome::Kind::done, "", true};
}

StepOutcome StepRunner::help(const Command&) {
    return {StepOutcome::Kind::done, commandHelp()};
}

StepOutcome StepRunner::quit(const Command&) {
    return {StepOutcome::Kind::quit, ""};
}

StepOutcome StepRunner::expectText(const Command& command) {
    return expect::textShown(command.argument);
}

StepOutcome StepRunner::expectNoText(const Command& command) {
    return expect::textNotShown(command.argument);
}

StepOutcome StepRunner::expectScreen(const Command& command) {
    return expect::screenOnTop(command.argument);
}

StepOutcome StepRunner::expectPrompt(const Command& command) {
    // `promptsSeen_` is a member, so its state persists between successive `expect-prompt` steps
    // along with the authenticator's reasons so far.
    return expect::reported(host_.authenticator().reasons(), promptsSeen_, command.argument,
                            "a device-owner prompt for");
}

StepOutcome StepRunner::expectNoPrompt(const Command&) {
    // This checks only a question waiting now, not prompts that were already answered.
    if (const auto question = host_.authenticator().pendingQuestion()) {
        return {StepOutcome::Kind::failed, "Expected no device-owner prompt; one is waiting."};
    }
    return {StepOutcome::Kind::done, "ok: no device-owner prompt is waiting"};
}

StepOutcome StepRunner::expectClose(const Command& command) {
    // As with prompts, `closesSeen_` persists across `expect-close` steps.
    return expect::reported(host_.closeReasons(), closesSeen_, command.argument,
                            "the framework to close with");
}

StepOutcome StepRunner::expectOpen(const Command& command) {
    // The URLs come from the application's record of opened addresses; `opensSeen_` persists
    // between steps.
    return expect::reported(ui::Application::shared().openedURLs(), opensSeen_, command.argument,
                            "a request to open");
}

} // namespace demo
