#pragma once

#include "dispatch/RequiresCpp20.h"

#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// The general text pasteboard. A copy can be marked sensitive (kept out of history and other
/// devices) and given a lifetime after which it reads as empty. Reset per test.
class Pasteboard {
public:
    static Pasteboard& general();

    /// Options of one copy.
    struct Options {
        bool sensitive = false;
        bool localOnly = false;
        /// Seconds after the copy at which the text disappears; none keeps it.
        std::optional<double> expiresAfter;
    };

    /// The text, or nothing when empty or expired.
    std::optional<std::string> string() const;
    /// Replaces the content with `text` (plain copy: not sensitive, no expiry).
    void setString(std::string text) { setString(std::move(text), Options{}); }
    void setString(std::string text, const Options& options);
    void clear();
    bool hasStrings() const { return string().has_value(); }
    /// Options of the current content.
    const Options& options() const { return options_; }
    bool isSensitive() const { return options_.sensitive; }
    /// Increases with every change.
    int changeCount() const { return changeCount_; }

private:
    std::optional<std::string> text_;
    Options options_;
    double copiedAt_ = 0;
    int changeCount_ = 0;
};

} // namespace ui::inline quelvarin_platform
