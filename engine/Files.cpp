/*
 * Reads and writes whole files through POSIX descriptors and ends the program when an error cannot
 * be survived. LoadFile and SaveFile normalise the path, then loop over partial transfers and
 * interrupted calls, and answer with a result code. SetFatalErrorHandler stores the one handler
 * that FatalError consults before it touches the window or exits.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/Platform.h"

namespace {
FatalErrorHandler gFatalHandler;
}

void SetFatalErrorHandler(FatalErrorHandler handler) {
    gFatalHandler = std::move(handler);
}

void FatalError(const char* message) {
    std::fprintf(stderr, "FATAL ERROR: %s\n", message);
    std::fflush(stderr);
    // A handler that throws leaves FatalError here by its exception, so neither the message box
    // nor the exit is reached.
    if (gFatalHandler) {
        gFatalHandler(message);
        std::abort();  // a handler that returns breaks the contract
    }
    if (platform::IsInstalled()) {
        platform::Window& window = platform::Current().GetWindow();
        // The cursor may have been hidden several times over: raise the counter
        // until it shows.
        for (int guard = 0; guard < 1000 && window.ShowCursor(true) < 0; ++guard) {
        }
        window.ShowMessageBox("FATAL ERROR", message);
    }
    std::exit(1);
}

std::string NormalisePath(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

int32_t LoadFile(const std::string& rawPath, std::vector<uint8_t>& outBuffer, size_t* outSize) {
    if (outSize) *outSize = 0;
    const std::string path = NormalisePath(rawPath);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Any failed open comes here, not just a missing file. For "update/a.png" the retry opens
        // "game/a.png"; the new name starts with 'g', so the recursion stops after one step.
        if (!path.empty() && path[0] == 'u' && path.size() > 6) {
            return LoadFile("game" + path.substr(6), outBuffer, outSize);
        }
        return kResultHandle;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kResultHandle;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    // Filled locally so that the caller's buffer keeps its old contents when the read fails.
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(size);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return kResultOutOfMemory;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer.data() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for instance because it shrank after fstat; the size
        // check below then reports a failure.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done != size) return kResultFail;
    outBuffer = std::move(buffer);
    if (outSize) *outSize = size;
    return kResultOk;
}

int32_t SaveFile(const std::string& rawPath, const void* buffer) {
    const std::string path = NormalisePath(rawPath);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return kResultHandle;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < kSaveDataSize) {
        const ssize_t put = ::write(fd, bytes + done, kSaveDataSize - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    // The save is the player's progress: it only counts once it is on the disk.
    const bool synced = done == kSaveDataSize && ::fsync(fd) == 0;
    // Closed on its own line so that a failed sync does not leave the descriptor open.
    const bool closed = ::close(fd) == 0;
    return (synced && closed) ? kResultOk : kResultFail;
}
