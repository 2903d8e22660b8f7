// A host that uses the component library alone: of the libraries' headers it includes only the
// library's bundle (and the platform's, to say where that was found), asks for an image and never
// starts the framework. Run as `app [folder]`: given a folder, the library's bundle must be found
// below it.

#include "Ostrevalkine/theme/NuvComponentsBundle.h"
#include "foundation/Bundle.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const auto& library = ostrevalkine::NuvComponentsBundle::shared();
    if (!library->imageNamed("close")) {
        std::printf("0 passed, 1 failed: the component library has no image \"close\"\n");
        return 1;
    }
    const auto bundle = library->currentBundle();
    const auto found = std::filesystem::weakly_canonical(bundle->bundlePath()).string();
    if (argc > 1) {
        const auto expected = std::filesystem::weakly_canonical(argv[1]).string() + "/";
        if (!found.starts_with(expected)) {
            std::printf("0 passed, 1 failed: the component library's bundle is at \"%s\", not below %s\n",
                        found.c_str(), expected.c_str());
            return 1;
        }
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}
