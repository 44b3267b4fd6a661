// A whole Game (GameFixture) standing in an adventure level: the play state,
// level 1, an open iris and a level built from an ASCII map (tools/devlib/AsciiMap.h
// has the legend), with helpers to put players, monsters and items into it
// and to count what the entity list holds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devlib/AsciiMap.h"

class PlayWorld : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SettleIn(STATE_PLAYING);
        game().levelNumber = 1;
    }

    EntityList& list() { return *game().entityList; }
    Level& level() { return *game().level; }

    void Load(const std::vector<std::string>& rows, int column0 = 0, int row0 = 0) {
        markers = ascii_level::Build(level(), rows, column0, row0);
    }
    ascii_level::Marker At(char marker) const { return markers.at(marker); }

    // A player of slot n with its record, in the list and in Game::players.
    EntityPlayer* AddPlayer(float x, float y, int n = 0, int32_t health = 4) {
        auto* p = new EntityPlayer(x, y);
        p->type = TYPE_PLAYER;
        p->record = &game().playerRecords[n];
        p->record->health = health;
        p->record->playerIndex = n;
        p->hitPoints = health;
        list().Add(p);
        game().players[n] = p;
        return p;
    }
    // A bare monster body of the type (no behaviour of its own).
    EntityMonster* AddMonster(float x, float y, int32_t type, int32_t hitPoints = 4) {
        auto* m = new EntityMonster(x, y);
        m->type = type;
        m->isBody = 1;
        m->hitPoints = hitPoints;
        list().Add(m);
        return m;
    }
    // Through the factory, added to the world.
    Entity* Make(float x, float y, int32_t type) { return game().CreateEntity(x, y, type, true); }

    int Count(const std::function<bool(const Entity&)>& test) {
        int n = 0;
        for (int32_t i = 0; i < list().count; ++i)
            if (list().entities[i] && test(*list().entities[i])) ++n;
        return n;
    }
    int CountType(int32_t type) {
        return Count([type](const Entity& e) { return e.type == type && !e.pendingRemoval; });
    }
    std::wstring Text(const wchar_t* key) { return game().GetString(key); }

    std::map<char, ascii_level::Marker> markers;
};
