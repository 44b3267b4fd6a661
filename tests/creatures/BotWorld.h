// The computer player test world: a PlayerWorld whose bodies can be given a
// bot as the spawning code gives one (its own controller record on the bot
// pad map), the bot's planned path drawn onto the ASCII map, and whole
// entity-pass steps until something holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/AIBot.h"
#include "engine/Random.h"
#include "tests/creatures/PlayerWorld.h"

class BotWorld : public PlayerWorld {
protected:
    // Turns the body of slot index into a computer player.
    AIBot* MakeBot(EntityPlayer* body, bool arena) {
        auto* bot = new AIBot(body);
        bot->arena = arena ? 1 : 0;
        auto* input = new PlayerInput();
        input->ClearFlags();
        input->enabled = 1;
        input->padMap = {BUTTON_X, BUTTON_A, BUTTON_B, BUTTON_Y, BUTTON_RT, BUTTON_RB, 0};
        bot->ownInput = input;
        body->input = input;
        body->bot = bot;
        return bot;
    }

    // A bot standing at a marker, in the play state or the deathmatch.
    AIBot* BotAt(char marker, bool arena, int index = 0) {
        const auto m = At(marker);
        EntityPlayer* body = Spawn(m.x, m.y, index);
        return MakeBot(body, arena);
    }

    // Plans from the bot's position to a fixed goal tile, the grid centred on
    // (originX, originY).
    static void PlanTo(AIBot& bot, float goalX, float goalY, float originX, float originY) {
        bot.originX = originX;
        bot.originY = originY;
        bot.needGoal = 0;
        bot.goalX = static_cast<int32_t>(goalX);
        bot.goalY = static_cast<int32_t>(goalY);
        bot.approachOffset = 0;
        bot.PlanPath();
    }

    // The cells of the linked path from the start, at most one per grid cell.
    static std::vector<const PathCell*> PathOf(const AIBot& bot) {
        std::vector<const PathCell*> cells;
        for (const PathCell* c = bot.startCell; c && cells.size() < kBotGridCells; c = c->next)
            cells.push_back(c);
        return cells;
    }

    // The map with the path's cells drawn as '*' over the empty cells.
    std::vector<std::string> MapWithPath(const AIBot& bot) const {
        std::vector<std::string> rows = Map();
        for (const PathCell* c : PathOf(bot)) {
            const int column = c->tileX - mapColumn;
            const int row = (kGridRows - c->tileY) - mapRow;
            if (row < 0 || row >= static_cast<int>(rows.size())) continue;
            if (column < 0 || column >= static_cast<int>(rows[row].size())) continue;
            char& ch = rows[row][column];
            if (ch == '.' || ch == ' ' || (ch >= 'a' && ch <= 'z')) ch = '*';
        }
        return rows;
    }

    static std::string Joined(const std::vector<std::string>& rows) {
        std::string s;
        for (const std::string& r : rows) s += r + "\n";
        return s;
    }

    // Steps the world until the test holds; the steps taken, or -1.
    template <typename Test>
    int StepUntil(Test test, int limit) {
        for (int n = 1; n <= limit; ++n) {
            StepWorld();
            if (test()) return n;
        }
        return -1;
    }
};
