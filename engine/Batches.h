// The batches: the level's tiles, back walls, liquid surfaces, jiggly flesh
// blocks and light sprites written into the device's vertex buffers so each is
// drawn with one call, the shared quad index buffer, and the indexed strip the
// journal's page mesh is drawn with. The game rebuilds the batches once per
// frame after drawing (RebuildBatches, from Game::RebuildRenderBatches) and the
// scene render draws them inside its passes.
//
// The builders read the grid through a small view (BatchTile, TileGridView) so
// that the level, the tests and the developer tool can all feed them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Device.h"

struct TextureRecord;

// Capacities of the batch buffers (engine/DeviceResources.h sizes them).
constexpr int kTileBatchQuads = 11'520;
constexpr int kBackgroundBatchQuads = 1'920;
constexpr int kLiquidBatchQuads = 375;
constexpr int kDeformBatchVertices = 18'000;
constexpr int kLightSpriteQuads = 640;
constexpr int kIndexBufferQuads = 17'280;
// Quads whose four vertices 16-bit indices can still address.
constexpr int kAddressableQuads = 16'384;

constexpr int kFrameCoverWidth = 1280;  // the scene target the covers are kept for
constexpr int kFrameCoverHeight = 720;

constexpr int kBatchDecorationSlots = 4;
constexpr int kJigglePoints = 25;  // 5 x 5, column-major
constexpr int kDeformFirstMeshVertices = 47;
constexpr int kDeformMeshVertices = 48;

// Entity types the builders single out.
constexpr int32_t kBatchTypeWater = 27;
constexpr int32_t kBatchTypeLava = 36;
constexpr int32_t kBatchTypeIceBlock = 49;
constexpr int32_t kBatchTypeAcid = 91;
constexpr int32_t kBatchTypeLight = 177;
// Water, lava and acid: the liquid batch's tiles, which the tile batch leaves out.
bool IsLiquidBatchType(int32_t type);

constexpr int kLiquidTextureId = 406;      // "water.png"
constexpr int kWormLiquidTextureId = 439;  // "acid.png"

// What a builder reads of a grid entity (a tile, a back wall or a decoration).
struct BatchTile {
    float x = 0, y = 0;           // centre in tiles, y up
    float width = 1, height = 1;  // in tiles
    float depth = 0;
    float uvRect[4] = {0, 0, 0, 0};  // left u, top v, right u, bottom v
    int32_t type = 0;
    int32_t frame = 0;
    const TextureRecord* texture = nullptr;  // for the next liquid frame and the deform texels
    uint8_t facingLeft = 0;
    uint8_t hidden = 0;
    uint8_t reflective = 0;
    uint8_t reflectiveLayer = 0;
    uint8_t jiggly = 0;  // a floor with EntityFloor::isJiggly
    const BatchTile* decorationSlots[kBatchDecorationSlots] = {};
    const float* jiggleX = nullptr;  // current x and y jiggle grids of a jiggly block
    const float* jiggleY = nullptr;
};

// A grid in cell index order; empty cells are null.
struct TileGridView {
    const BatchTile* const* cells = nullptr;
    int count = 0;
};

// What the light-sprite builder reads of a light-list entity.
struct BatchLight {
    float x = 0, y = 0;
    float lightRadius = 0;
    float lightColor[3] = {0, 0, 0};
    uint8_t castsLight = 1;
    int32_t type = 0;
    int32_t stage = 0;  // EntityItem::stage; 1 for the light that follows the camera
};

struct LightListView {
    const BatchLight* const* lights = nullptr;
    int count = 0;
};

// Everything one frame's rebuild reads.
struct BatchScene {
    TileGridView front;
    TileGridView back;
    LightListView lights;
    float cameraX = 0, cameraY = 0;
};

// The Game's rebuild requests, consumed by RebuildBatches.
struct BatchRequests {
    uint8_t& rebuildIndexBuffer;
    uint8_t& rebuildTileBatch;
    uint8_t& rebuildBackgroundBatch;
    uint8_t& rebuildLiquidBatch;
    uint8_t& rebuildTileLists;
};

// One batch vertex: world or camera-relative pixels, texture coordinates.
struct BatchVertex {
    float x, y, z, u, v;
};
struct LightVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

// Fills the index buffer's quads up to what 16 bits address (the rest are
// degenerate) and makes it the device's index buffer; false when the lock fails.
bool FillQuadIndexBuffer();

// The four vertices of one entity; out must hold four.
void WriteTileQuad(const BatchTile& entity, BatchVertex* out, float z);
void WriteLiquidQuad(const BatchTile& entity, BatchVertex* out);
// The strip of a jiggly block: 47 vertices for the batch's first, else 48.
int BuildDeformMesh(const BatchTile& tile, BatchVertex* out, bool first);
void WriteLightSpriteQuad(const BatchLight& light, LightVertex* out, float cameraX, float cameraY);

// Each rebuilds one batch; false when its buffer could not be locked (the
// batch is then left as it was). Quads past a batch's capacity are dropped.
bool BuildTileBatch(const TileGridView& front);
bool BuildBackgroundBatch(const TileGridView& back);
bool BuildLiquidBatch(const TileGridView& front, float cameraX, float cameraY);
bool BuildDeformBatch(const TileGridView& front, float cameraX, float cameraY);
bool BuildLightSpriteBatch(const LightListView& lights, float cameraX, float cameraY);

