// What really happened in the world since the last look, read from the real
// systems, for the developer tool's traces: the sounds the mixer played (with
// how often), the particle emitters started (by the cell they draw), the
// entities the factory made and those that went (found by diffing the entity
// list), the terrain tiles broken, backdrops added, the camera's shake, the
// music slots, the interface's message line and the journal pages met.
// Look once a step, after the removal of marked entities: an entity that
// went at the end of a step is then no longer listed, so one made later in
// the same memory still shows as new.
#pragma once

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/JournalSection.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "tools/devlib/HeardSounds.h"

namespace devtool {

class WorldWatch {
public:
    // Remembers the world as it is now, so that only later changes show.
    void Reset(const Game& game) { Since(game); }

    // The changes since the last look as one line, each ended by "; ".
    std::string Since(const Game& game) {
        std::string line;
        for (const HeardSounds::Played& p : heard.Counted(game.soundSystem))
            line += p.name + Times(p.times) + "; ";
        line += Emitters(game);
        line += Entities(game);
        line += Terrain(game);
        if (gCamera && (gCamera->shakeSteps > shakeSteps || gCamera->shakeMagnitude > shakeMagnitude) &&
            watched)
            line += "shake " + std::to_string(gCamera->shakeSteps) + " steps at " +
                    std::to_string(gCamera->shakeMagnitude) + "; ";
        if (gCamera) shakeSteps = gCamera->shakeSteps, shakeMagnitude = gCamera->shakeMagnitude;
        line += Music(game);
        line += Interface(game);
        watched = true;
        return line;
    }

private:
    static std::string Times(int n) { return n > 1 ? " x" + std::to_string(n) : ""; }
    static std::string TypeName(int32_t type) {
        const CatalogueEntry* entry = FindCatalogueEntry(type);
        return entry ? entry->name : std::to_string(type);
    }
    static std::string Narrow(const wchar_t* text) {
        std::string s;
        for (; text && *text; ++text) s += *text < 128 ? static_cast<char>(*text) : '?';
        return s;
    }

    std::string Emitters(const Game& game) {
        std::string line;
        const ParticleSystem* particles = game.particleSystem;
        if (!particles) return line;
        std::map<int32_t, int> byCell;  // the effects drawn from one sheet cell look alike
        for (int32_t i = 0; i < particles->count; ++i)
            if (particles->emitters[i]->serial > lastEmitter) ++byCell[particles->emitters[i]->frame];
        if (watched)
            for (const auto& [cell, n] : byCell)
                line += "effect cell " + std::to_string(cell) + Times(n) + "; ";
        lastEmitter = particles->startedEmitters;
        return line;
    }

    std::string Entities(const Game& game) {
        std::string line;
        const EntityList* list = game.entityList;
        if (!list) return line;
        std::set<const Entity*> now;
        std::map<int32_t, int> made, gone;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (!e) continue;
            now.insert(e);
            if (!listed.count(e)) ++made[e->type];
        }
        for (const auto& [e, type] : listed)
            if (!now.count(e)) ++gone[type];
        if (watched) {
            for (const auto& [type, n] : made) line += "made " + TypeName(type) + Times(n) + "; ";
            for (const auto& [type, n] : gone) line += "gone " + TypeName(type) + Times(n) + "; ";
        }
        listed.clear();
        for (const Entity* e : now) listed[e] = e->type;
        return line;
    }

    std::string Terrain(const Game& game) {
        std::string line;
        const Level* level = game.level;
        if (!level) return line;
        int tileCount = 0;
        for (const Entity* tile : level->tiles) tileCount += tile ? 1 : 0;
        if (watched && tileCount < tiles) line += "tiles broken " + std::to_string(tiles - tileCount) + "; ";
        if (watched && level->decorationCount > decorations)
            line += "backdrops added " + std::to_string(level->decorationCount - decorations) + "; ";
        tiles = tileCount;
        decorations = level->decorationCount;
        return line;
    }

    std::string Music(const Game& game) {
        std::string line;
        if (!game.soundSystem) return line;
        for (int i = 0; i < kMusicSlotCount; ++i) {
            const char* name = game.soundSystem->musicSlots[i].name;
            if (watched && music[i] != name)
                line +=
                    "music slot " + std::to_string(i) + (*name ? std::string(" ") + name : " stops") + "; ";
            music[i] = name;
        }
        return line;
    }

    std::string Interface(const Game& game) {
        std::string line;
        const UserInterface* ui = game.userInterface;
        if (!ui) return line;
        const std::string text = Narrow(ui->messageLine1);
        if (watched && text != message && !text.empty()) line += "message \"" + text + "\"; ";
        message = text;
        int met = 0;
        for (const JournalSection& section : ui->journalSections)
            for (int i = 0; i < section.count; ++i) met += section.entries[i].seen ? 1 : 0;
        if (watched && met > pages) line += "journal pages met " + std::to_string(met - pages) + "; ";
        pages = met;
        return line;
    }

    HeardSounds heard;
    uint32_t lastEmitter = 0;
    std::map<const Entity*, int32_t> listed;
    int tiles = 0, decorations = 0, pages = 0;
    int32_t shakeSteps = 0, shakeMagnitude = 0;
    std::string music[kMusicSlotCount];
    std::string message;
    bool watched = false;  // the first look only remembers
};

}  // namespace devtool
