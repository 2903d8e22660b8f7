#pragma once

#include <filesystem>

namespace demo {

/// Writes what the cardholder sees after each step as a PNG: step-001.png, step-002.png, …, with
/// secrets masked as in the printed tree, each file 0600 in a folder only its owner enters.
class SnapshotWriter {
public:
    /// Pictures of an earlier run in `folder` are kept: the numbers go on after the last of
    /// them, which is said once.
    explicit SnapshotWriter(std::filesystem::path folder);

    /// Renders the screen into the next file and prints its path; a failure is printed too.
    void write();

private:
    std::filesystem::path folder_;
    int step_ = 0;
};

} // namespace demo
