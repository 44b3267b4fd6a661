// Every sprite animation of the game: for each of 80 animation groups (one per
// kind of animated entity, see AnimationGroups.h) 40 entries with a frame range,
// a speed and a loop point. Loaded once by the Game's scene set-up and read by
// EntityActive's frame advance through a pointer to a group's first entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AnimationGroups.h"

struct AnimEntry {
    int32_t id = -1;            // index within the group as the file gives it; -1 undefined
    int32_t firstFrame = 0;     // cell index in the entity's texture grid
    int32_t lastFrame = 0;      // last cell index
    int32_t ticksPerFrame = 0;  // steps each frame is shown
    int32_t loopFrame = 0;      // frame to continue from after the last one
};

constexpr const char* kAnimationFile = "Data/Animations/allanimations.wad";

class AnimationTable {
public:
    AnimationTable();

    // Reads the table; a missing or damaged file is fatal ("Error initializing
    // animation data."), with the reason on stderr.
    void Load(const std::string& path = kAnimationFile);

    // Parses the text of the file into a fresh table. Returns false with a reason
    // for data the table cannot hold (an entry before the first group, an id
    // outside 0..39, more than 80 groups, a line that is not six integers).
    bool Parse(const uint8_t* data, size_t size, std::string& error);

    // The first of the 40 entries of a group, or null for a number outside 0..79.
    const AnimEntry* Group(int group) const;
    // Entry index of a group, taken modulo 40; a negative index wraps into 0..39
    // rather than reading before the group. An undefined group gives an undefined entry.
    const AnimEntry& Entry(int group, int index) const;
    // Groups the last parse opened.
    int GroupCount() const { return groupCount; }

    AnimEntry entries[kAnimationGroupCapacity][kAnimationsPerGroup];

private:
    void Clear();
    int groupCount = 0;
};
