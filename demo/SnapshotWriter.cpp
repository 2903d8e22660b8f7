#include "SnapshotWriter.h"

#include "HostOutput.h"
#include "render/Render.h"

#include <cstdio>
#include <system_error>

namespace demo {

SnapshotWriter::SnapshotWriter(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
}

void SnapshotWriter::write() {
    char name[32];
    std::snprintf(name, sizeof name, "step-%03d.png", ++step_);
    const auto path = folder_ / name;
    if (ui::render::renderScreen().writePng(path)) {
        say("Snapshot: " + path.string());
    } else {
        say("Snapshot not written: " + path.string());
    }
}

} // namespace demo
