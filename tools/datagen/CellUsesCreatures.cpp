// The cell-use table's rows for the animated strips: each pose a behaviour
// switches to on the monster and player sheets, and the animated items and
// effects on the item, effect and explosion sheets (the swung tools, the
// flies, the turret, the rescue characters, the jetpack's flame, the blasts),
// and the rows for the animations of every figure. The poses come from the
// sprite layout, where every animation a behaviour plays is written beside
// the strip it shows and what it shows; a row here is one painted cell of
// such a strip, on each sheet that strip is drawn from.
#include <algorithm>
#include <deque>
#include <string>

#include "tools/datagen/CellUses.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

void AddCreatureCellUses(std::vector<CellUse>& uses) {
    // The purposes are made once and live as long as the table.
    static std::deque<std::string> purposes;
    const Layout& layout = SpriteLayout();
    std::vector<std::string> files;
    for (const auto& [file, strip] : layout.placed)
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    for (const std::string& file : files) {
        const char* name = nullptr;
        for (const auto& [placedFile, strip] : layout.placed)
            if (placedFile == file) name = placedFile.c_str();
        for (const PlacedStrip& strip : StripsOnSheet(layout, file)) {
            const std::string purpose = StripPurpose(layout, file, strip);
            purposes.push_back(purpose);
            for (int f = 0; f < strip.frames; ++f)
                uses.push_back(
                    {name, strip.cellWidth, strip.cellHeight, strip.firstCell + f, purposes.back().c_str()});
        }
    }
    // Every animation a behaviour plays, with what it shows; an index the
    // layout leaves clear is no use of anything.
    for (const GroupArt& g : layout.groups)
        for (const AnimDef& a : g.anims) {
            if (a.cell < 0 && g.rig.strips[a.strip].pose == Pose::None) continue;
            purposes.push_back(std::string(GroupName(g.group)) + " " + std::to_string(a.index) + ": " +
                               a.what);
            uses.push_back(AnimationUse(g.group, a.index, purposes.back().c_str()));
        }
}

}  // namespace datagen
