// scripts/demo's check of --country before the build: the demo host's own test of the code, from
// ICU alone, so that a code that is no country costs seconds, not the first build.
#include "demo/CountryCode.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: country-check CODE\n", stderr);
        return 2;
    }
    if (const auto problem = demo::countryProblem(argv[1])) {
        std::puts(problem->c_str());
        return 2;
    }
    return 0;
}
