// A whole game on a level the generator builds from a fixed seed, played by
// player 0 through pad 0 as the playtest world plays it (the step and its
// frame routines are Playtest's), with a few lookups the level tests share.
#pragma once

#include <string>
#include <vector>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "tests/support/Playtest.h"
#include "tools/devlib/PlayerScript.h"

class LevelRun : public Playtest {
protected:
    // Plays the script, one set of controls per step.
    void Play(const std::string& script) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) StepWith(s);
    }

    EntityActive* First(int32_t type) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval)
                return static_cast<EntityActive*>(list.entities[i]);
        return nullptr;
    }
    // Entities of the type in the world, those marked for removal left out.
    int Count(int32_t type) {
        int n = 0;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval) ++n;
        return n;
    }
};
