/*
 * Holds one unowned backend pointer that Install replaces; Current aborts the process while it is
 * null, so Install must come first.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Backend* gBackend = nullptr;
}

void Install(Backend* backend) {
    gBackend = backend;
}

bool IsInstalled() {
    return gBackend != nullptr;
}

Backend& Current() {
    if (!gBackend) {
        std::fprintf(stderr, "platform: no backend installed\n");
        std::abort();
    }
    return *gBackend;
}

}  // namespace platform