// The frame's rebuild in the Game's order; nothing while the device is lost.
void RebuildBatches(BatchRequests requests, const BatchScene& scene);

// The rectangle of a frame of a texture record's cell grid.
void FrameRect(const TextureRecord& record, int frame, float out[4]);

// Drawers, inside a pass begun by the caller.
void DrawTileBatch(int mode);
// The tile batch lit into the scene, as DrawTileBatch(0) under `pass` (begun
// by the caller, and begun again on return): the grid's own tiles that show
// only opaque texels, each alone on its cell, are first written over the
// frame under `opaquePass`, which gives the same pixels without blending; off
// (the pixel tests' check of that), all are blended.
void DrawLitTileBatch(int pass, int opaquePass);
void SetOpaqueTiles(bool on);
// How many quads the last DrawLitTileBatch wrote over the frame.
int OpaqueTileQuadsDrawn();
void DrawTileShadows(float lightX, float lightY, float lightRadius, const float lightColor[3]);
void DrawBackgroundBatch();
void DrawLiquidBatch();
void DrawDeformBatch();
void DrawLightSprites(float opacityOffset);
void DrawIndexedStrip(int count, platform::BufferId vertexBuffer, platform::BufferId indexBuffer,
                      platform::TextureId texture);

// Which pixels of the scene target a layer drawn later hides: a texel of alpha
// 1 drawn with alpha blending replaces what is under it, so what is drawn
// before it there need not be shaded. One bit a pixel, rows top first; a block
// of kCoverBlock x kCoverBlock pixels is hidden when all of its pixels are.
constexpr int kCoverBlock = 8;
constexpr int kCoverWords = kFrameCoverWidth / 64;
constexpr int kCoverBlocksX = kFrameCoverWidth / kCoverBlock;
constexpr int kCoverBlocksY = kFrameCoverHeight / kCoverBlock;
struct ScreenCover {
    uint64_t rows[kFrameCoverHeight][kCoverWords];
    bool any = false;  // a pixel is hidden
    // Camera in frame pixels the cover was made for (whole pixels less a half).
    float cameraX = 0, cameraY = 0;
    void Clear();
    bool PixelHidden(int column, int row) const { return (rows[row][column >> 6] >> (column & 63)) & 1u; }
    bool BlockHidden(int bx, int by) const;
    // The blocks bx0..bx1 x by0..by1 (inclusive) that are not hidden, as
    // rectangles of blocks [x0, x1) x [y0, y1); false when none is hidden
    // (out is then one rectangle of them all).
    struct Blocks {
        int x0, x1, y0, y1;
    };
    bool ShownBlocks(int bx0, int bx1, int by0, int by1, std::vector<Blocks>& out) const;
};

// The frame pixels c0..c1 x r0..r1 (inclusive, rows top first) whose centres a
// rectangle of frame pixels, relative to the camera, covers; empty when c0 > c1
// or r0 > r1. False when an edge is not a finite number of reasonable size.
struct PixelSpan {
    int c0, c1, r0, r1;
    bool Empty() const { return c0 > c1 || r0 > r1; }
};
bool PixelsUnder(float left, float right, float bottom, float top, PixelSpan& span);

// Marks the blocks of the frame (kCoverBlocksX x kCoverBlocksY, rows top first)
// holding a frame pixel of the rectangle (relative to the camera, y up); and
// those the background batch's quads reach for the camera.
void MarkBlocksUnder(float left, float right, float bottom, float top, uint8_t* blocks);
void MarkBackgroundBatchBlocks(uint8_t* blocks);

// Draws triangles of batch vertices (world pixels, or frame pixels with the
// camera set at 0) handed over with the draw, in the pass begun.
void DrawBatchTriangles(const std::vector<BatchVertex>& triangles);

// Counts the builds of the background batch: what it holds changes only with one.
uint32_t BackgroundBatchBuilds();

// The quads of batch vertices (four each, world pixels) that reach into the
// frame for a camera at (cameraX, cameraY) in world pixels, into out as the
// index buffer makes their two triangles, in their order.
void PickQuadsInView(const BatchVertex* quads, int count, float cameraX, float cameraY,
                     std::vector<BatchVertex>& out);

// The cells of a grid (width x height, rows first) not marked hidden, as
// rectangles of cells, a run of a row carried down while the next row has the
// same run; false when no cell is hidden.
bool ShownRectangles(const uint8_t* hidden, int width, int height, std::vector<ScreenCover::Blocks>& out);

// Clears the cover for the camera the batches are drawn with this frame; false
// (and nothing hides anything) when the camera is not on whole pixels less a
// half, the frame's pixel grid the cover is kept in.
bool BeginCover(ScreenCover& cover);
// Adds the pixels the tile batch's (or the background batch's) opaque texels
// hide. Only quads drawn texel for pixel from the tile sheet count.
void AddTileBatchCover(ScreenCover& cover);
void AddBackgroundBatchCover(ScreenCover& cover);
// The background batch with the quads the cover hides whole left out (the
// others in their order, each as the batch draws it).
void DrawBackgroundBatch(const ScreenCover* cover);

// The liquid scroll (0 to 1), advanced by each DrawLiquidBatch.
float LiquidScroll();
void SetLiquidScroll(float value);
// Moves the scroll on as that many liquid batch draws would, and counts them
// with the draws (a frame that leaves the liquids out keeps their pace).
void AdvanceLiquidScroll(int draws);
int LiquidBatchDraws();
