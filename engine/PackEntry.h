// One entry of the texture pack's index: a file inside alltex.wad and the group
// that loads it. Read by the TextureManager from alltex.wad.wix.
#pragma once

#include <cstdint>

constexpr int kPackNameCapacity = 32;   // file names at most 31 characters
constexpr int kPackGroupCapacity = 16;  // group names at most 15 characters
constexpr int kPackEntryCapacity = 256;

struct PackEntry {
    char file[kPackNameCapacity] = {};
    char group[kPackGroupCapacity] = {};
    int32_t offset = 0;  // in bytes from the start of the pack
    int32_t size = 0;    // in bytes
};
