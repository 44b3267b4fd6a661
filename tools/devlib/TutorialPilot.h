// Plays the tutorial through to its end by the real pad path, as a player
// who reads every sign would: each tutorial level's note pages turned with A
// as its fade-in shows them, each sign of the level visited in turn (set down
// on the floor under it, left standing there a moment), then the level's exit
// taken as the whole-run pilot takes one (set down on its door, then the door
// button), a journal page the tutorial opens on its own pressed away with A;
// after the third level's exit the camp's note pages are turned the same way
// and the run ends in the camp. A level restarted after a death skips the
// signs. One call per step, before the step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/Input.h"

class EntityPlayer;
class Game;

namespace whole_run {

class TutorialPilot {
public:
    explicit TutorialPilot(platform::PadState& pad) : pad(pad) {}

    struct Played {
        int32_t level;
        int firstStep;  // the step the level was first played
        int signs;      // signs visited on it
        int exitStep;   // the step its exit was taken (0: not yet)
        int restarts;   // times it was built again after a death
    };
    std::vector<Played> levels;
    int pagesTurned = 0;   // presses of A on the note pages
    int journalPages = 0;  // journal pages the tutorial opened and that were pressed away
    int campStep = 0;      // the step the camp was reached after the tutorial (0: not yet)
    bool done = false;     // back in the camp with its arrival settled

    void BeforeStep(Game& g);

private:
    static constexpr int kSignSteps = 45;     // steps left standing under each sign
    static constexpr int kCampSteps = 240;    // steps drawn in the camp before the run ends
    static constexpr int32_t kRestart = 777;  // the picture counter of a level built again after a death

    // A fresh press needs a step up first.
    void Tap(bool platform::PadState::*button, const platform::PadState& last);
    void PlayLevel(Game& g, EntityPlayer& hero, const platform::PadState& last);
    // Where the signs of the level stand that a player can stand under.
    void FindSigns(const Game& g);

    platform::PadState& pad;
    int steps = 0;
    int ticks = 0;
    int32_t levelOn = -1;
    bool restarted = false;
    std::vector<std::pair<float, float>> signs;
    size_t nextSign = 0;
    int standing = 0;  // steps spent at the current sign, or on the door
    bool onDoor = false;
    std::set<int32_t> toured;
};

}  // namespace whole_run
