// The quad routines: every sprite of the game (world entities, interface props,
// text glyphs) is the unit quad moved by an object matrix and textured with a
// rectangle of its texture record. Called inside an effect pass begun by the
// caller (the scene render, the interface, the text renderer); each returns at
// once while drawing is off or the device is lost.
#pragma once

#include <cstdint>

#include "platform/Matrix.h"

struct TextureRecord;
struct Font;
struct ScreenCover;

// Kinds and types whose quads follow their own rules (EntityKind and EntityType values).
constexpr int32_t kQuadKindPlayer = 2;
constexpr int32_t kQuadKindItem = 4;
constexpr int32_t kQuadKindBackground = 5;
constexpr int32_t kQuadTypeWater = 27;
constexpr int32_t kQuadTypeLava = 36;
constexpr int32_t kQuadTypeIceBlock = 49;
constexpr int32_t kQuadTypeAcid = 91;
constexpr int32_t kQuadTypeBomb = 107;

constexpr int kSwayRows = 10;
constexpr int kStripVertices = 36;
constexpr int kWaveHeights = 8;

// What the quad routines read of an entity: the Entity fields, and of the
// subclasses a swaying item's displacements and a liquid's wave heights.
struct QuadSource {
    float x = 0, y = 0;           // centre in tiles, y up
    float width = 1, height = 1;  // drawn size in tiles
    float depth = 0;              // vertex z
    float alpha = 1;
    float angle = 0;                 // radians about the pivot
    float uvScroll = 0;              // in frame widths
    float pivotX = 0, pivotY = 0;    // in tiles from the centre
    float uvRect[4] = {0, 0, 0, 0};  // left u, top v, right u, bottom v
    float tint[4] = {1, 1, 1, 1};
    uint8_t facingLeft = 0;
    uint8_t reflective = 0;
    uint8_t reflectiveLayer = 0;
    const TextureRecord* texture = nullptr;
    int32_t kind = -99;
    int32_t type = 0;
    uint8_t sways = 0;                     // an item drawn as a bent strip
    float swayCurrent[kSwayRows] = {};     // strip displacements in tiles, bottom row first
    float waveHeights[kWaveHeights] = {};  // liquid surface heights
    float lightColor[3] = {0, 0, 0};       // of a light entity
    float lightRadius = 0;                 // in tiles
};

void DrawEntity(const QuadSource& entity);
// DrawEntity over the blocks of the frame the cover does not hide: an upright
// quad is drawn as the parts of itself over those blocks (nothing when all of
// it is hidden); any other is drawn whole. With clearLeftOut (for a pass that
// blends by the texel's alpha alone) the blocks where its own texels are all
// clear are left out as well.
void DrawEntityUncovered(const QuadSource& entity, const ScreenCover& cover, bool clearLeftOut);
// DrawEntity for a pass that blends by the texel's alpha alone: a large
// upright quad leaves out the cells of its picture whose texels are all
// clear, which leaves the frame as drawing them would.
void DrawEntityClearLeftOut(const QuadSource& entity);
// The frame pixels (relative to the camera, y up) DrawEntity can draw for an
// entity, however it is turned, swayed or snapped, as a rectangle that holds
// them; false when it draws nothing.
bool QuadReach(const QuadSource& entity, float& left, float& right, float& bottom, float& top);
// The frame in blocks of kScissorBlock pixels (kScissorBlocksX x
// kScissorBlocksY, rows top first): marks those where DrawEntity may show a
// texel of the quad that is not clear (leaving the others as they are);
// false, marking nothing, when that cannot be told.
constexpr int kScissorBlock = 32;
constexpr int kScissorBlocksX = (1280 + kScissorBlock - 1) / kScissorBlock;
constexpr int kScissorBlocksY = (720 + kScissorBlock - 1) / kScissorBlock;
bool MarkUnclearBlocks(const QuadSource& entity, uint8_t* blocks);
// A quad whose every texel is opaque, drawn at full opacity: with alpha
// blending it replaces what is under it, so it may be drawn without blending.
bool DrawsOpaque(const QuadSource& entity);
// The same for a reflective quad (not of the reflective layer).
bool DrawsOpaqueReflective(const QuadSource& entity);
// Every field of the two quads that goes into what they draw is the same, bit
// for bit.
bool SameQuad(const QuadSource& a, const QuadSource& b);
void DrawEntityStrip(const QuadSource& item);
void DrawEntityPlain(const QuadSource& entity);
void DrawSprite(const QuadSource& entity);
// DrawSprite for each of a run of sprites, in one draw when they share their
// texture and opacity (the tiles of a frame box); one by one otherwise.
void DrawSprites(const QuadSource* sprites, int count);
// On by default; off, DrawSprites draws every sprite on its own.
void SetSpriteRuns(bool on);
void DrawShadowCaster(const QuadSource& entity, const QuadSource& light);
// Moves the font's position to the glyph's centre (in place) and draws it.
void DrawGlyph(Font& font);

// The passes whose shaders scale the texel's alpha by the quad's opacity and
// tint and blend by that alpha alone (alpha or additive blend): in them a quad
// whose opacity times tint alpha is nothing or less leaves the frame as it
// was, and the quad routines leave it out.
bool QuadFadesWithOpacity(int pass);

// Forgets the reflective textures the quads set last: a new device or a new
// scene starts with nothing bound.
void ResetQuadTextureCache();

// The object matrix of DrawEntity for this entity at frame position (px, py, z)
// with the given scale (exposed for the tests and the shadow casters).
platform::Matrix EntityObjectMatrix(const QuadSource& entity, float px, float py, float z, float scaleX,
                                    float scaleY);
// The 36 strip vertices (x, y, z, u, v) of a swaying item.
void BuildStripVertices(const QuadSource& item, float out[kStripVertices][5]);
