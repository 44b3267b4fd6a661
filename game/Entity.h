// Stand-in until the entity model lands: the root of every object in the world,
// with the fields the Game, the camera, the interface and the creature and item
// classes already touch. The entity issue replaces this file with the full
// Entity (frames, texture rectangle, draw-slot bookkeeping).
#pragma once

#include <cstdint>

struct TextureRecord;

enum EntityKind : int32_t {
    KIND_FLOOR = 0,
    KIND_ACTIVE = 1,
    KIND_PLAYER = 2,
    KIND_MONSTER = 3,
    KIND_ITEM = 4,
    KIND_BACKGROUND = 5,
    KIND_EXPLOSION = 6,
};

constexpr int kEntityLabelLength = 48;  // wide characters, terminator included

class Entity {
public:
    Entity(float x, float y, float width, float height);
    virtual ~Entity();
    virtual void Update() {}

    // Copies at most 47 characters of text into label.
    void SetLabel(const wchar_t* text);
    bool IsNearCamera() const;
    // Static frame (the texture rectangle comes with the full entity model).
    void SetFrame(int32_t newFrame) { frame = newFrame; }
    // Multiplies the drawn size and the three hitbox extents.
    void ScaleSize(float factor);

    int32_t listIndex = 0;
    int32_t kind = -99;  // EntityKind; -99 until a concrete constructor runs
    int32_t type = 0;    // EntityType number
    int32_t cellColumn = 0;
    int32_t cellRow = 0;
    int32_t creditedPlayer = -99;  // player 0..3 credited with what this does; -99 none
    int32_t frame = 0;
    int32_t drawSlot = -99;
    int32_t doorTarget = 0;
    int32_t triggered = 0;
    int32_t seed = 0;
    float x, y;           // centre in tiles, y up
    float width, height;  // drawn size in tiles
    float depth = 0.0f;   // larger is further back
    float baseDepth = 0.0f;
    float alpha = 1.0f;
    float hitboxUp = 0.5f;
    float hitboxDown = 0.5f;
    float hitboxHalfWidth = 0.5f;
    float angle = 0.0f;
    float lightColor[3] = {0, 0, 0};
    float lightRadius = 0.0f;
    float tint[4] = {1, 1, 1, 1};
    uint8_t pendingRemoval = 0;  // the EntityList deletes it after the step
    uint8_t facingLeft = 0;
    uint8_t indestructible = 0;
    uint8_t keepPlain = 0;
    uint8_t isSolid = 0;
    uint8_t keepSprite = 0;
    uint8_t isTerrain = 0;
    uint8_t isPlatform = 0;
    uint8_t isFragile = 0;
    uint8_t isPickable = 1;
    uint8_t expired = 0;
    uint8_t castsLight = 0;
    uint8_t castsShadow = 1;
    uint8_t isAdditive = 0;
    uint8_t hidden = 0;
    uint8_t emitterActive = 1;
    uint8_t firstUpdate = 1;
    uint8_t reflective = 0;       // drawn with the reflection, ice or shine texture
    uint8_t reflectiveLayer = 0;  // reflective, in a layer list of its own
    uint8_t isRound = 0;          // the collision queries use the circle test
    uint8_t noMirror = 0;         // never faces left while carried
    uint8_t touchFlag = 0;        // a flying object that hurts even a stunned monster
    float pivotX = 0.0f, pivotY = 0.0f;  // rotation pivot offset from the centre
    TextureRecord* texture = nullptr;
    Entity* linkedEntity = nullptr;
    Entity* decorationChain = nullptr;
    wchar_t label[kEntityLabelLength] = {};
};
