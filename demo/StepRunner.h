#pragma once

#include "Command.h"
#include "ScreenElements.h"
#include "StepOutcome.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace demo {

class CountingTransport;
class DemoHost;
class LineSource;
class SnapshotWriter;

/// Runs the host's steps from a person or a script: acts on the screen as a cardholder would,
/// lets the run loop settle, prints what the cardholder sees after every step, and checks a
/// script's expectations.
class StepRunner {
public:
    /// With `snapshots`, a picture of the screen is written after every step.
    StepRunner(DemoHost& host, const CountingTransport& transport, LineSource& source,
               SnapshotWriter* snapshots = nullptr);

    /// Runs steps until `quit` or the end of the source. 0 when all went well; 1 when a step of a
    /// script failed (a person just sees what went wrong and goes on).
    int run();

private:
    using Handler = StepOutcome (StepRunner::*)(const Command&);

    /// The step as the output may repeat it.
    std::string echo(const Command& command) const;
    /// Runs the step; `shown` is how an unknown one is named.
    StepOutcome execute(const Command& command, const std::string& shown);
    void settleAndShow();
    /// What the person is asked before the next step: the device-owner question, else "> ".
    std::string prompt() const;
    /// What says the screen is another one: the controller on top and the prompt waiting.
    std::string screenSignature() const;
    /// Keeps the run loop turning while the person thinks, and shows the screen again when it
    /// becomes another one meanwhile.
    void showChangesWhileIdle();

    StepOutcome tap(const Command& command);
    StepOutcome type(const Command& command);
    StepOutcome pick(const Command& command);
    StepOutcome tapText(const Command& command);
    StepOutcome tapIdentifier(const Command& command);
    StepOutcome typeIdentifier(const Command& command);
    StepOutcome pickIdentifier(const Command& command);
    StepOutcome clear(const Command& command);
    StepOutcome clearIdentifier(const Command& command);
    StepOutcome backspace(const Command& command);
    StepOutcome holdIdentifier(const Command& command);
    StepOutcome releaseIdentifier(const Command& command);
    StepOutcome scroll(const Command& command);
    StepOutcome drag(const Command& command);
    StepOutcome approve(const Command& command);
    StepOutcome deny(const Command& command);
    StepOutcome close(const Command& command);
    StepOutcome present(const Command& command);
    StepOutcome wait(const Command& command);
    StepOutcome show(const Command& command);
    StepOutcome help(const Command& command);
    StepOutcome quit(const Command& command);
    StepOutcome expectText(const Command& command);
    StepOutcome expectNoText(const Command& command);
    StepOutcome expectScreen(const Command& command);
    StepOutcome expectPrompt(const Command& command);
    StepOutcome expectNoPrompt(const Command& command);
    StepOutcome expectClose(const Command& command);
    StepOutcome expectOpen(const Command& command);

    /// The element numbered `number` in the last list printed for `command`'s step, or null with
    /// `error` set (also when the number is missing, the element must be scrolled to first or is
    /// disabled, or the device-owner prompt waits).
    std::shared_ptr<ui::View> element(const Command& command, const std::string& number,
                                      std::string& error) const;
    /// Runs `action` on `view`; a failure saying `missing` when there is no view.
    using Action = std::function<std::optional<std::string>(const std::shared_ptr<ui::View>&)>;
    static StepOutcome actOn(const std::shared_ptr<ui::View>& view, const std::string& missing,
                             const Action& action);
    StepOutcome answerPrompt(bool approved);
    /// What a step types or picks: the rest of its line after the element, else, from a person who
    /// left it out, a line asked for with `question` and typed unseen; nothing when the input ends.
    std::optional<std::string> secretPart(const Command& command, const std::string& question);
    /// Types the secret part of `command` into `target`.
    std::optional<std::string> typeSecret(const std::shared_ptr<ui::View>& target, const Command& command);
    /// Picks the day the secret part of `command` names in `target`.
    std::optional<std::string> pickSecret(const std::shared_ptr<ui::View>& target, const Command& command);
    DemoHost& host_;
    const CountingTransport& transport_;
    LineSource& source_;
    SnapshotWriter* snapshots_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<ScreenElement> elements_;
    std::string shownSignature_;
    std::size_t closesSeen_ = 0;
    std::size_t promptsSeen_ = 0;
    std::size_t opensSeen_ = 0;
};

} // namespace demo
