// The ankh's revival: when a player who owns the ankh dies the entity pass
// makes three linked effects one tile above them (flash, glow and the reviving
// effect) and only these run until the revival ends. The flash flies to the
// view centre, whites out the screen and brings the players back to the
// level's entrance (or the ice chamber's door); the reviving effect beats the
// owners' hearts back and breaks the ankh; the glow fades and ends the
// revival.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/SoundSystem.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr int32_t kFlashSoundStep = 51;
constexpr int32_t kRevivalStep = 100;
constexpr int32_t kBeatsToBreak = 4;  // the heartbeat that uses the ankh up
constexpr int32_t kBreakStep = 10;    // of the ending count
constexpr int32_t kEndStep = 40;
constexpr int32_t kGlowFadeFrom = 30;
constexpr int32_t kBrokenAnkhFrame = 1;
constexpr int32_t kAngryShopMusic = 2;
constexpr int32_t kAreaMusic = 0;

EntityItem* ItemOf(Entity* e) {
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}

void SoundAtView(const char* name) {
    const float vx = gCamera ? gCamera->x : 0.0f, vy = gCamera ? gCamera->y : 0.0f;
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAt(name, vx, vy);
}

void SetScreenEffect(float a, float b, float c, float d) {
    gGame->screenEffectParams[0] = a;
    gGame->screenEffectParams[1] = b;
    gGame->screenEffectParams[2] = c;
    gGame->screenEffectParams[3] = d;
}

void Grow(Entity& e, float by) {
    e.width += by;
    e.height += by;
}

// Step 100 of the flash: every player back to the return point, the ankh
// owners at 0 hit points for the heartbeats to fill.
void BringPlayersBack() {
    Game& game = *gGame;
    Level* level = game.level;
    const bool iceChamber = game.kind15RoomPlaced != 0;
    float rx = 0.0f, ry = 0.0f;
    if (level) {
        rx = iceChamber ? level->altExitX : level->entranceX;
        ry = iceChamber ? level->altExitY : level->entranceY;
    }
    EntityActive* token = nullptr;
    if (EntityList* list = game.entityList) {
        for (int32_t i = 0; i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (!e || e->kind != KIND_ITEM) continue;
            auto* item = static_cast<EntityItem*>(e);
            if (e->type == TYPE_BALL_AND_CHAIN) {
                item->x = rx;
                item->y = ry;
                item->velocityX = item->velocityY = 0.0f;
            } else if (e->type == TYPE_LEADER_TOKEN && !token) {
                token = item;
            }
        }
    }
    bool hedjetMade = false;
    for (int p = 0; p < kMaxPlayers; ++p) {
        PlayerRecord& record = game.playerRecords[p];
        if (!game.players[p] && record.ankh && record.joined) game.SpawnPlayer(p, false, false);
        EntityPlayer* player = game.players[p];
        if (!player) continue;
        if (token) {
            token->x = rx;
            token->y = ry;
        }
        player->x = rx;
        player->y = ry;
        if (iceChamber) {
            player->frozenTimer = 0;
            ResetIceBackgrounds();
            if (!hedjetMade) {
                items::Create(rx, ry + 2.0f, TYPE_HEDJET);
                hedjetMade = true;
            }
            SoundAtView("secret.wav");
        }
        player->stunned = 0;
        player->stunTimer = 0;
        player->blinkTimer = 0;
        player->alpha = 1.0f;
        player->velocityX = player->velocityY = 0.0f;
        player->noGravity = 0;
        player->physicsEnabled = 1;
        player->fallDistance = 0.0f;
        player->hidden = 0;
        player->SetAnimation(0);
        if (record.ankh) {
            record.health = 0;
            player->hitPoints = 0;
        }
        game.deathCause = 0;
    }
    SoundAtView("ankhflashback.wav");
    game.kind15RoomPlaced = 0;
    if (token) {
        token->Update();
        if (auto* t = ItemOf(token); t && t->partner) {
            t->attachedTo = t->partner;
            t->Update();
        }
    }
}

}  // namespace

