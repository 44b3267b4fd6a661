// Ogg Vorbis encoding of a stereo loop through libvorbisenc, for the music
// streams. The decoded length equals the input length exactly, which keeps the
// loops seamless and the two deathmatch layers the same length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Interleaved stereo floats at rate; quality -0.1..1. False on a write error.
bool EncodeOggVorbis(const std::vector<float>& stereo, int rate, float quality, uint32_t serial,
                     const std::string& path, std::string& error);

}  // namespace datagen
