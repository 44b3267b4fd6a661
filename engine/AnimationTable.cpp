// The animation file is a character stream: each step reads one character; a
// '!' plus one more character opens the next group, anything else is followed
// by six integers (id, first, last, ticks per frame, loop frame, unused).
#include "engine/AnimationTable.h"

#include <cstdio>
#include <vector>

#include "engine/Files.h"

namespace {

constexpr const char* kAnimationError = "Error initializing animation data.";

// Reads the stream the way the table's format expects; carriage returns are
// dropped so that a file saved with CR LF line ends reads like one with LF.
class AnimationStream {
public:
    AnimationStream(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool NextChar(char& c) {
        SkipCarriageReturns();
        if (pos >= size) return false;
        c = static_cast<char>(data[pos++]);
        return true;
    }

    // Skips white space; false at the end of the data, else the next character.
    bool PeekAfterSpace(char& c) {
        SkipSpace();
        if (pos >= size) return false;
        c = static_cast<char>(data[pos]);
        return true;
    }

    // One decimal integer after optional white space; false when none is there
    // or it does not fit 32 bits.
    bool NextInt(int32_t& value) {
        SkipSpace();
        size_t p = pos;
        bool negative = false;
        if (p < size && (data[p] == '-' || data[p] == '+')) negative = data[p++] == '-';
        if (p >= size || data[p] < '0' || data[p] > '9') return false;
        int64_t v = 0;
        while (p < size && data[p] >= '0' && data[p] <= '9') {
            v = v * 10 + (data[p++] - '0');
            if (v > 2147483648LL) return false;
        }
        if (negative) v = -v;
        if (v > 2147483647LL || v < -2147483648LL) return false;
        value = static_cast<int32_t>(v);
        pos = p;
        return true;
    }

private:
    void SkipCarriageReturns() {
        while (pos < size && data[pos] == '\r') ++pos;
    }
    void SkipSpace() {
        while (pos < size && (data[pos] == ' ' || data[pos] == '\t' || data[pos] == '\n' ||
                              data[pos] == '\r' || data[pos] == '\v' || data[pos] == '\f'))
            ++pos;
    }

    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

}  // namespace

AnimationTable::AnimationTable() {
    Clear();
}

void AnimationTable::Clear() {
    for (auto& group : entries)
        for (AnimEntry& entry : group) entry = AnimEntry{};
    groupCount = 0;
}

bool AnimationTable::Parse(const uint8_t* data, size_t size, std::string& error) {
    Clear();
    AnimationStream stream(data, size);
    int group = -1;
    int line = 0;
    char c = 0;
    while (stream.NextChar(c)) {
        if (c == '!') {
            char name = 0;
            stream.NextChar(name);
            ++group;
            if (group >= kAnimationGroupCapacity) {
                error = "more than " + std::to_string(kAnimationGroupCapacity) + " animation groups";
                Clear();
                return false;
            }
            groupCount = group + 1;
            continue;
        }
        // The character that ends the previous line; what follows is an entry, the
        // next header (two headers in a row), or white space up to the end.
        char next = 0;
        if (!stream.PeekAfterSpace(next)) break;
        if (next == '!') continue;
        ++line;
        int32_t v[6];
        for (int32_t& value : v) {
            if (!stream.NextInt(value)) {
                error = "entry " + std::to_string(line) + " is not six integers";
                Clear();
                return false;
            }
        }
        if (group < 0) {
            error = "entry " + std::to_string(line) + " comes before the first group";
            Clear();
            return false;
        }
        if (v[0] < 0 || v[0] >= kAnimationsPerGroup) {
            error = "entry " + std::to_string(line) + " has id " + std::to_string(v[0]) + " outside 0.." +
                    std::to_string(kAnimationsPerGroup - 1);
            Clear();
            return false;
        }
        AnimEntry& entry = entries[group][v[0]];
        entry.id = v[0];
        entry.firstFrame = v[1];
        entry.lastFrame = v[2];
        entry.ticksPerFrame = v[3];
        entry.loopFrame = v[4];
    }
    return true;
}

void AnimationTable::Load(const std::string& path) {
    std::vector<uint8_t> text;
    if (LoadFile(path, text) < 0) FatalError(kAnimationError);
    std::string error;
    if (!Parse(text.data(), text.size(), error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        FatalError(kAnimationError);
    }
}

const AnimEntry* AnimationTable::Group(int group) const {
    if (group < 0 || group >= kAnimationGroupCapacity) return nullptr;
    return entries[group];
}

const AnimEntry& AnimationTable::Entry(int group, int index) const {
    static const AnimEntry kUndefined{};
    const AnimEntry* first = Group(group);
    if (!first) return kUndefined;
    return first[((index % kAnimationsPerGroup) + kAnimationsPerGroup) % kAnimationsPerGroup];
}