void EntityItem::UpdateAnkhFlash() {
    if (!gGame) return;
    const float tx = gCamera ? gCamera->x : x, ty = (gCamera ? gCamera->y : y) + 1.0f;
    const float dx = tx - x, dy = ty - y;
    const bool approaching = counterA == 0 && std::sqrt(dx * dx + dy * dy) > 0.01f;
    if (approaching) {
        x += dx * 0.2f;
        y += dy * 0.2f;
    } else {
        x = tx;
        y = ty;
        counterA = 1;
    }
    if (Entity* light = gGame->cameraLight) {
        light->x = x;
        light->y = y - 1.0f;
    }
    if (approaching) return;

    const int32_t s = ++stage;
    if (s == kFlashSoundStep) SoundAtView("ankhflash.wav");
    if (s >= kFlashSoundStep && s < kRevivalStep) {
        if (height < 100.0f) {
            width *= 1.25f;
            height *= 1.25f;
        }
        if (alpha < 1.0f) alpha += 0.1f;
        SetScreenEffect(1.0f, 1.0f, 1.0f, 1.0f);
        if (gGame->screenFade < 1.0f) gGame->screenFade += 0.025f;
    }
    if (s == kRevivalStep) BringPlayersBack();
    if (s >= kRevivalStep) {
        width *= 0.85f;
        height *= 0.85f;
        if (alpha > 0.0f && height < 4.0f) alpha -= 0.1f;
        if (gGame->screenFade > 0.25f && height < 15.0f) gGame->screenFade -= 0.04f;
        if (height < 0.02f) pendingRemoval = 1;
    }
}

void EntityItem::UpdateAnkhGlow() {
    if (partner) {
        x = partner->x;
        y = partner->y;
    } else if (counterA == 0) {
        counterA = 1;
    }
    if (counterA > 1) {
        ++counterA;
        for (float& c : lightColor) c *= 0.8f;
        lightRadius *= 0.8f;
        if (counterA >= kGlowFadeFrom) {
            alpha -= 0.04f;
            width *= 1.02f;
            height *= 1.02f;
            if (gGame) gGame->subState = SUB_NORMAL;
        }
    }
    if (alpha <= 0.01f) pendingRemoval = 1;
}

void EntityItem::Heartbeat() {
    if (!gGame) return;
    for (int p = 0; p < kMaxPlayers; ++p) {
        EntityPlayer* player = gGame->players[p];
        PlayerRecord& record = gGame->playerRecords[p];
        if (!player || !record.ankh) continue;
        // One count per owner and beat: with two owners the count reaches
        // four after two beats, so each leaves with two hit points and only
        // the owner counted fourth gives up the ankh.
        ++counterA;
        ++player->hitPoints;
        ++record.health;
        if (gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener("heartbeat.wav");
        if (counterA >= kBeatsToBreak) record.ankh = 0;
    }
}

void EntityItem::UpdateAnkhRevival() {
    EntityItem* glow = ItemOf(partner);
    if (glow && glow->counterA == 0) return;
    angle += 0.01f;
    if (stage == 0 && alpha < 1.0f) {
        alpha += 0.05f;
        Grow(*this, 0.04f);
        if (glow) Grow(*glow, 0.03f);
        if (alpha >= 1.0f) {
            stage = 1;
            Heartbeat();
        }
    } else if (stage == 1 && alpha > 0.0f) {
        alpha -= 0.05f;
        Grow(*this, -0.02f);
        if (glow) Grow(*glow, -0.015f);
        if (alpha <= 0.0f) stage = counterA >= kBeatsToBreak ? 3 : 0;
    } else if (stage >= 3) {
        ++stage;
        if (stage == kBreakStep) {
            if (glow) {
                glow->SetFrame(kBrokenAnkhFrame);
                glow->counterA = 2;
            }
            SoundAtView("ankhbreak.wav");
            if (gGame) {
                SetScreenEffect(0.0f, 0.0f, 0.0f, 1.0f);
                gGame->screenFade = 0.0f;
            }
        }
        if (stage == kEndStep) {
            pendingRemoval = 1;
            if (gGame && gGame->soundSystem) {
                const bool angry = gGame->entityList && gGame->entityList->angryShopkeepers > 0;
                const int32_t slot = angry ? kAngryShopMusic : kAreaMusic;
                gGame->soundSystem->FadeInMusicSlot(slot);
                gGame->soundSystem->currentMusicSlot = slot;
            }
        }
    }
    if (partner) {
        x = partner->x;
        y = partner->y;
    }
}
