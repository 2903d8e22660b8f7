// Loaded into the card service by a test: once a named pipe is made, the folder it was made in is
// swapped for a link to FOLDER_SWAP_DECOY, as another user of a shared folder could between two
// calls. Whatever the service then does through the folder's path lands in the decoy.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void swapFolder(const char* folder) {
    const char* decoy = getenv("FOLDER_SWAP_DECOY");
    char moved[PATH_MAX];
    if (decoy && snprintf(moved, sizeof moved, "%s.moved", folder) < (int)sizeof moved &&
        rename(folder, moved) == 0) {
        symlink(decoy, folder);
    }
}

int mkfifo(const char* path, mode_t mode) {
    int (*made)(const char*, mode_t) = (int (*)(const char*, mode_t))dlsym(RTLD_NEXT, "mkfifo");
    const int result = made(path, mode);
    char folder[PATH_MAX];
    if (result == 0 && snprintf(folder, sizeof folder, "%s", path) < (int)sizeof folder) {
        char* slash = strrchr(folder, '/');
        if (slash) {
            *slash = '\0';
            swapFolder(folder);
        }
    }
    return result;
}

int mkfifoat(int folderFd, const char* path, mode_t mode) {
    int (*made)(int, const char*, mode_t) = (int (*)(int, const char*, mode_t))dlsym(RTLD_NEXT, "mkfifoat");
    const int result = made(folderFd, path, mode);
    char link[64];
    char folder[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", folderFd);
    const ssize_t length = readlink(link, folder, sizeof folder - 1);
    if (result == 0 && length > 0) {
        folder[length] = '\0';
        swapFolder(folder);
    }
    return result;
}
