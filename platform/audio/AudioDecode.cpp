/*
 * Turns a WAV or Ogg Vorbis file held in memory into interleaved float samples. DecodeSound picks
 * the decoder by the first four bytes, and both decoders accept one or two channels at rates up to
 * kMaxRate. Ogg data reaches libvorbisfile through read, seek and tell callbacks that share a
 * MemoryFile cursor. DecodeSoundShared puts a process-wide cache in front, locked for lookup and
 * insertion but not while decoding.
 */
#include "platform/audio/AudioDecode.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// Little-endian whatever the host: the bytes 44 AC 00 00 give 44100. The top byte is cast first
// because shifting a promoted int by 24 could reach its sign bit.
uint32_t Read32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr int kMaxRate = 192000;

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
    MemoryFile* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    size_t want = size * count;
    size_t left = f->size - f->pos;
    // Hands out whole items, as fread counts them: with 10 bytes left and items of 4, 8 bytes are
    // copied.
    if (want > left) want = left - left % size;
    std::memcpy(ptr, f->data + f->pos, want);
    f->pos += want;
    return want / size;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    MemoryFile* f = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                            : static_cast<ogg_int64_t>(f->size);
    ogg_int64_t target = base + offset;
    // Landing exactly on the end is allowed, as vorbisfile seeks there to measure the file.
    if (target < 0 || target > static_cast<ogg_int64_t>(f->size)) return -1;
    f->pos = static_cast<size_t>(target);
    return 0;
}

long MemTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint32_t chunk = Read32(data + pos + 4);
        const uint8_t* body = data + pos + 8;
        // The loop condition keeps size - pos - 8 from wrapping below zero.
        if (chunk > size - pos - 8) return false;  // a chunk running past the end is damage
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            if (chunk < 16) return false;
            format = Read16(body);
            channels = Read16(body + 2);
            rate = Read32(body + 4);
            bits = Read16(body + 14);
            if (format == 0xFFFE && chunk >= 26) format = Read16(body + 24);  // extensible: sub-format
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            pcm = body;
            pcmSize = chunk;
        }
        // Chunks start on even offsets, so an odd length is followed by a pad byte: 5 bytes
        // advance pos by 14.
        pos += 8 + static_cast<size_t>(chunk) + (chunk & 1);
    }
    // Checked after the walk because the format and data chunks are accepted in either order.
    if (!pcm || (channels != 1 && channels != 2) || rate == 0 || rate > kMaxRate) return false;
    const bool isFloat = format == 3 && bits == 32;
    if (!isFloat && !(format == 1 && (bits == 8 || bits == 16))) return false;
    const size_t frameBytes = static_cast<size_t>(channels) * bits / 8;
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = pcmSize / frameBytes;
    out.channels = channels;
    out.rate = static_cast<int>(rate);
    out.samples.resize(frames * channels);
    for (size_t i = 0; i < frames * channels; ++i) {
        if (isFloat) {
            float v;
            std::memcpy(&v, pcm + i * 4, 4);
            out.samples[i] = v;
        } else if (bits == 16) {
            out.samples[i] = static_cast<int16_t>(Read16(pcm + i * 2)) / 32768.0f;
        } else {
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about
            // 0.992.
            out.samples[i] = (pcm[i] - 128) / 128.0f;
        }
    }
    return true;
}

bool DecodeOggMemory(const uint8_t* data, size_t size, DecodedSound& out) {
    MemoryFile file{data, size, 0};
    OggVorbis_File vf;
    // No close callback, since the caller owns the bytes.
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || info->rate > kMaxRate) {
        ov_clear(&vf);
        return false;
    }
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    out.samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A hole is a gap in the data and decoding resumes after it; 0 is the end, and other
        // errors stop while keeping what came before.
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return !out.samples.empty();
}

bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& out) {
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOggMemory(data, size, out);
    return DecodeWav(data, size, out);
}

namespace {

// Sounds decoded so far, by a hash of their bytes; each keeps its bytes, so a
// hit is only taken for the very same file.
struct DecodedEntry {
    std::vector<uint8_t> bytes;
    std::shared_ptr<const DecodedSound> sound;
};

uint64_t HashBytes(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
        // Multiplication carries changes only upward, so the shift folds high bits back into the
        // low ones.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

}  // namespace

std::shared_ptr<const DecodedSound> DecodeSoundShared(const uint8_t* data, size_t size) {
    static std::mutex mutex;
    static std::unordered_multimap<uint64_t, DecodedEntry> decoded;
    const uint64_t key = HashBytes(data, size);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto [first, last] = decoded.equal_range(key);
        for (auto it = first; it != last; ++it)
            if (it->second.bytes.size() == size && std::memcmp(it->second.bytes.data(), data, size) == 0)
                return it->second.sound;
    }
    auto sound = std::make_shared<DecodedSound>();
    if (!DecodeSound(data, size, *sound)) return nullptr;
    // Two threads that missed on the same bytes can both get here; the multimap takes both entries
    // and each caller keeps a valid sound.
    std::lock_guard<std::mutex> lock(mutex);
    decoded.emplace(key, DecodedEntry{std::vector<uint8_t>(data, data + size), sound});
    return sound;
}

}  // namespace platform
