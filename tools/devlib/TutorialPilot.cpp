// The tutorial pilot's play, step by step: see TutorialPilot.h.
#include "tools/devlib/TutorialPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "creatures/EntityPlayer.h"
#include "engine/InputManager.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tools/devlib/WholeRunPilot.h"

namespace whole_run {

// Presses the button only if the last step's pad had it up, so calls in a row give separate
// presses on every other step instead of one long hold.
void TutorialPilot::Tap(bool platform::PadState::*button, const platform::PadState& last) {
    if (!(last.*button)) pad.*button = true;
}

// Rebuilds the list of reading spots in decoration order and starts the tour from its first. Up to
// four heights are tried for each sign: with baseY 50 and rock at 50 and 49, the spot is 48. A
// sign with rock at all four gets no spot.
void TutorialPilot::FindSigns(const Game& g) {
    signs.clear();
    nextSign = 0;
    const Level& level = *g.level;
    const int32_t count = std::clamp(level.decorationCount, 0, kMaxDecorations);
    for (int32_t i = 0; i < count; ++i) {
        const auto* sign = dynamic_cast<const EntityBackground*>(level.decorations[i]);
        if (!sign || (sign->type != TYPE_TUTORIAL_SIGN && sign->type != TYPE_BG_TUTORIAL_CAVE)) continue;
        // Under the board's middle, where a reader stands; a painting on
        // the rock itself is read from the nearest open cell below it.
        for (float dy = 0.0f; dy >= -3.0f; dy -= 1.0f) {
            if (level.IsSolidAt(sign->baseX, sign->baseY + dy, true)) continue;
            signs.emplace_back(sign->baseX, sign->baseY + dy);
            break;
        }
    }
}

// Runs once per step while the hero can be steered: first every sign in turn, then the exit.
// `standing` counts the steps since the last change of place and is zeroed at each one.
void TutorialPilot::PlayLevel(Game& g, EntityPlayer& hero, const platform::PadState& last) {
    Level& level = *g.level;
    ++standing;
    if (nextSign < signs.size()) {
        const float x = signs[nextSign].first, y = signs[nextSign].second;
        // The counter was raised above, so 1 is the first step at this sign: he is placed once and
        // then left there until kSignSteps.
        if (standing == 1) SetDown(hero, x, y);
        if (standing >= kSignSteps) {
            ++nextSign;
            ++levels.back().signs;
            standing = 0;
        }
        return;
    }
    if (!onDoor) {
        SetDown(hero, level.exitX, level.exitY);
        onDoor = true;
        standing = 0;
    } else if (hero.onGround &&
               (std::fabs(level.exitY - hero.y) >= 0.6f || std::fabs(level.exitX - hero.x) > 3.0f)) {
        onDoor = false;  // knocked off it: set down again
    } else if (hero.onGround && std::fabs(level.exitX - hero.x) > 0.3f) {
        // Near the door but over 0.3 to one side he walks: with exitX 20 and hero.x 21.5 the stick
        // goes fully left.
        pad.thumbX = level.exitX < hero.x ? -32767 : 32767;
    } else if (hero.onGround && standing % 10 == 5) {
        // Pressed at counts 5, 15, 25 and so on, so a press that did not take him out is tried
        // again.
        Tap(&platform::PadState::rightShoulder, last);
    }
}

// Chooses the pad for the coming step from the game's state. `steps` is raised first, so the step
// numbers recorded below are steps - 1.
void TutorialPilot::BeforeStep(Game& g) {
    ++steps;
    ++ticks;
    const platform::PadState last = pad;
    // Starting from an empty pad lets go of every button and the stick on any path that returns
    // early.
    pad = platform::PadState{};
    const bool tutorial = g.subState == SUB_TO_TUTORIAL || g.state == STATE_TUTORIAL;

    // A fade-out with kRestart set is a rebuild, not an exit. A zero exitStep means not yet left,
    // so each visit is recorded once.
    if (g.state == STATE_LEVEL_FADE_OUT && onDoor && !levels.empty() && !levels.back().exitStep &&
        g.tutorialPictureCounter != kRestart) {
        levels.back().exitStep = steps - 1;
        onDoor = false;
        std::printf("play: tutorial level %d left by its exit at step %d\n", levels.back().level, steps - 1);
    }
    if (g.state == STATE_LEVEL_FADE_IN) {
        // The note pages: A turns each once the fade has let them show.
        const UserInterface* ui = g.userInterface;
        if (ui && ui->fadeOverlay && ui->fadeOverlay->alpha <= 0.0f && g.tutorialPictureCounter == 1 &&
            ticks % 20 == 19 && !last.a) {
            pad.a = true;
            ++pagesTurned;
        }
        // Remembered here because the level is only taken up again later, once the hero can be
        // steered; that block clears it.
        if (g.tutorialPictureCounter == kRestart) restarted = true;
        return;
    }
    if (g.state == STATE_PAUSED && g.previousState == STATE_TUTORIAL) {
        // A page of the tutorial's own journal section, opened by itself.
        if (ticks % 30 == 29 && !last.a) {
            pad.a = true;
            ++journalPages;
        }
        return;
    }
    if (g.state == STATE_LOBBY && g.irisRadius >= 1500.0f && !levels.empty() && levels.back().exitStep) {
        if (!campStep) {
            campStep = steps - 1;
            std::printf("play: back in the camp from tutorial level %d at step %d\n", levels.back().level,
                        campStep);
        }
        // Counted from the first step seen in the camp, where the difference is 0.
        done = steps - 1 - campStep >= kCampSteps;
        return;
    }
    if (g.state != STATE_TUTORIAL || !tutorial) return;
    EntityPlayer* hero = g.players[0];
    if (!hero || !g.level || g.irisRadius < 1500.0f || !hero->controllable || hero->scripted ||
        hero->hitPoints <= 0)
        return;
    if (levelOn != g.levelNumber || restarted) {
        if (levelOn != g.levelNumber) {
            levels.push_back({g.levelNumber, steps - 1, 0, 0, 0});
            std::printf("play: tutorial level %d played from step %d\n", g.levelNumber, steps - 1);
        } else {
            ++levels.back().restarts;
            std::printf("play: tutorial level %d built again after a death at step %d\n", g.levelNumber,
                        steps - 1);
        }
        levelOn = g.levelNumber;
        // The signs are toured only on the first visit to a level. After a restart the list is
        // emptied, so PlayLevel goes straight to the door.
        if (!restarted && toured.insert(g.levelNumber).second)
            FindSigns(g);
        else
            signs.clear(), nextSign = 0;
        restarted = false;
        standing = 0;
        onDoor = false;
    }
    PlayLevel(g, *hero, last);
}

}  // namespace whole_run
