// The game's entry point: the real backend, the data folder, then the shell.
#include <cstdio>

#include "app/App.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

int main() {
    if (!platform::EnterDataRoot()) {
        std::fprintf(stderr, "tarvoxen: no Data/ folder next to the executable or in the working folder\n");
        return 1;
    }
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    platform::Install(backend.get());
    const int code = AppMain();
    platform::Install(nullptr);
    return code;
}
