#include "creatures/EntityPlayer.h"

#include "creatures/AIBot.h"
#include "game/Game.h"

EntityPlayer::EntityPlayer(float x, float y) : EntityActive(x, y) {
    kind = KIND_PLAYER;
    hitPoints = 4;
    walkSpeed = 0.09f;
    runSpeed = 0.18f;
    crawlSpeed = 0.05f;
    jumpSpeed = 0.142f;
    isBody = 1;
    tracksFall = 1;
    if (!gGame) return;
    inputManager = gGame->inputManager;
    const bool firstCampVisit =
        gGame->state == STATE_LOBBY && gGame->saveData.campProgress == 0 && gGame->joinedPlayers == 1;
    if (gGame->darkLevel || firstCampVisit) {
        lightColor[0] = lightColor[1] = lightColor[2] = 0.09f;
        lightRadius = 2.5f;
        castsLight = 1;
    } else if (gGame->wormLevel) {
        lightColor[0] = 0.03f;
        lightColor[1] = 0.02f;
        lightColor[2] = 0.01f;
        lightRadius = 8.0f;
        castsLight = 1;
    }
}

EntityPlayer::~EntityPlayer() {
    if (gGame)
        for (EntityPlayer*& slot : gGame->players)
            if (slot == this) slot = nullptr;
    delete bot;
    bot = nullptr;
}

void EntityPlayer::Update() {
    if (!gGame) return;
    // Walking into the tunnel room where the shortcut builder waits starts his dialogue.
    if (gGame->state == STATE_TUNNEL && gGame->players[gGame->leadPlayer] == this && x < 19.0f &&
        gGame->subState == SUB_TO_TUNNEL && gGame->tunnelBuilderPresent)
        gGame->subState = SUB_TUNNEL_TALK;
}

void EntityPlayer::OnTouch(EntityActive*) {}

void EntityPlayer::Die() {}

void EntityPlayer::BeginCollisionPass() {
    shieldShoved = 0;
}

void EntityPlayer::PrePhysics() {}

void EntityPlayer::TryGrabLedge() {
    if (frozenTimer > 0 || stunned || onGround || climbing || attacking) return;
    if (velocityY >= 0.0f || !grabState) return;
    // The ledge and tree-trunk probes need the level's tile queries, which the
    // creature code brings.
}
