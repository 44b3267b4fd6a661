// Every item: pickups, weapons, bombs and ropes, containers, traps, scenery
// that moves, and the figures of the ending scenes. The factory makes it for
// every item type and then sets its per-type fields; the game core and the
// level code set and read the fields below and rely on the few per-type
// updates that scripted scenes need. The item behaviours by type are the item
// code's.
#pragma once

#include <cstdint>

#include "game/EntityActive.h"
#include "game/EntityType.h"

constexpr int kSwayNodes = 10;

class EntityItem : public EntityActive {
public:
    EntityItem(float x, float y);
    ~EntityItem() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    void Die() override;
    void BeginCollisionPass() override;
    void PrePhysics() override;

    // Swaps the current and previous sway waves (after the update pass).
    void SwapSwayBuffers();
    // Seals the item inside the block of its cell; its own update frees it
    // once the cell is empty.
    EntityItem* EmbedInBlock();
    // Opens an openable container once.
    void OpenContainer();
    // The credits walker of the treasure ending (type 224).
    void UpdateCutsceneWalker();
    // The ending's star (type 251): its alpha pulses between 0.8 and 1.
    void UpdateEndingStar();

    int32_t cooldown = 0;
    int32_t ticks = 0;                 // per-type step counter; a lit bomb's fuse
    int32_t stage = 0;                 // per-type state
    float homeX = 0.0f, homeY = 0.0f;  // rest or target point
    float wobble = 0.0f;
    EntityActive* partner = nullptr;  // the linked entity; cleared when it is removed
    float linkParam = 0.0f;           // position of a chain link along its chain
    uint8_t openable = 0;             // chest, crate, coffin, mystery box
    uint8_t wornOnBack = 0;           // cape, jetpack, wings
    uint8_t animated = 0;
    uint8_t isPickupGood = 0;            // computer players go for it when it is not for sale
    uint8_t collectedOnPickup = 0;       // taken into the record instead of held
    uint8_t sways = 0;                   // drawn as a bent vertical strip
    float swayCurrent[kSwayNodes] = {};  // sideways displacement per node, top to bottom
    float swayPrevious[kSwayNodes] = {};
};

