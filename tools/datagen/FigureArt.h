// Parametric figures posed per frame: the humanoid (player characters and the
// two-legged monsters) and the other body plans (snakes, spiders, bats, frogs,
// fish, insects, blobs, beasts, bosses), plus the animated items. The sprite
// sheet painter calls PaintFigureFrame for every frame of every placed strip.
#pragma once

#include <string>

#include "tools/datagen/Canvas.h"
#include "tools/datagen/SpriteLayout.h"

namespace datagen {

// One frame (frame 0..frames-1 of the strip) of a placed strip, on the sheet file.
void PaintFigureFrame(Canvas& canvas, const std::string& file, const PlacedStrip& strip, int frame,
                      CellArea cell);

// The humanoid's looks.
enum class Head {
    Human,
    Skull,
    Bird,
    Croc,
    Jackal,
    Horse,
    Ox,
    Alien,
    BigAlien,
    Tiki,
    Helm,
    Fur,
    Mummy,
    Devil,
    Monkey,
    Dog,
};
enum class Hat {
    None,
    Miner,
    Bandana,
    Cap,
    Crown,
    Turban,
    Pith,
    Beanie,
    Hood,
    Tophat,
    HardHat,
    Bow,
    Jiangshi
};

struct Look {
    Color skin = Rgb(0xf0c090);
    Color shirt = Rgb(0xd06020);
    Color pants = Rgb(0x6a4a30);
    Color boots = Rgb(0x4a3020);
    Color hair = Rgb(0x5a3a20);
    Color hatColor = Rgb(0xc08040);
    Color eye = Rgb(0x201010);
    Head head = Head::Human;
    Hat hat = Hat::None;
    float headSize = 1.0f;  // relative to the standard head
    float bodySize = 1.0f;  // relative width of torso and limbs
    float height = 1.0f;    // relative height of the figure
    bool robe = false;      // a dress or robe instead of trousers
    bool beard = false;
    bool longHair = false;
    bool cape = false;
    Color capeColor = Rgb(0x801020);
    bool wings = false;
    Color wingColor = Rgb(0x604030);
    bool tail = false;
    bool glow = false;  // lava or magic light around the figure
    Color glowColor = Rgb(0xff8020);
    bool ghostly = false;  // pale and see-through below the waist
    int weapon = 0;        // 0 none, 1 club, 2 shotgun, 3 spear, 4 sword, 5 staff, 6 trident, 7 mattock
    bool shield = false;
};

void PaintHumanoid(Canvas& canvas, const Look& look, Pose pose, int frame, int frames, CellArea cell);
Look PlayerLook(const std::string& file);

// The other body plans, in CreatureArt.cpp.
void PaintCreature(Canvas& canvas, const std::string& file, Figure figure, Pose pose, int frame, int frames,
                   CellArea cell);

}  // namespace datagen
