/*
 * Keeps a sliding window of decoded frames over a Vorbis file. Ensure trims its front and has
 * DecodeMore append at its back until the wanted range is covered, while Seek empties it and
 * restarts elsewhere. Open yields a stream only for mono or stereo files with a positive length.
 */
#include "platform/audio/OggStream.h"

#include <strings.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {

// Keeps the vorbisfile type out of the header; the destructor follows it because unique_ptr needs
// the complete type to delete.
struct OggStream::File {
    OggVorbis_File vf;
};

OggStream::~OggStream() {
    if (file) ov_clear(&file->vf);
}

std::string FindFileIgnoringCase(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    fs::path wanted(path);
    fs::path built = wanted.is_absolute() ? fs::path("/") : fs::path();
    for (const fs::path& part : wanted.relative_path()) {
        fs::path exact = built / part;
        if (fs::exists(exact, ec)) {
            built = exact;
            continue;
        }
        bool found = false;
        // A relative path starts with nothing built, and an empty path cannot be listed, so "."
        // stands in.
        const fs::path folder = built.empty() ? fs::path(".") : built;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (strcasecmp(entry.path().filename().c_str(), part.c_str()) == 0) {
                built /= entry.path().filename();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return fs::is_regular_file(built, ec) ? built.string() : std::string();
}

std::unique_ptr<OggStream> OggStream::Open(const std::string& path, bool loop) {
    const std::string found = FindFileIgnoringCase(path);
    if (found.empty()) return nullptr;
    std::unique_ptr<OggStream> s(new OggStream());
    s->file = std::make_unique<File>();
    if (ov_fopen(found.c_str(), &s->file->vf) != 0) {
        // Dropping the file keeps the destructor from calling ov_clear on a handle that did not
        // open.
        s->file.reset();
        return nullptr;
    }
    vorbis_info* info = ov_info(&s->file->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&s->file->vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || total <= 0)
        return nullptr;
    s->channels = info->channels;
    s->rate = static_cast<int>(info->rate);
    s->length = total;
    s->loop = loop;
    return s;
}

bool OggStream::DecodeMore() {
    if (ended) return false;
    float** pcm = nullptr;
    int section = 0;
    // Holes and loop rewinds each use up a try, so a file that yields no frames cannot spin here
    // forever.
    for (int tries = 0; tries < 4; ++tries) {
        long n = ov_read_float(&file->vf, &pcm, 2048, &section);
        if (n == OV_HOLE) continue;
        if (n > 0) {
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) window.push_back(pcm[c][i]);
            return true;
        }
        if (n < 0) break;
        // End of file: a loop carries straight on from the first frame.
        if (!loop || ov_pcm_seek(&file->vf, 0) != 0) break;
    }
    // Sticky: further calls fail at once until Seek clears it.
    ended = true;
    return false;
}

bool OggStream::Ensure(int64_t first, int64_t count) {
    // Drop what lies before the first frame wanted, keeping the window small.
    const int64_t drop = std::min<int64_t>(first - base, End() - base);
    // Erasing moves the rest of the window, so small drops wait until more than 4096 frames have
    // gathered. With base 0, end 6000 and first 5000, 5000 frames go and base becomes 5000.
    if (drop > 4096) {
        window.erase(window.begin(), window.begin() + static_cast<size_t>(drop) * channels);
        base += drop;
    }
    while (End() < first + count)
        if (!DecodeMore()) return false;
    return true;
}

void OggStream::Seek(int64_t frame) {
    // Wraps into one pass of the file: frame 2300 of a 1000-frame track becomes 300, which is also
    // the new base.
    if (length > 0) frame %= length;
    if (frame < 0) frame = 0;
    ov_pcm_seek(&file->vf, frame);
    window.clear();
    base = frame;
    ended = false;
}

}  // namespace platform
