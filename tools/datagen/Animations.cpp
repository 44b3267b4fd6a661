// Writes Data/Animations/allanimations.wad from the sprite layout: one "!" header
// of two characters per group, then one line per entry, each line ending in a
// single newline, as the table's reader expects.
#include <cstdio>
#include <string>

#include "tools/datagen/Generator.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

std::string AnimationTableText() {
    const Layout& layout = SpriteLayout();
    std::string text;
    char line[96];
    for (int group = 0; group < ANIM_GROUPS_IN_USE; ++group) {
        text += "!";
        text += char('A' + group % 26);
        text += "\n";
        for (const AnimationEntryData& e : GroupEntries(layout, group)) {
            std::snprintf(line, sizeof line, "%d %d %d %d %d 0\n", e.id, e.first, e.last, e.ticks, e.loop);
            text += line;
        }
    }
    return text;
}

bool WriteAnimations(const Options& options, std::string& error) {
    const Layout& layout = SpriteLayout();
    if (!layout.error.empty()) {
        error = layout.error;
        return false;
    }
    for (int group = 0; group < ANIM_GROUPS_IN_USE; ++group) {
        if (layout.base[group] < 0) {
            error = "animation group " + std::to_string(group) + " has no art";
            return false;
        }
    }
    const std::string path = options.outDir + "/Animations/allanimations.wad";
    return WriteFileIfChanged(path, AnimationTableText(), error);
}

}  // namespace datagen
