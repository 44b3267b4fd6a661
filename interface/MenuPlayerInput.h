// The menu player's buttons, as the interface's screens read them: the pad of
// the player leading the menus, a press taken (consumed) once, and a press or
// held direction looked at without taking it.
#pragma once

#include <cstdint>

#include "engine/InputManager.h"
#include "game/Game.h"

namespace menuinput {

inline PlayerInput* MenuPlayerInput() {
    if (!gGame || !gGame->inputManager) return nullptr;
    const int32_t p = gGame->menuPlayer;
    return p >= 0 && p < kInputPlayers ? &gGame->inputManager->players[p] : nullptr;
}

// A press of the menu player, consumed when it happened.
inline bool TakePress(int32_t button) {
    PlayerInput* own = MenuPlayerInput();
    if (!own || !gGame->inputManager->WasPressed(button, *own)) return false;
    gGame->inputManager->Consume(button, *own);
    return true;
}

// A press, or a direction held (directions read as pressed while held), left
// for whoever reads it next.
inline bool Pressed(int32_t button) {
    PlayerInput* own = MenuPlayerInput();
    return own && gGame->inputManager->WasPressed(button, *own);
}

}  // namespace menuinput
