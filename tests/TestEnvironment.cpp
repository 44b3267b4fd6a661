// Linked into every test program: the settings the tests run with, however the
// program is started (ctest, by hand, or under a debugger).
#include <cstdlib>

#include "game/SaveFile.h"

// The GL driver's own leaks, not ours. A test program may give its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libGL.so\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL\n"
           "leak:libdbus\nleak:libX11\n";
}

namespace {

// No display and no sound card are needed: GL tests use the offscreen video
// driver, sound tests the dummy audio driver. A value set by hand wins.
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Saves go to the working folder's Data/, which is each test's scratch
        // folder: never the developer's own save.
        SetSaveFolder("Data");
    }
} gTestEnvironment;

}  // namespace
