// The terrain tile of one grid cell: every block, ladder, spike row, trap
// block, altar, grave, tree piece, border wall and liquid tile, and the small
// decoration pieces that tiles carry. Tiles never enter the EntityList: the
// Level's tile passes (run by the play states) call Update on each tile once
// per step, break and remove the ones marked, and run the liquid passes.
// The behaviour is split by family: EntityFloor.cpp (construction, decorations,
// breaking), EntityFloorUpdate.cpp (the per-step update, support rules,
// autotiling and edge decorations), EntityFloorLiquids.cpp (liquid waves,
// surface frames and draining, the jiggle of flesh blocks).
#pragma once

#include <cstdint>

#include "game/Entity.h"

constexpr int kWaveColumns = 8;
constexpr int kJiggleSize = 5;
constexpr int32_t kLadderExtendMark = 9999;  // EntityFloor::timer of a ladder generation extends

// EntityFloor::neighbourMissing order.
enum NeighbourSide : int {
    SIDE_LEFT = 0,
    SIDE_RIGHT,
    SIDE_UP,
    SIDE_DOWN,
    SIDE_UP_LEFT,
    SIDE_UP_RIGHT,
    SIDE_DOWN_LEFT,
    SIDE_DOWN_RIGHT,
};

// Frames of the liquid surface and body.
constexpr int32_t kWaterSurfaceFrame = 8;  // water and acid
constexpr int32_t kLavaSurfaceFrame = 10;
constexpr int32_t kWaterBodyFrame = 0;
constexpr int32_t kLavaBodyFrame = 2;

class EntityFloor : public Entity {
public:
    EntityFloor(float x, float y);
    ~EntityFloor() override;  // slot 0
    void Update() override;   // slot 1

    void DestroyDecorations();
    // The tile's destruction effects; it does not remove the tile.
    void Break();
    Entity* AttachDecoration(int32_t decorationFrame, float dx, float dy, int32_t decorationType);
    int AttachDecorationInSlot(int slot, int32_t decorationFrame, float dx, float dy, int32_t decorationType);
    void FireArrowTrap();
    void DisturbLiquid(int column, float energy);
    void Jiggle(float amplitude);
    void SwapLiquidBuffers();
    void SwapJiggleBuffers();
    void UpdateLiquidSurfaceFrame();
    void DrainIfUnsupported();

    // The autotile frame for the neighbourMissing flags (frame kept when no
    // side or corner is missing); only type 86's bottom row draws from the
    // generator.
    static int32_t AutotileFrame(const uint8_t missing[8], int32_t currentFrame, int32_t tileType,
                                 bool mothershipPad);

    int32_t timer = 0;          // per-type counter (liquid bubbles, tiki re-arm, shop sign, 9999 ladder mark)
    int32_t spawnTimer = 0;     // lava: steps to the next magma man; mothership: nonzero marks the pad block
    int32_t containedType = 0;  // entity type released when the tile breaks; 0 none
    uint8_t hangsFromAbove = 0;
    uint8_t isLiquid = 0;
    uint8_t isJiggly = 0;
    uint8_t hidesExit = 0;
    uint8_t isShopProperty = 0;
    uint8_t isDoorSupport = 0;
    uint8_t doorOpen = 1;
    uint8_t neighbourMissing[8] = {};
    uint8_t hasEmitter = 0;
    uint8_t frosted = 0;
    uint8_t broken = 0;                        // Break has run on this tile (its rubble and contents are out)
    float waveHeights[kWaveColumns] = {};      // current surface height per column, -0.5..0.5
    float waveHeightsPrev[kWaveColumns] = {};  // previous step; receives the next one
    // Grid A current, grid A other buffer, grid B current, grid B other buffer.
    float jiggleGrids[4][kJiggleSize][kJiggleSize] = {};

private:
    void UpdateAmbientEffects();
    void UpdateLiquid();
    void UpdateJiggle();
    bool UpdateSupport();  // true when the tile was marked
    void UpdateArrowTrapTrigger();
    void AddBorderDecoration();
    void AddEmbeddedContents();
    void SurfaceRoll();
    void PickAutotileFrame();
    void AddAreaExtras();
    bool AddCaps();
    void AddEdgeDecorations();
    bool IsSurface() const;
    void SetSurface(bool surface);
};

// Multiplies the four floats of a light record (r, g, b, radius) by factor in
// place and copies them to out.
void ScaleLight(float light[4], float factor, float out[4]);

// The tile as an EntityFloor, or null for the other solid pieces a cell may hold.
inline EntityFloor* AsFloorTile(Entity* tile) {
    return dynamic_cast<EntityFloor*>(tile);
}
inline const EntityFloor* AsFloorTile(const Entity* tile) {
    return dynamic_cast<const EntityFloor*>(tile);
}
