// The root of every object in the world: tiles, back-wall pieces, decorations
// and every moving thing. It carries what drawing, the spatial queries and the
// level passes need of any object: position, extents and hitbox, depth, the
// sprite frame and its texture rectangle, tint, light, the class kind, the type
// number and a row of byte flags. The entity factory and level building make
// the concrete classes; nothing makes a bare Entity.
#pragma once

#include <cstdint>

struct TextureRecord;

// The class of an entity, kept in Entity::kind.
enum EntityKind : int32_t {
    KIND_FLOOR = 0,       // EntityFloor: terrain and liquid tiles
    KIND_ACTIVE = 1,      // EntityActive, always overwritten by the subclass constructor
    KIND_PLAYER = 2,      // EntityPlayer: players and hired hands
    KIND_MONSTER = 3,     // EntityMonster
    KIND_ITEM = 4,        // EntityItem
    KIND_BACKGROUND = 5,  // EntityBackground: decorations, backdrop pieces, menu props
    KIND_EXPLOSION = 6,   // EntityExplosion
};

constexpr int32_t kKindUnset = -99;      // before a concrete constructor runs
constexpr int32_t kNoPlayer = -99;       // creditedPlayer: nobody is credited
constexpr int32_t kNoDrawSlot = -99;     // drawSlot: not in the layer draw list
constexpr int kEntityLabelLength = 48;   // wide characters, terminator included
constexpr int kDecorationSlots = 4;      // further decorations of a tile
constexpr float kBucketCellSize = 4.0f;  // tiles per side of a bucket cell
constexpr float kNearCameraX = 11.0f;    // IsNearCamera's half-extents, inclusive
constexpr float kNearCameraY = 7.0f;

class Entity {
public:
    Entity(float x, float y, float width, float height);
    // Clears the entity's slot of the layer draw list so that a deleted tile or
    // decoration is never drawn from it.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // One step; nothing for a plain entity.
    virtual void Update() {}

    // |x - camera x| <= 11 and |y - camera y| <= 7.
    bool IsNearCamera() const;
    // Static frame: remapped into the tile atlas for tile sets, then its cell's
    // texture rectangle.
    void SetFrame(int32_t newFrame);
    // Multiplies the drawn size and the three hitbox extents.
    void ScaleSize(float factor);
    // Copies at most 47 characters of text into label.
    void SetLabel(const wchar_t* text);

    // Hitbox edges.
    float Left() const { return x - hitboxHalfWidth; }
    float Right() const { return x + hitboxHalfWidth; }
    float Top() const { return y + hitboxUp; }
    float Bottom() const { return y - hitboxDown; }

    // x within the half-width and y not below the bottom; the top is not tested.
    bool IsPointAboveBottom(float px, float py) const;
    // The hitbox widened by margin on every side contains the point (edges included).
    bool OverlapsPoint(float px, float py, float margin) const;

    int32_t listIndex = 0;      // slot in the list that holds it; kept by add, remove and the depth sort
    int32_t kind = kKindUnset;  // EntityKind
    int32_t type = 0;           // EntityType number; every per-type switch tests it
    int32_t cellColumn = 0;     // bucket cell column, trunc(x / 4); recomputed by some updates
    int32_t cellRow = 0;        // bucket cell row, trunc(y / 4)
    int32_t creditedPlayer = kNoPlayer;  // player 0..3 credited with what this does or suffers
    int32_t frame = 0;                   // static frame last given to SetFrame
    int32_t drawSlot = kNoDrawSlot;      // index in EntityList::layerEntities
    int32_t doorTarget = 0;              // a door's destination code; 0 an ordinary exit
    int32_t triggered = 0;               // a trap tile has fired
    int32_t seed = 0;                    // per-entity seed, trunc(depth x 100000) from the factory
    float x = 0.0f, y = 0.0f;            // centre in tiles, y up
    float width = 0.0f, height = 0.0f;   // drawn size in tiles
    float depth = 0.0f;                  // draw depth, larger is further back
    float baseDepth = 0.0f;              // depth restored every step while not carried
    float alpha = 1.0f;
    float hitboxUp = 0.5f;    // top = y + hitboxUp
    float hitboxDown = 0.5f;  // bottom = y - hitboxDown; a round mover's squared radius
    float hitboxHalfWidth = 0.5f;
    float angle = 0.0f;                  // radians about the pivot
    float uvScroll = 0.0f;               // horizontal texture offset in frame widths
    float pivotX = 0.0f, pivotY = 0.0f;  // rotation pivot offset from the centre
    float uvRect[4] = {0, 0, 0, 0};      // left u, top v, right u, bottom v
    float lightColor[3] = {0, 0, 0};
    float lightRadius = 0.0f;  // tiles
    float tint[4] = {1, 1, 1, 1};
    uint8_t pendingRemoval = 0;    // the EntityList deletes it after the step
    uint8_t facingLeft = 0;        // the sprite is mirrored
    uint8_t noMirror = 0;          // never faces left while carried
    uint8_t indestructible = 0;    // explosions, boulders, digging and lava leave it alone
    uint8_t keepPlain = 0;         // the level passes leave this tile as it is
    uint8_t isSolid = 0;           // blocks in the collision queries
    uint8_t keepSprite = 0;        // the tile-sprite merge leaves its frame alone
    uint8_t isTerrain = 0;         // ordinary terrain block of the area
    uint8_t isPlatform = 0;        // one-way platform
    uint8_t isFragile = 0;         // shatters on a hard impact
    uint8_t destroyedByBlast = 0;  // an explosion is breaking this tile
    uint8_t touchFlag = 0;         // a flying object that hurts even a stunned monster
    uint8_t isPickable = 1;        // can be carried by a player
    uint8_t expired = 0;           // a treasure's or pickup's settle count has run out; may now be collected
    uint8_t castsLight = 0;        // sits in EntityList::lights
    uint8_t castsShadow = 1;
    uint8_t isAdditive = 0;             // additive blending
    uint8_t hidden = 0;                 // not drawn (blinking toggles it)
    uint8_t emitterActive = 1;          // attached particle emitters emit only while set
    uint8_t firstUpdate = 1;            // one-time setup of the first update still pending
    uint8_t reflective = 0;             // drawn with the reflection, ice or shine texture
    uint8_t reflectiveLayer = 0;        // reflective, in a layer list of its own
    uint8_t isRound = 0;                // the collision queries use the circle test
    TextureRecord* texture = nullptr;   // sprite sheet record
    Entity* linkedEntity = nullptr;     // two-way link between a tile and what belongs to it
    Entity* decorationChain = nullptr;  // first of a chain of attached entities
    Entity* decorationSlots[kDecorationSlots] = {};
    wchar_t label[kEntityLabelLength] = {};  // name or price tag
};

// Texture rectangle (left, top, right, bottom) of a cell of a sheet whose grid
// is cellWidth x cellHeight pixels in a textureWidth x textureHeight texture.
// Frames past the last cell wrap into further rows. A record without a grid
// leaves out unchanged.
void CellTextureRect(const TextureRecord& record, int32_t cell, float out[4]);
