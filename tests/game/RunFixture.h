// A Game ready to start a run the way character selection leaves it: the
// chosen slots joined and ready, their records fresh, the loader's destination
// set; with helpers that step until a state is reached.
#pragma once

#include <functional>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"

class RunFixture : public GameFixture {
protected:
    static constexpr uint32_t kBuildSeed = 1;

    // Joins the first `humans` slots, starts a new run and points the loader
    // at the destination.
    void StartRun(int humans = 1, int32_t destination = SUB_NORMAL) {
        for (int n = 0; n < kMaxPlayers; ++n) {
            CharSelectSlot& slot = ui().charSlots[n];
            slot.joined = slot.ready = n < humans ? 1 : 0;
            slot.bot = 0;
            slot.character = n;
            game().playerRecords[n].joined = n < humans ? 1 : 0;
        }
        game().joinedPlayers = humans;
        // Generated levels from a known seed (each level gets this plus its number).
        game().fixedBuildSeed = kBuildSeed;
        game().NewRun(false);
        game().state = STATE_LOADING;
        game().subState = destination;
        game().loadProgress = 0;
    }
    // Steps (with the frame's fade ease) until the test holds; false after limit steps.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game().Step();
            ui().EaseFadeOverlay();
        }
        return done();
    }
    bool StepUntilState(int32_t state, int limit = 600) {
        return StepUntil([&] { return game().state == state; }, limit);
    }
    int LivingPlayers() {
        int n = 0;
        for (EntityPlayer* p : game().players)
            if (p && p->hitPoints > 0) ++n;
        return n;
    }
    // Entities of a type in the world (marked ones included).
    int CountType(int32_t type) {
        int n = 0;
        const EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type) ++n;
        return n;
    }
    void KillEveryone() {
        for (EntityPlayer* p : game().players)
            if (p) p->hitPoints = 0;
    }
};
