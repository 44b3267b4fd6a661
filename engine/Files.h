// Whole-file input and output and the end of the program on an unrecoverable
// error. Used by every loader (textures, sounds, animations, strings, the save).
// Result codes follow the usual 32-bit convention: negative means failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int32_t kResultOk = 0;
constexpr int32_t kResultHandle = static_cast<int32_t>(0x80070006u);       // cannot open or create
constexpr int32_t kResultOutOfMemory = static_cast<int32_t>(0x8007000Eu);  // no memory for the file
constexpr int32_t kResultFail = static_cast<int32_t>(0x80004005u);         // short read or write

constexpr size_t kSaveDataSize = 3224;  // the only block SaveFile writes

// Shows the cursor and a "FATAL ERROR" message box with the message (also written
// to stderr), then ends the program with exit code 1. Never returns.
[[noreturn]] void FatalError(const char* message);
inline void FatalError(const std::string& message) {
    FatalError(message.c_str());
}

// Replaces what FatalError does after writing to stderr; tests install a handler
// that throws FatalErrorException. The handler must not return.
using FatalErrorHandler = std::function<void(const char* message)>;
void SetFatalErrorHandler(FatalErrorHandler handler);

struct FatalErrorException {
    std::string message;
};

// Reads the whole file into outBuffer (no terminator appended); outSize, when
// given, receives the byte count. Backslashes in the path are folder separators.
// A missing name starting with 'u' is retried as "game" + the name from its
// seventh character on (installations that keep their data under another root).
int32_t LoadFile(const std::string& path, std::vector<uint8_t>& outBuffer, size_t* outSize = nullptr);

// Writes exactly kSaveDataSize bytes to path, replacing any file of that name, and
// flushes them to the disk before reporting success.
int32_t SaveFile(const std::string& path, const void* buffer);

// The path with '\' turned into '/'.
std::string NormalisePath(const std::string& path);
