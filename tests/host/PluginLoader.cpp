// An application that knows nothing of the framework: it loads the host's plugin (CARD_PLUGIN),
// runs its card screen and unloads it. Run as `app [folder]`, the folder passed to the plugin.

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    void* plugin = dlopen(CARD_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::printf("0 passed, 1 failed: cannot load the plugin: %s\n", dlerror());
        return 1;
    }
    using Run = int (*)(const char*);
    const auto run = reinterpret_cast<Run>(dlsym(plugin, "showCardAndCheck"));
    if (run == nullptr) {
        std::printf("0 passed, 1 failed: the plugin has no showCardAndCheck: %s\n", dlerror());
        return 1;
    }
    const int status = run(argc > 1 ? argv[1] : nullptr);
    if (dlclose(plugin) != 0) {
        std::printf("the plugin could not be unloaded: %s\n", dlerror());
        return 1;
    }
    return status;
}
