#include "creatures/AIBot.h"

#include "creatures/EntityPlayer.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "level/EntityBackground.h"

namespace {

constexpr int kPersonalities = 3;
constexpr int kMaxPersonalityDraws = 64;

bool PersonalityTaken(const AIBot* self, int personality) {
    if (!gGame) return false;
    for (EntityPlayer* player : gGame->players)
        if (player && player->bot && player->bot != self && player->bot->personality == personality)
            return true;
    return false;
}

}  // namespace

AIBot::AIBot(EntityPlayer* owner) : owner(owner) {
    // Redrawn while another bot has the same one; bounded, and when every
    // personality is taken the last draw stands.
    personality = static_cast<int32_t>(NextRandom() % kPersonalities);
    bool anyFree = false;
    for (int p = 0; p < kPersonalities; ++p) anyFree = anyFree || !PersonalityTaken(this, p);
    for (int draws = 1; anyFree && PersonalityTaken(this, personality) && draws < kMaxPersonalityDraws;
         ++draws)
        personality = static_cast<int32_t>(NextRandom() % kPersonalities);
    if (anyFree && PersonalityTaken(this, personality))
        for (int p = 0; p < kPersonalities; ++p)
            if (!PersonalityTaken(this, p)) personality = p;

    if (gGame) arena = gGame->state == STATE_DEATHMATCH || gGame->state == STATE_DEATHMATCH_RESULTS;
    if (owner) {
        originX = owner->x;
        originY = owner->y;
    }
    marker = new EntityBackground(0.0f, 0.0f, 1.0f, 1.0f);
    marker->type = 416;
    marker->depth = 30.0f;
    marker->textureMode = 2;
    if (gGame && gGame->textureManager) marker->texture = gGame->textureManager->FindById(17);
}

AIBot::~AIBot() {
    delete marker;
    marker = nullptr;
    if (owner && owner->input == ownInput) owner->input = nullptr;
    delete ownInput;
    ownInput = nullptr;
    if (!sharedRecord && owner) {
        delete owner->record;
        owner->record = nullptr;
    }
}

void AIBot::Update() {
    if (!gGame) return;
    const int32_t state = gGame->state;
    if (state != STATE_PLAYING && state != STATE_TUNNEL && state != STATE_DEATHMATCH) return;
    for (int i = 0; i < 4; ++i) scores[i] = static_cast<int32_t>(gGame->playerRecords[i].deathmatchScore);
}
