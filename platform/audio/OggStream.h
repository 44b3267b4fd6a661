// A music file streamed from disk while it plays: decodes Ogg Vorbis a block at
// a time into a small window of frames, loops without a gap when asked and
// seeks by frame. Owned by the mixer, one per open stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class OggStream {
public:
    ~OggStream();
    // Null when the file is missing or not Ogg Vorbis. Folder and file names are
    // tried as given first, then matched without regard to case.
    static std::unique_ptr<OggStream> Open(const std::string& path, bool loop);

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    int64_t LengthFrames() const { return length; }
    bool Loops() const { return loop; }

    // Frames are numbered from the last seek on and keep counting across loops.
    // Ensures frames first..first+count-1 are decoded; false past the end of a
    // stream that does not loop. Frames before `first` may be dropped.
    bool Ensure(int64_t first, int64_t count);
    // Sample of channel c (0 or 1; a mono stream answers both) at frame index.
    float Sample(int64_t frame, int c) const {
        const int64_t i = frame - base;
        if (i < 0 || i >= static_cast<int64_t>(window.size() / channels)) return 0.0f;
        return window[static_cast<size_t>(i) * channels + (c < channels ? c : 0)];
    }
    // Restarts decoding at the frame (within one loop), renumbered as that frame.
    void Seek(int64_t frame);
    int64_t Base() const { return base; }
    int64_t End() const { return base + static_cast<int64_t>(window.size() / channels); }
    bool AtEnd() const { return ended; }

private:
    OggStream() = default;
    bool DecodeMore();

    struct File;
    std::unique_ptr<File> file;
    int channels = 0;
    int rate = 0;
    int64_t length = 0;
    bool loop = false;
    bool ended = false;
    int64_t base = 0;           // frame number of window[0]
    std::vector<float> window;  // interleaved
};

// The path as given when it exists, else the same path with each part matched
// case-insensitively against the folder's entries; empty when nothing matches.
std::string FindFileIgnoringCase(const std::string& path);

}  // namespace platform
