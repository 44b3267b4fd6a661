// Decodes a whole sound file held in memory into float samples: WAV through a
// short RIFF reader, Ogg Vorbis through libvorbisfile. Used by the mixer when
// the sound bank creates its sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct DecodedSound {
    std::vector<float> samples;  // interleaved
    int channels = 0;            // 1 or 2
    int rate = 0;                // frames per second
    int64_t Frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// False when the bytes are not a complete sound of a kind we read; every chunk
// length is checked against the buffer, so damaged data never reads past it.
bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeOggMemory(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out);
// DecodeSound, kept for the life of the process: the same bytes again (the next
// game's sound bank) share the first decode instead of decoding anew. Null when
// the bytes are not a sound DecodeSound reads. Safe from any thread.
std::shared_ptr<const DecodedSound> DecodeSoundShared(const uint8_t* data, size_t size);

}  // namespace platform
