/*
 * Writes numbered PNG pictures of the screen into one folder. The constructor scans the folder for
 * existing `step-N.png` names and continues after the highest, so pictures from an earlier run are
 * kept. Each `write` advances the counter, renders the screen with secrets masked while an
 * `OnScreenAlpha` is alive, and saves the picture through `writePrivateFile`, printing the path
 * either way.
 */
#include "SnapshotWriter.h"

#include "HostOutput.h"
#include "OnScreenAlpha.h"
#include "PrivateFiles.h"
#include "render/Render.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace demo {

namespace {

std::string pictureName(int step) {
    char name[32];
    // `%03d` pads to at least three digits: step 7 gives "step-007.png" and step 1234 gives
    // "step-1234.png"; 32 bytes hold any int.
    std::snprintf(name, sizeof name, "step-%03d.png", step);
    return name;
}

/// The highest step number among the pictures already in `folder`, 0 when there are none.
int lastStepIn(const std::filesystem::path& folder) {
    // At most nine digits, so `stoi` cannot overflow an int; both padded and unpadded numbers
    // match.
    static const std::regex picture(R"(step-([0-9]{1,9})\.png)");
    int last = 0;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder yields no entries, so numbering
    // starts from 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch number;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, number, picture)) {
            last = std::max(last, std::stoi(number[1].str()));
        }
    }
    return last;
}

} // namespace

SnapshotWriter::SnapshotWriter(std::filesystem::path folder)
    : folder_(std::move(folder))
    , step_(lastStepIn(folder_)) {
    if (step_ > 0) {
        say("Snapshots: " + folder_.string() + " holds pictures up to " + pictureName(step_) +
            ", which are kept; this run's start at " + pictureName(step_ + 1) + ".");
    }
}

void SnapshotWriter::write() {
    // Pre-increment: if `step-004.png` is the highest picture, this run writes `step-005.png`
    // first.
    const auto path = folder_ / pictureName(++step_);
    // Drawn from the same decision as the printed tree: what a view marks secret shows masked.
    ui::render::RenderOptions options;
    options.masksSecrets = true;
    const auto picture = [&] {
        // The `OnScreenAlpha` lives only inside the lambda, so it ends once rendering is done and
        // before the file is written.
        const OnScreenAlpha onScreen;
        return ui::render::renderScreen(options);
    }();
    if (writePrivateFile(path, [&](const auto& file) { return picture.writePng(file); })) {
        say("Snapshot: " + path.string());
    } else {
        say("Snapshot not written: " + path.string());
    }
}

} // namespace demo
