#include "SnapshotWriter.h"

#include "HostOutput.h"
#include "OnScreenAlpha.h"
#include "PrivateFiles.h"
#include "render/Render.h"

#include <cstdio>

namespace demo {

SnapshotWriter::SnapshotWriter(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    makePrivateFolder(folder_);
}

void SnapshotWriter::write() {
    char name[32];
    std::snprintf(name, sizeof name, "step-%03d.png", ++step_);
    const auto path = folder_ / name;
    // Drawn from the same decision as the printed tree: what a view marks secret shows masked.
    ui::render::RenderOptions options;
    options.masksSecrets = true;
    const auto picture = [&] {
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
