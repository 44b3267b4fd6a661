/*
 * Builds the game's vertex batches from the tile grids and light list, then draws them through the
 * device and effect held in RenderState. RebuildBatches fills the device buffers and records
 * vertex counts, and the draw functions do nothing useful until those counts are above zero. The
 * tile and background builders also keep a copy of their quads in memory, from which view picking,
 * the opaque-first split and the screen cover are worked out. A cover is used in order: BeginCover
 * fixes the camera, the Add functions mark opaque pixels, and DrawBackgroundBatch then leaves out
 * what is hidden.
 */
#include "engine/Batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/DrawCensus.h"
#include "engine/GameLinks.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"

using platform::PrimitiveType;
using platform::TextureFilter;

// Counts are vertices, not quads, and the deform slot counts strip vertices. A builder writes its
// slot only after its lock succeeded, so after a failed lock the slot still describes the older
// contents of the buffer.
int32_t RenderState::batchCounts[kBatchSlots] = {};

namespace {

constexpr float kTile = 64.0f;
constexpr float kHalfTile = 32.0f;
constexpr float kViewX = 12.0f;  // builders consider cells this near the camera
constexpr float kViewY = 7.0f;
constexpr float kNudge = 1.0f / 128.0f;  // keeps liquid and flesh edges off texel seams
// Decorations are split by these two depths: up to 13 goes in the later, nearer pass, above 13 and
// up to 16 in the earlier one, and anything beyond 16 is not put in the batch.
constexpr float kNearDecorationDepth = 13.0f;
constexpr float kFarthestDepth = 16.0f;
constexpr float kTileZ = 3.0f;
constexpr float kBackgroundZ = 5.0f;
constexpr float kScrollStep = 0.0005f;
constexpr int kScrollSteps = 2000;  // the scroll passes 1 on the step after this many

// Counted in steps so the wrap comes on the same call however floats round.
int gLiquidScrollSteps = 0;
int gLiquidBatchDraws = 0;  // every call, drawn or not, moves the scroll on

// View picking uses the frame size and the covers use the cover size, so the two must agree. A
// width that is a multiple of 64 fills whole words in a cover row, and a height of whole blocks
// keeps BlockHidden's rows inside the array.
static_assert(kFrameCoverWidth == kFrameWidth && kFrameCoverHeight == kFrameHeight);
static_assert(kFrameCoverWidth % 64 == 0 && kFrameCoverHeight % kCoverBlock == 0);

// What the tile and background batches hold, as written: the covers are
// worked out from these, never read back from the device.
std::vector<BatchVertex> gTileQuads;
// Written quad for quad alongside the device buffer, four vertices each in WriteQuad's corner
// order. Users compare its size with the recorded count before relying on it.
std::vector<BatchVertex> gBackgroundQuads;
// DrawTileQuads and OpaqueFirstQuads keep results between calls and compare this number to know
// when those are stale, so a change to gTileQuads must raise it.
uint32_t gTileBatchVersion = 0;  // counts the tile batch's builds
// Quads from this index on are decorations, which may overlap the grid and each other, so
// OpaqueFirstQuads never considers them.
int gTileBaseQuads = 0;          // the batch's first quads, the grid's own tiles
bool gOpaqueTiles = true;
uint32_t gBackgroundBatchVersion = 0;

// Which texels of the tile sheet are opaque (alpha 255), one bit a texel and
// rows top first, as sampled texel for pixel with point filtering; and which
// are opaque with all eight neighbours (the sheet wraps), which is what a
// linear sample taken at a texel's centre needs to come out opaque however it
// rounds its weights.
struct SheetOpacity {
    // These fields identify what the masks were made from: TileSheetOpacity remakes them when the
    // sheet object, its pixel storage or its size differs.
    const LoadedTexture* sheet = nullptr;
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, words = 0;
    std::vector<uint64_t> exact, eroded;

    // The texels tx .. tx + count - 1 of a row (count <= 64), the first in bit 0.
    uint64_t Bits(const std::vector<uint64_t>& rows, int ty, int tx, int count) const {
        // Example: tx = 60 and count = 10 give word 0 and shift 60, so four bits come from word 0
        // and the next word, shifted left by 4, supplies the other six. The mask then clears
        // everything above bit 9.
        const uint64_t* row = &rows[static_cast<size_t>(ty) * static_cast<size_t>(words)];
        const int w = tx >> 6, shift = tx & 63;
        uint64_t bits = row[w] >> shift;
        // With shift 0 the first word already holds all that is wanted, and a shift by 64 would be
        // undefined, hence the test. The second test keeps the read inside the row's words.
        if (shift && w + 1 < words) bits |= row[w + 1] << (64 - shift);
        // A count of 64 is handled apart because shifting 1 by 64 is undefined.
        return count >= 64 ? bits : bits & ((uint64_t{1} << count) - 1);
    }
};

// A row of bits shifted one texel towards bit 0 or away from it, wrapping at
// the row's ends (width a multiple of 64).
void ShiftRow(const uint64_t* in, uint64_t* out, int words, bool down) {
    // With down set, bit x of the result is bit x + 1 of the input, the right-hand neighbour;
    // otherwise it is bit x - 1. The bit that falls between words comes from the adjacent word,
    // which for a one-word row is the word itself.
    for (int w = 0; w < words; ++w) {
        const uint64_t next = in[(w + 1) % words], prev = in[(w + words - 1) % words];
        out[w] = down ? (in[w] >> 1) | (next << 63) : (in[w] << 1) | (prev >> 63);
    }
}

// Returns masks kept between calls, or null when there is no sheet with a device texture, its
// width is not a multiple of 64, or it holds fewer than four bytes a texel. Callers take null to
// mean that nothing is known to be opaque, so nothing is covered or drawn first.
const SheetOpacity* TileSheetOpacity() {
    static SheetOpacity s;
    const TextureManager* textures = GameTextureManager();
    const LoadedTexture* t = textures ? textures->tileSheet : nullptr;
    if (!t || !DeviceTextureOf(t) || t->width <= 0 || t->height <= 0 || t->width % 64 != 0 ||
        t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return nullptr;
    if (s.sheet == t && s.pixels == t->pixels.data() && s.width == t->width && s.height == t->height)
        return &s;
    s.sheet = t;
    s.pixels = t->pixels.data();
    s.width = t->width;
    s.height = t->height;
    s.words = t->width / 64;
    const size_t words = static_cast<size_t>(s.words) * static_cast<size_t>(s.height);
    s.exact.assign(words, 0);
    s.eroded.assign(words, 0);
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* p = s.pixels + static_cast<size_t>(y) * static_cast<size_t>(s.width) * 4;
        uint64_t* row = &s.exact[static_cast<size_t>(y) * static_cast<size_t>(s.words)];
        for (int x = 0; x < s.width; ++x)
            if (p[x * 4 + 3] == 255) row[x >> 6] |= uint64_t{1} << (x & 63);
    }
    // The eight-neighbour test is done in two steps: each texel is first combined with its left
    // and right neighbours, then three such rows are combined vertically. That gives the full 3 by
    // 3 result with word operations alone.
    std::vector<uint64_t> across(words), left(static_cast<size_t>(s.words)),
        right(static_cast<size_t>(s.words));
    for (int y = 0; y < s.height; ++y) {
        const uint64_t* row = &s.exact[static_cast<size_t>(y) * static_cast<size_t>(s.words)];
        ShiftRow(row, left.data(), s.words, true);
        ShiftRow(row, right.data(), s.words, false);
        for (int w = 0; w < s.words; ++w)
            across[static_cast<size_t>(y) * static_cast<size_t>(s.words) + static_cast<size_t>(w)] =
                row[w] & left[static_cast<size_t>(w)] & right[static_cast<size_t>(w)];
    }
    // Row indices wrap as the columns do: for y = 0 the row above is the last one, so an opaque
    // texel on the top edge also needs opaque texels at the bottom of the sheet.
    for (int y = 0; y < s.height; ++y) {
        const size_t up = static_cast<size_t>((y + s.height - 1) % s.height) * static_cast<size_t>(s.words);
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(s.words);
        const size_t down = static_cast<size_t>((y + 1) % s.height) * static_cast<size_t>(s.words);
        for (size_t w = 0; w < static_cast<size_t>(s.words); ++w)
            s.eroded[at + w] = across[up + w] & across[at + w] & across[down + w];
    }
    return &s;
}

// Only the lowest count bits take part; with count 4, 0011 becomes 1100. AddBatchCover uses it for
// mirrored quads so that bit 0 is again the leftmost frame column.
uint64_t ReverseBits(uint64_t v, int count) {
    uint64_t r = 0;
    for (int i = 0; i < count; ++i, v >>= 1) r = (r << 1) | (v & 1);
    return r;
}

// The rectangle of world pixels a batch quad's four corners span.
void QuadBounds(const BatchVertex* q, float& left, float& right, float& bottom, float& top) {
    // Minimum and maximum are taken over all four corners, so the result does not depend on the
    // corner order.
    left = right = q[0].x;
    bottom = top = q[0].y;
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, q[k].x);
        right = std::max(right, q[k].x);
        bottom = std::min(bottom, q[k].y);
        top = std::max(top, q[k].y);
    }
}

// A quad's place in the frame: its first column and top row, and its size in
// pixels; false when its edges are not on the pixel grid.
struct QuadPixels {
    int column, row, width, height;
};
// Relies on WriteQuad's corner order: 0 bottom left, 1 top left, 2 bottom right, 3 top right.
// World y grows upward while frame rows grow downward, which is why the top edge is subtracted.
bool PlaceQuad(const ScreenCover& cover, const BatchVertex* q, QuadPixels& out) {
    // The added half cancels the camera's half pixel: with the camera at 1000.5 and a left edge at
    // 1024, the column is half the frame width plus 24, a whole number.
    const float left = q[0].x - cover.cameraX + kFrameCoverWidth / 2 + 0.5f;
    const float top = kFrameCoverHeight / 2 + 0.5f - (q[1].y - cover.cameraY);
    const float width = q[2].x - q[0].x, height = q[1].y - q[0].y;
    if (left != std::floor(left) || top != std::floor(top) || width != std::floor(width) ||
        height != std::floor(height) || width <= 0 || height <= 0 || q[3].x != q[2].x || q[3].y != q[1].y ||
        q[1].x != q[0].x || q[2].y != q[0].y)
        return false;
    // An infinite edge equals its own floor and gets through the test above, so this limit keeps
    // the two conversions to int in range. NaN has already failed the comparison with its floor.
    if (std::fabs(left) > 1e6f || std::fabs(top) > 1e6f) return false;
    out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// Marks the frame pixels a batch's opaque texels land on: only quads that put
// one texel of the sheet on each pixel, upright (mirrored or not), count.
void AddBatchCover(ScreenCover& cover, const std::vector<BatchVertex>& quads, int vertexCount, bool linear) {
    // Chooses the mask by how the batch is sampled: the eroded one for linear filtering, where
    // neighbours may bleed in, and the exact one for point filtering. Quads that fail a test below
    // are only left out of the cover, which costs some drawing but never hides a visible pixel.
    const SheetOpacity* sheet = TileSheetOpacity();
    if (!sheet) return;
    const std::vector<uint64_t>& opaque = linear ? sheet->eroded : sheet->exact;
    const float sw = static_cast<float>(sheet->width), sh = static_cast<float>(sheet->height);
    const int count = std::min(vertexCount, static_cast<int>(quads.size())) / 4 * 4;
    for (int i = 0; i < count; i += 4) {
        const BatchVertex* q = &quads[static_cast<size_t>(i)];
        QuadPixels at;
        // Bits hands out at most 64 texels at a time, so wider quads are not counted.
        if (!PlaceQuad(cover, q, at) || at.width > 64) continue;
        if (at.column >= kFrameCoverWidth || at.column + at.width <= 0 || at.row >= kFrameCoverHeight ||
            at.row + at.height <= 0)
            continue;
        const bool mirrored = q[2].u < q[0].u;
        // Finds the sheet's left texel edge whichever way the quad faces; a mirrored quad has it
        // at its right-hand corners. The top corners hold the smaller v because sheet rows run top
        // first.
        const float u = (mirrored ? q[2].u : q[0].u) * sw, v = q[1].v * sh;
        // The texture span must equal the pixel size: on a sheet 512 wide, a u span of 0.125 is 64
        // texels and fits a quad 64 pixels wide, but not one 32 wide. A quad flipped top to bottom
        // gives a negative dv and fails the same test.
        const float du = std::fabs(q[2].u - q[0].u) * sw, dv = (q[0].v - q[1].v) * sh;
        const float tx = std::round(u), ty = std::round(v);
        if (std::fabs(u - tx) > 1e-3f || std::fabs(v - ty) > 1e-3f ||
            std::fabs(du - static_cast<float>(at.width)) > 1e-3f ||
            std::fabs(dv - static_cast<float>(at.height)) > 1e-3f)
            continue;
        const int x0 = static_cast<int>(tx), y0 = static_cast<int>(ty);
        if (x0 < 0 || y0 < 0 || x0 + at.width > sheet->width || y0 + at.height > sheet->height) continue;
        for (int r = 0; r < at.height; ++r) {
            const int row = at.row + r;
            if (row < 0 || row >= kFrameCoverHeight) continue;
            // Rows of the quad run down from its top in both the frame and the sheet, so the same
            // r steps through both.
            uint64_t bits = sheet->Bits(opaque, y0 + r, x0, at.width);
            if (!bits) continue;
            if (mirrored) bits = ReverseBits(bits, at.width);
            // Bit k is column at.column + k: it spans at most two words.
            int column = at.column;
            // For a quad starting at column -10 the ten lowest bits lie left of the frame;
            // shifting them out puts the texel for column 0 in bit 0.
            if (column < 0) {
                if (-column >= 64) continue;
                bits >>= -column;
                column = 0;
            }
            // Example: column 70 is word 1 with shift 6, so the top six bits of a 64-wide run
            // spill into word 2. In the last word the spill lies right of the frame and is
            // dropped.
            const int w = column >> 6, shift = column & 63;
            cover.rows[row][w] |= bits << shift;
            if (shift && w + 1 < kCoverWords) cover.rows[row][w + 1] |= bits >> (64 - shift);
            cover.any = true;
        }
    }
}

// Every pixel of the quad is hidden or off the frame.
bool QuadHidden(const ScreenCover& cover, const QuadPixels& at) {
    // The quad is first clipped to the frame. If nothing remains it counts as hidden, so callers
    // can skip quads that are off screen with the same test.
    const int c0 = std::max(at.column, 0), c1 = std::min(at.column + at.width, kFrameCoverWidth);
    const int r0 = std::max(at.row, 0), r1 = std::min(at.row + at.height, kFrameCoverHeight);
    if (c0 >= c1 || r0 >= r1) return true;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1;) {
            // Compares up to a word of columns at once. For columns 60 to 123 the first round
            // tests four bits of word 0 and the second tests sixty bits of word 1.
            const int w = c >> 6, first = c & 63;
            const int last = std::min(64, first + (c1 - c));
            const uint64_t want = (last - first == 64 ? ~uint64_t{0} : ((uint64_t{1} << (last - first)) - 1))
                                  << first;
            if ((cover.rows[r][w] & want) != want) return false;
            c += last - first;
        }
    return true;
}

// The front-grid tiles the tile batch draws (the jiggly test is the caller's).
bool TileBatchCandidate(const BatchTile& t) {
    return !IsLiquidBatchType(t.type) && t.type != kBatchTypeIceBlock && !t.reflective &&
           !t.reflectiveLayer && !t.hidden && t.depth <= kFarthestDepth;
}

// Both sides are in cells, not pixels, and the limits are inclusive: a tile exactly 12 cells to
// the side is still taken.
bool NearCamera(const BatchTile& t, float cameraX, float cameraY) {
    return std::fabs(t.x - cameraX) <= kViewX && std::fabs(t.y - cameraY) <= kViewY;
}

// The corner order is bottom left, top left, bottom right, top right, with v0, the top of the
// texture cell, on the upper corners. The index buffer, PlaceQuad, AddShownParts and the opaque
// test all depend on this order.
void WriteQuad(BatchVertex* out, float cx, float cy, float hw, float hh, float z, float u0, float v0,
               float u1, float v1) {
    out[0] = {cx - hw, cy - hh, z, u0, v1};
    out[1] = {cx - hw, cy + hh, z, u0, v0};
    out[2] = {cx + hw, cy - hh, z, u1, v1};
    out[3] = {cx + hw, cy + hh, z, u1, v0};
}

// Locks a batch buffer; null when there is no device or the lock fails.
void* LockBatch(platform::BufferId buffer) {
    if (!RenderState::device || !buffer) return nullptr;
    return RenderState::device->Lock(buffer);
}

platform::TextureId TileSheet() {
    const TextureManager* textures = GameTextureManager();
    return textures ? DeviceTextureOf(textures->tileSheet) : 0;
}
platform::TextureId TileNormals() {
    const TextureManager* textures = GameTextureManager();
    return textures ? DeviceTextureOf(textures->tileNormals) : 0;
}
platform::TextureId ShineTexture() {
    const TextureManager* textures = GameTextureManager();
    return textures ? DeviceTextureOf(textures->shineTexture) : 0;
}

// Camera positions are kept in cells and the effect takes pixels, hence the factor of 64. Without
// a camera the view is centred on the world origin.
void SetCamera() {
    const float x = gCamera ? gCamera->x : 0.0f;
    const float y = gCamera ? gCamera->y : 0.0f;
    SetEffectVector(EffectParams::theCamera, x * kTile, y * kTile, 0, 0);
}

// Switches the first three samplers together. Draws that ask for point filtering set linear again
// afterwards, and draws such as the background and liquid ones rely on finding it linear.
void SetPointFilter(bool point) {
    const TextureFilter f = point ? TextureFilter::Point : TextureFilter::Linear;
    for (int s = 0; s < 3; ++s) RenderState::device->SetSamplerFilter(s, f);
}

// Draws quads of a batch through the shared index buffer.
void DrawQuads(platform::BufferId buffer, int vertexCount) {
    // The stride of 20 bytes is the five floats of a BatchVertex, x, y, z, u and v. Each four
    // vertices make two triangles, so 40 vertices are drawn as 20 triangles.
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(buffer, 20);
    RenderState::device->SetIndices(RenderState::indexBuffer);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, vertexCount, 0,
                                              vertexCount / 4 * 2);
}

// The tile batch holds every tile of the level, and the frame shows a fifth of
// them or fewer; a driver without a graphics card sets up every triangle it is
// handed, in view or not. So the batch is drawn as the quads that reach into
// the frame, in the batch's order and as the index buffer makes their two
// triangles: the same triangles over the frame, without the others. They are
// picked again when the batch or the camera changes.
void DrawTileQuads() {
    const int count = RenderState::batchCounts[kBatchTile];
    if (count <= 0) return;
    // Without a full copy in memory the quads in view cannot be picked, so the whole device buffer
    // is drawn instead.
    if (static_cast<int>(gTileQuads.size()) < count) {
        DrawQuads(RenderState::tileBatch, count);
        return;
    }
    const float cameraX = (gCamera ? gCamera->x : 0.0f) * kTile,
                cameraY = (gCamera ? gCamera->y : 0.0f) * kTile;
    // The picked triangles are kept between calls, so a frame that draws the tiles several times,
    // once for each shadowing light for example, picks them only once while the camera stays put.
    static std::vector<BatchVertex> inView;
    static uint32_t pickedVersion = 0;
    static float pickedX = 0, pickedY = 0;
    // The count is positive by the time it is compared, so -1 forces a pick on the first call.
    static int pickedCount = -1;
    if (pickedCount != count || pickedVersion != gTileBatchVersion || pickedX != cameraX ||
        pickedY != cameraY) {
        PickQuadsInView(gTileQuads.data(), count / 4, cameraX, cameraY, inView);
        pickedCount = count;
        pickedVersion = gTileBatchVersion;
        pickedX = cameraX;
        pickedY = cameraY;
    }
    DrawBatchTriangles(inView);
}

// The parts of an upright batch quad over the blocks the cover leaves shown,
// as two triangles each in the order the index buffer gives a quad's; false
// (nothing added) when none of its blocks is hidden or it is not upright.
bool AddShownParts(const ScreenCover& cover, const BatchVertex* q, std::vector<BatchVertex>& out) {
    // The last two tests are written as negated comparisons so that NaN coordinates are refused
    // along with quads of no width or height.
    if (q[1].x != q[0].x || q[2].y != q[0].y || q[3].x != q[2].x || q[3].y != q[1].y || !(q[2].x > q[0].x) ||
        !(q[1].y > q[0].y))
        return false;
    const float halfW = kFrameCoverWidth / 2.0f, halfH = kFrameCoverHeight / 2.0f;
    // In frame pixels: column c has its centre at x = c - halfW, row r (top
    // first) at y = halfH - r.
    const float left = q[0].x - cover.cameraX, right = q[2].x - cover.cameraX;
    const float bottom = q[0].y - cover.cameraY, top = q[1].y - cover.cameraY;
    PixelSpan span{};
    // A false result makes the caller add the whole quad, so a quad that lies on no pixel centre
    // or cannot be measured is still handed to the device.
    if (!PixelsUnder(left, right, bottom, top, span) || span.Empty()) return false;
    const int bx0 = span.c0 / kCoverBlock, bx1 = span.c1 / kCoverBlock;
    const int by0 = span.r0 / kCoverBlock, by1 = span.r1 / kCoverBlock;
    static std::vector<ScreenCover::Blocks> blocks;
    // When every block under the quad is hidden this returns true with an empty list; the function
    // then adds nothing and reports true, and the quad disappears from the draw.
    if (!cover.ShownBlocks(bx0, bx1, by0, by1, blocks)) return false;
    // A block edge in world pixels with its texture coordinate; the quad's own
    // edge where a part reaches it, so that edge is the very one the quad has.
    auto edgeX = [&](int bx, float& x, float& u) {
        // Block ranges end one past the last block, so bx1 + 1 stands for the quad's right edge
        // and bx0 for its left. For blocks 3 to 5, edges 3 and 6 come from the corners and edges 4
        // and 5 are computed.
        if (bx <= bx0 || bx > bx1) {
            const BatchVertex& v = bx <= bx0 ? q[0] : q[2];
            x = v.x;
            u = v.u;
            return;
        }
        // The edge lies half a pixel before the centre of the block's first column, so no pixel
        // centre falls on a cut and neighbouring parts neither overlap nor leave a gap. The
        // texture coordinate is interpolated along the quad, which keeps every pixel on the texel
        // it had before the cut.
        x = static_cast<float>(bx * kCoverBlock) - 0.5f - halfW + cover.cameraX;
        u = q[0].u + (q[2].u - q[0].u) * ((x - q[0].x) / (q[2].x - q[0].x));
    };
    auto edgeY = [&](int by, float& y, float& v) {  // the top edge of block row by
        if (by <= by0 || by > by1) {
            const BatchVertex& e = by <= by0 ? q[1] : q[0];
            y = e.y;
            v = e.v;
            return;
        }
        // Block rows count downward while y grows upward, so a larger row gives a smaller y. The
        // half pixel again puts the cut between two rows of pixel centres.
        y = halfH + 0.5f - static_cast<float>(by * kCoverBlock) + cover.cameraY;
        v = q[0].v + (q[1].v - q[0].v) * ((y - q[0].y) / (q[1].y - q[0].y));
    };
    for (const ScreenCover::Blocks& r : blocks) {
        float x0, u0, x1, u1, yTop, vTop, yBottom, vBottom;
        edgeX(r.x0, x0, u0);
        edgeX(r.x1, x1, u1);
        edgeY(r.y0, yTop, vTop);
        edgeY(r.y1, yBottom, vBottom);
        const float z = q[0].z;
        const BatchVertex corner[4] = {{x0, yBottom, z, u0, vBottom},
                                       {x0, yTop, z, u0, vTop},
                                       {x1, yBottom, z, u1, vBottom},
                                       {x1, yTop, z, u1, vTop}};
        for (int k : {0, 1, 2, 2, 1, 3}) out.push_back(corner[k]);
    }
    return true;
}

}  // namespace

// Gives a frame's left, top, right and bottom as fractions of the texture, counting cells along
// rows from the top left. With 64-pixel cells on a 512 by 512 texture, frame 10 is column 2 of row
// 1: 0.25, 0.125, 0.375, 0.25.
void FrameRect(const TextureRecord& record, int frame, float out[4]) {
    if (record.cellWidth <= 0 || record.cellHeight <= 0 || record.textureWidth <= 0 ||
        record.textureHeight <= 0) {
        // A record without usable sizes gives an empty rectangle rather than a division by zero.
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // Whole cells only are counted. A texture narrower than one cell would give 0 columns and a
    // division by zero below, so it is treated as a single column.
    const int columns =
        record.textureWidth / record.cellWidth > 0 ? record.textureWidth / record.cellWidth : 1;
    const float cw = static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
    const float ch = static_cast<float>(record.cellHeight) / static_cast<float>(record.textureHeight);
    out[0] = static_cast<float>(frame % columns) * cw;
    out[1] = static_cast<float>(frame / columns) * ch;
    out[2] = out[0] + cw;
    out[3] = out[1] + ch;
}

// Quad k uses vertices 4k to 4k + 3, so quad 3 gets 12, 13, 14 and 14, 13, 15. The tile,
// background, liquid and light sprite batches all draw through this one buffer, so they must write
// their corners in the order it expects.
bool FillQuadIndexBuffer() {
    auto* indices = static_cast<uint16_t*>(LockBatch(RenderState::indexBuffer));
    if (!indices) return false;
    // Quads past the last one 16 bits can address would wrap onto the first
    // vertices; they stay degenerate instead.
    std::memset(indices, 0, static_cast<size_t>(kIndexBufferQuads) * 6 * sizeof(uint16_t));
    for (int k = 0; k < kAddressableQuads; ++k) {
        const auto base = static_cast<uint16_t>(4 * k);
        uint16_t* q = indices + 6 * k;
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 2);
        q[4] = static_cast<uint16_t>(base + 1);
        q[5] = static_cast<uint16_t>(base + 3);
    }
    RenderState::device->Unlock(RenderState::indexBuffer);
    RenderState::device->SetIndices(RenderState::indexBuffer);
    return true;
}

void WriteTileQuad(const BatchTile& e, BatchVertex* out, float z) {
    NoteCellDrawn(e.texture, e.uvRect);
    // The centre is brought down to a whole pixel so that tiles with an even pixel width have
    // edges on whole pixels, as PlaceQuad requires. At x = 10.3 the centre is 659, and a tile one
    // cell wide spans 627 to 691.
    const float cx = std::floor(e.x * kTile);
    const float cy = std::floor(e.y * kTile);
    float u0 = e.uvRect[0], u1 = e.uvRect[2];
    // Only the texture coordinates are swapped, so a mirrored tile keeps its place and its corner
    // order.
    if (e.facingLeft) std::swap(u0, u1);
    WriteQuad(out, cx, cy, e.width * kHalfTile, e.height * kHalfTile, z, u0, e.uvRect[1], u1, e.uvRect[3]);
}

void WriteLiquidQuad(const BatchTile& e, BatchVertex* out) {
    NoteCellDrawn(e.texture, e.uvRect);
    const float cx = std::floor(e.x * kTile) - kNudge;
    const float cy = std::floor(e.y * kTile) + kNudge;
    float hx = 0, hy = 0;
    // Half a texel is taken off each side of the cell because this batch is drawn with linear
    // filtering, which would otherwise mix in the neighbouring cells at the edges. Without a known
    // texture size there is no inset.
    if (e.texture && e.texture->textureWidth > 0 && e.texture->textureHeight > 0) {
        hx = 0.5f / static_cast<float>(e.texture->textureWidth);
        hy = 0.5f / static_cast<float>(e.texture->textureHeight);
    }
    float u0 = e.uvRect[0] + hx, u1 = e.uvRect[2] - hx;
    if (e.facingLeft) std::swap(u0, u1);
    WriteQuad(out, cx, cy, e.width * kHalfTile, e.height * kHalfTile, 0, u0, e.uvRect[1] + hy, u1,
              e.uvRect[3] - hy);
}

// Writes one tile as a triangle strip over a grid of 5 by 5 points and returns the number of
// vertices. Each of the four rows is ten vertices plus a repeated one at either end, 12 in all, so
// a mesh takes 48, or 47 for the first in the batch, which has nothing to join on to.
int BuildDeformMesh(const BatchTile& tile, BatchVertex* out, bool first) {
    NoteCellDrawn(tile.texture, tile.uvRect);
    const float ox = std::floor(tile.x * kTile) - kNudge;
    const float oy = std::floor(tile.y * kTile) + kNudge;
    float du = 0, dv = 0;
    if (tile.texture && tile.texture->textureWidth > 0 && tile.texture->textureHeight > 0) {
        du = static_cast<float>(tile.texture->cellWidth) / static_cast<float>(tile.texture->textureWidth);
        dv = static_cast<float>(tile.texture->cellHeight) / static_cast<float>(tile.texture->textureHeight);
    }
    auto point = [&](int i, int j) {
        // The offset arrays hold 25 values column by column: i counts from the left, j from the
        // bottom. An offset of 1 moves a point by 32 pixels, half a tile, and a missing array
        // leaves the points at rest.
        const int k = i * 5 + j;
        const float dx = tile.jiggleX ? tile.jiggleX[k] : 0.0f;
        const float dy = tile.jiggleY ? tile.jiggleY[k] : 0.0f;
        // Points at rest lie 16 pixels apart, from -32 to 32 around the centre. The texture
        // coordinates follow the resting grid and ignore the offsets, so moving a point stretches
        // the picture with it.
        return BatchVertex{static_cast<float>(i * 16 - 32) + dx * 32 + ox,
                           static_cast<float>(j * 16 - 32) + dy * 32 + oy, 0,
                           tile.uvRect[0] + static_cast<float>(i) / 4 * du,
                           tile.uvRect[1] + (1 - static_cast<float>(j) / 4) * dv};
    };
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        // Repeating the first and last point of a row makes triangles of no area that carry the
        // strip to the next row or tile. Leaving out the very first repeat keeps the start of each
        // row on an even vertex, so all rows wind the same way.
        if (!(first && j == 0)) out[n++] = point(0, j);
        for (int i = 0; i <= 4; ++i) {
            out[n++] = point(i, j);
            out[n++] = point(i, j + 1);
        }
        out[n++] = point(4, j + 1);
    }
    return n;
}

void WriteLightSpriteQuad(const BatchLight& light, LightVertex* out, float cameraX, float cameraY) {
    const float r = light.lightRadius * kTile;
    // Positions are written relative to the camera, so the batch holds good only for the camera it
    // was built with. Each corner also carries the light's centre in pixels, its colour and its
    // radius in cells.
    const float cx = (light.x - cameraX) * kTile;
    const float cy = (light.y - cameraY) * kTile;
    const float z = light.type == kBatchTypeLight && light.stage == 1 ? 0.0f : 1.0f;
    const float* c = light.lightColor;
    const float corners[4][2] = {{-r, -r}, {-r, r}, {r, -r}, {r, r}};
    for (int i = 0; i < 4; ++i)
        out[i] = {cx + corners[i][0], cy + corners[i][1], z, cx, cy, c[0], c[1], c[2], light.lightRadius};
}

// Fills the batch in drawing order: the grid's tiles, then the far decorations, then the near
// ones, so later quads cover earlier ones. If the lock fails, the old quads, count and version all
// stay as they were.
bool BuildTileBatch(const TileGridView& front) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::tileBatch));
    if (!out) return false;
    int quads = 0;
    gTileQuads.clear();
    auto put = [&](const BatchTile& e) {
        // A level can hold more tiles and decorations than the batch: the
        // farthest-drawn ones past its capacity are left out.
        if (quads >= kTileBatchQuads) return;
        WriteTileQuad(e, out + 4 * quads, kTileZ);
        gTileQuads.insert(gTileQuads.end(), out + 4 * quads, out + 4 * quads + 4);
        ++quads;
    };
    for (int i = 0; i < front.count; ++i) {
        const BatchTile* t = front.cells[i];
        if (t && TileBatchCandidate(*t) && !t->jiggly) put(*t);
    }
    // Taken between the tiles and the decorations; moving it would let overlapping decorations
    // into the opaque-first choice.
    gTileBaseQuads = quads;
    // The first round takes decorations deeper than 13 and the second those at 13 or less: depth
    // 14 goes in the first, 12 in the second, 17 in neither.
    for (int near = 0; near < 2; ++near)
        for (int i = 0; i < front.count; ++i) {
            const BatchTile* t = front.cells[i];
            // The jiggly test is missing here on purpose: the deform batch draws a jiggly tile
            // itself, but its decorations still belong to this one. Decorations on a tile that
            // fails the candidate test are left out with it.
            if (!t || !TileBatchCandidate(*t)) continue;
            for (const BatchTile* d : t->decorationSlots) {
                if (!d) continue;
                const bool isNear = d->depth <= kNearDecorationDepth;
                if (near ? isNear : (!isNear && d->depth <= kFarthestDepth)) put(*d);
            }
        }
    RenderState::device->Unlock(RenderState::tileBatch);
    RenderState::batchCounts[kBatchTile] = 4 * quads;
    ++gTileBatchVersion;
    return true;
}

// Takes the whole background grid with no camera test, so scrolling needs no rebuild. Empty,
// liquid and hidden cells are skipped, and cells past the batch's capacity are left out.
bool BuildBackgroundBatch(const TileGridView& back) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::backgroundBatch));
    if (!out) return false;
    int quads = 0;
    gBackgroundQuads.clear();
    for (int i = 0; i < back.count && quads < kBackgroundBatchQuads; ++i) {
        const BatchTile* t = back.cells[i];
        if (!t || IsLiquidBatchType(t->type) || t->hidden) continue;
        WriteTileQuad(*t, out + 4 * quads, kBackgroundZ);
        gBackgroundQuads.insert(gBackgroundQuads.end(), out + 4 * quads, out + 4 * quads + 4);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::backgroundBatch);
    RenderState::batchCounts[kBatchBackground] = 4 * quads;
    ++gBackgroundBatchVersion;
    return true;
}

bool BuildLiquidBatch(const TileGridView& front, float cameraX, float cameraY) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::liquidBatch));
    if (!out) return false;
    int quads = 0;
    for (int i = 0; i < front.count && quads < kLiquidBatchQuads; ++i) {
        const BatchTile* t = front.cells[i];
        if (!t || !IsLiquidBatchType(t->type) || t->hidden || !NearCamera(*t, cameraX, cameraY)) continue;
        // The surface is drawn one frame on; frames 9 and 11 are the ones the
        // layer pass draws cell by cell.
        const int next = t->frame + 1;
        if (next == 9 || next == 11) continue;
        // The rectangle for the next frame goes into a copy, so the tile keeps its own frame and
        // texture rectangle.
        BatchTile shown = *t;
        if (t->texture) FrameRect(*t->texture, next, shown.uvRect);
        WriteLiquidQuad(shown, out + 4 * quads);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::liquidBatch);
    RenderState::batchCounts[kBatchLiquid] = 4 * quads;
    return true;
}

bool BuildDeformBatch(const TileGridView& front, float cameraX, float cameraY) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::deformBatch));
    if (!out) return false;
    int count = 0;
    for (int i = 0; i < front.count; ++i) {
        const BatchTile* t = front.cells[i];
        if (!t || !t->jiggly || t->hidden || !NearCamera(*t, cameraX, cameraY)) continue;
        // Judged by vertices written, not by the grid index, so the shorter mesh goes to the first
        // tile that is really drawn.
        const bool first = count == 0;
        const int size = first ? kDeformFirstMeshVertices : kDeformMeshVertices;
        // The size comes from the constants but the step forward from BuildDeformMesh's return
        // value, so the two must agree. Jiggly tiles that no longer fit are left out.
        if (count + size > kDeformBatchVertices) break;
        count += BuildDeformMesh(*t, out + count, first);
    }
    RenderState::device->Unlock(RenderState::deformBatch);
    RenderState::batchCounts[kBatchDeform] = count;
    return true;
}

bool BuildLightSpriteBatch(const LightListView& lights, float cameraX, float cameraY) {
    auto* out = static_cast<LightVertex*>(LockBatch(RenderState::lightSpriteBatch));
    if (!out) return false;
    int quads = 0;
    for (int i = 0; i < lights.count && quads < kLightSpriteQuads; ++i) {
        const BatchLight* l = lights.lights[i];
        if (!l || l->castsLight != 1) continue;
        // A light is dropped once its edge is more than 11 cells to the side: with radius 4, a
        // light 15 cells away gives 12 and stays, while one at 15.5 gives 12.5 and goes. The
        // vertical test works alike with 7.
        if (std::fabs(l->x - cameraX) - l->lightRadius + 1 > kViewX) continue;
        if (std::fabs(l->y - cameraY) - l->lightRadius + 1 > kViewY) continue;
        WriteLightSpriteQuad(*l, out + 4 * quads, cameraX, cameraY);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::lightSpriteBatch);
    RenderState::batchCounts[kBatchLightSprite] = 4 * quads;
    return true;
}

bool IsLiquidBatchType(int32_t type) {
    return type == kBatchTypeWater || type == kBatchTypeLava || type == kBatchTypeAcid;
}

void RebuildBatches(BatchRequests requests, const BatchScene& scene) {
    // With no usable device nothing is touched and all requests remain as they are for a later
    // call.
    if (RenderState::deviceLost || !RenderState::device) return;
    // A request whose buffer could not be locked stays set and is tried again
    // next frame.
    if (requests.rebuildIndexBuffer && FillQuadIndexBuffer()) requests.rebuildIndexBuffer = 0;
    // Must run before the liquid test below: a fresh tile batch asks for the liquid batch too, and
    // in this order it is rebuilt in the same call.
    if (requests.rebuildTileBatch && BuildTileBatch(scene.front)) {
        requests.rebuildTileBatch = 0;
        requests.rebuildTileLists = 1;
        requests.rebuildLiquidBatch = 1;
    }
    if (requests.rebuildBackgroundBatch && BuildBackgroundBatch(scene.back))
        requests.rebuildBackgroundBatch = 0;
    if (requests.rebuildLiquidBatch) BuildLiquidBatch(scene.front, scene.cameraX, scene.cameraY);
    // Light sprites are placed relative to the camera, and deform meshes depend on the camera's
    // surroundings and the current offsets, so both are built on every call without a request.
    BuildLightSpriteBatch(scene.lights, scene.cameraX, scene.cameraY);
    BuildDeformBatch(scene.front, scene.cameraX, scene.cameraY);
}

void DrawTileBatch(int mode) {
    if (!RenderState::CanDraw()) return;
    // The effect parameters are set before the count is tested, so they change even when there are
    // no tiles to draw.
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture,
                     mode == 0 ? RenderState::lightSpriteTarget : TileNormals());
    SetEffectFloat(EffectParams::opacity, 1);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchTile];
    if (count <= 0) return;
    SetPointFilter(true);
    DrawTileQuads();
    SetPointFilter(false);
}

namespace {

// Whether a batch quad shows only opaque texels of the tile sheet: upright,
// its texture rectangle on whole texels, every one of them opaque. Point
// sampled, every pixel it covers then takes an opaque texel.
bool QuadShowsOpaqueTexels(const SheetOpacity& sheet, const BatchVertex* q) {
    // Besides being upright, the quad must have u constant along its left and right sides and v
    // along its top and bottom, so that the texture rectangle is not skewed.
    if (q[1].x != q[0].x || q[2].y != q[0].y || q[3].x != q[2].x || q[3].y != q[1].y || q[1].u != q[0].u ||
        q[3].u != q[2].u || q[2].v != q[0].v || q[3].v != q[1].v)
        return false;
    const float sw = static_cast<float>(sheet.width), sh = static_cast<float>(sheet.height);
    // Taking minimum and maximum lets mirrored quads pass as well, since the order of the texels
    // does not matter here.
    const float u0 = std::min(q[0].u, q[2].u) * sw, u1 = std::max(q[0].u, q[2].u) * sw;
    const float v0 = std::min(q[0].v, q[1].v) * sh, v1 = std::max(q[0].v, q[1].v) * sh;
    const float x0 = std::round(u0), x1 = std::round(u1), y0 = std::round(v0), y1 = std::round(v1);
    if (std::fabs(u0 - x0) > 1e-3f || std::fabs(u1 - x1) > 1e-3f || std::fabs(v0 - y0) > 1e-3f ||
        std::fabs(v1 - y1) > 1e-3f || x0 < 0 || y0 < 0 || x1 > sw || y1 > sh || x1 - x0 < 1 || x1 - x0 > 64 ||
        y1 - y0 < 1)
        return false;
    const int tx = static_cast<int>(x0), width = static_cast<int>(x1 - x0);
    // One set bit for each texel of the row; a width of 64 needs its own case because the shift
    // would be undefined.
    const uint64_t all = width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
    for (int ty = static_cast<int>(y0); ty < static_cast<int>(y1); ++ty)
        if (sheet.Bits(sheet.exact, ty, tx, width) != all) return false;
    return true;
}

// Which of the batch's quads are drawn first and written over the frame: the
// grid's own tiles that show only opaque texels, each on a 64-pixel cell of
// the world that no tile before it in the batch reaches. Blended in the
// batch's order with an alpha of 1 they give the same pixels, and the
// quads they are drawn before do not reach them.
const std::vector<uint8_t>& OpaqueFirstQuads() {
    static std::vector<uint8_t> first;
    // Starts at the largest value so that the first call does not match a version of 0 and makes
    // the list.
    static uint32_t version = ~0u;
    static const SheetOpacity* madeFor = nullptr;
    const SheetOpacity* sheet = TileSheetOpacity();
    if (version == gTileBatchVersion && madeFor == sheet) return first;
    version = gTileBatchVersion;
    // Null is remembered too: a list made without a sheet is all zeros, and it is made again once
    // the sheet can be read.
    madeFor = sheet;
    const int quads = static_cast<int>(gTileQuads.size()) / 4;
    first.assign(static_cast<size_t>(quads), 0);
    if (!sheet) return first;
    static std::unordered_set<int64_t> reached;
    reached.clear();
    // Packs a cell into one number, the column in the upper 32 bits and the row in the lower. The
    // mask stops a negative row from spreading its sign over the column.
    auto key = [](int64_t column, int64_t row) { return (column << 32) ^ (row & 0xffffffff); };
    // The cells are those of the first tile's place.
    float originX = 0, originY = 0;
    // Tiles centred on a cell have edges that are not multiples of 64. If the first tile starts at
    // 627, the origin is 51, and taking it off gives 576, the left edge of cell 9.
    if (gTileBaseQuads > 0 && quads > 0) {
        float right, top;
        QuadBounds(gTileQuads.data(), originX, right, originY, top);
        originX = std::fmod(originX, 64.0f);
        originY = std::fmod(originY, 64.0f);
    }
    for (int i = 0; i < std::min(gTileBaseQuads, quads); ++i) {
        const BatchVertex* q = &gTileQuads[static_cast<size_t>(i) * 4];
        float left, right, bottom, top;
        QuadBounds(q, left, right, bottom, top);
        if (!(std::fabs(left) < 1e6f && std::fabs(right) < 1e6f && std::fabs(bottom) < 1e6f &&
              std::fabs(top) < 1e6f))
            continue;
        left -= originX, right -= originX, bottom -= originY, top -= originY;
        const int64_t c0 = static_cast<int64_t>(std::floor(left / 64)),
                      c1 = static_cast<int64_t>(std::ceil(right / 64)),
                      r0 = static_cast<int64_t>(std::floor(bottom / 64)),
                      r1 = static_cast<int64_t>(std::ceil(top / 64));
        // The quad must touch a single cell and start at that cell's lower left corner; a tile
        // that is shifted or larger is blended in order instead.
        const bool onOneCell = c1 == c0 + 1 && r1 == r0 + 1 && left == static_cast<float>(c0 * 64) &&
                               bottom == static_cast<float>(r0 * 64);
        // The cell is looked up before this quad marks it, so only earlier tiles count. If one of
        // them reaches the cell, writing this quad first would let the earlier tile be drawn over
        // it.
        if (onOneCell && !reached.count(key(c0, r0)) && QuadShowsOpaqueTexels(*sheet, q)) first[i] = 1;
        // Every tile marks all the cells it touches, whether chosen or not, because a blended tile
        // must also keep later ones in its cells from moving ahead of it.
        for (int64_t c = c0; c < c1; ++c)
            for (int64_t r = r0; r < r1; ++r) reached.insert(key(c, r));
    }
    return first;
}

}  // namespace

int gOpaqueTileQuadsDrawn = 0;

// When off, DrawLitTileBatch draws all tiles in batch order through DrawTileBatch, and the count
// of opaque quads drawn reads 0.
void SetOpaqueTiles(bool on) {
    gOpaqueTiles = on;
}

int OpaqueTileQuadsDrawn() {
    return gOpaqueTileQuadsDrawn;
}

// Must be called with effect pass `pass` already begun, and leaves that pass open again on return.
// Opaque tiles go first through `opaquePass`, the rest afterwards in batch order, so decorations
// still land on top.
void DrawLitTileBatch(int pass, int opaquePass) {
    if (!RenderState::CanDraw()) return;
    const int count = RenderState::batchCounts[kBatchTile];
    gOpaqueTileQuadsDrawn = 0;
    if (!gOpaqueTiles || count <= 0 || static_cast<int>(gTileQuads.size()) < count) return DrawTileBatch(0);
    const std::vector<uint8_t>& opaque = OpaqueFirstQuads();
    const float cameraX = (gCamera ? gCamera->x : 0.0f) * kTile,
                cameraY = (gCamera ? gCamera->y : 0.0f) * kTile;
    const float reachX = kFrameWidth / 2.0f + 1.0f, reachY = kFrameHeight / 2.0f + 1.0f;
    static std::vector<BatchVertex> written, blended;
    written.clear();
    blended.clear();
    // The quads in view as DrawTileQuads picks them, in two lists.
    for (int i = 0; i < count / 4; ++i) {
        const BatchVertex* q = &gTileQuads[static_cast<size_t>(i) * 4];
        float left, right, bottom, top;
        QuadBounds(q, left, right, bottom, top);
        if (right - cameraX < -reachX || left - cameraX > reachX || top - cameraY < -reachY ||
            bottom - cameraY > reachY)
            continue;
        std::vector<BatchVertex>& into = opaque[static_cast<size_t>(i)] ? written : blended;
        for (int k : {0, 1, 2, 2, 1, 3}) into.push_back(q[k]);
    }
    auto draw = [](const std::vector<BatchVertex>& triangles) {
        SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
        SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
        SetEffectFloat(EffectParams::opacity, 1);
        SetCamera();
        SetPointFilter(true);
        DrawBatchTriangles(triangles);
        SetPointFilter(false);
    };
    gOpaqueTileQuadsDrawn = static_cast<int>(written.size()) / 6;
    if (!written.empty()) {
        // The open pass has to end before another can begin. With no opaque quads in view both
        // switches are saved.
        EndEffectPass();
        BeginEffectPass(opaquePass);
        draw(written);
        EndEffectPass();
        BeginEffectPass(pass);
    }
    draw(blended);
}

void DrawTileShadows(float lightX, float lightY, float lightRadius, const float lightColor[3]) {
    if (!RenderState::CanDraw()) return;
    const float cx = gCamera ? gCamera->x : 0.0f;
    const float cy = gCamera ? gCamera->y : 0.0f;
    // The light is given relative to the camera and in pixels, the same terms WriteLightSpriteQuad
    // uses for the sprite's centre.
    SetEffectVector(EffectParams::light1_pos, (lightX - cx) * kTile, (lightY - cy) * kTile, 0, 0);
    // The shadow shader fades with the light's radius.
    SetEffectVector(EffectParams::light1_color, lightColor[0], lightColor[1], lightColor[2], lightRadius);
    SetCamera();
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    DrawTileQuads();
}

void DrawBackgroundBatch() {
    DrawBackgroundBatch(nullptr);
}

void DrawBackgroundBatch(const ScreenCover* cover) {
    if (!RenderState::CanDraw()) return;
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetCamera();
    SetEffectFloat(EffectParams::opacity, 1);
    const int count = RenderState::batchCounts[kBatchBackground];
    if (count <= 0) return;
    // Without a cover, with nothing marked in it, or with an incomplete copy of the quads, the
    // whole batch is drawn from its device buffer.
    if (!cover || !cover->any || static_cast<int>(gBackgroundQuads.size()) < count) {
        DrawQuads(RenderState::backgroundBatch, count);
        return;
    }
    // The quads left, as the index buffer makes its two triangles of them,
    // or the parts of them over the blocks the cover leaves shown.
    static std::vector<BatchVertex> shown;
    shown.clear();
    for (int i = 0; i + 4 <= count; i += 4) {
        const BatchVertex* q = &gBackgroundQuads[static_cast<size_t>(i)];
        QuadPixels at;
        // Three outcomes: a quad wholly hidden or off the frame is dropped, one with some hidden
        // blocks is cut to its shown parts, and any other is added whole. The cover must have been
        // begun with the same camera as this draw.
        if (PlaceQuad(*cover, q, at) && QuadHidden(*cover, at)) continue;
        if (!AddShownParts(*cover, q, shown))
            for (int k : {0, 1, 2, 2, 1, 3}) shown.push_back(q[k]);
    }
    DrawBatchTriangles(shown);
}

void DrawBatchTriangles(const std::vector<BatchVertex>& triangles) {
    if (triangles.empty()) return;
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    // The vertices come straight from memory here, so no buffer stays on stream 0. The record in
    // boundStream is cleared with it, or it would still name a buffer that is no longer set.
    RenderState::device->SetStreamSource(0, 0);
    RenderState::boundStream = 0;
    RenderState::effect->CommitChanges();
    RenderState::device->DrawPrimitiveUp(PrimitiveType::TriangleList, static_cast<int>(triangles.size()) / 3,
                                         triangles.data(), static_cast<int>(sizeof(BatchVertex)));
}

uint32_t BackgroundBatchBuilds() {
    return gBackgroundBatchVersion;
}

// Here count is in quads, not vertices, and the camera is in pixels. The output is replaced, not
// added to, and holds six vertices a quad in the quads' original order, which blending depends on.
void PickQuadsInView(const BatchVertex* quads, int count, float cameraX, float cameraY,
                     std::vector<BatchVertex>& out) {
    out.clear();
    // A pixel more than half the frame each way, for the half-pixel shift the
    // vertex shader gives every vertex.
    const float reachX = kFrameWidth / 2.0f + 1.0f, reachY = kFrameHeight / 2.0f + 1.0f;
    for (int i = 0; i < count; ++i) {
        const BatchVertex* q = quads + 4 * i;
        float left, right, bottom, top;
        QuadBounds(q, left, right, bottom, top);
        if (right - cameraX < -reachX || left - cameraX > reachX || top - cameraY < -reachY ||
            bottom - cameraY > reachY)
            continue;
        for (int k : {0, 1, 2, 2, 1, 3}) out.push_back(q[k]);
    }
}

// Finds the columns and rows whose pixel centres lie in a camera-relative rectangle, both ends
// included and clipped to the frame. From left -1.5 to right 1.5 that is three columns, the middle
// one at half the frame width. A rectangle off the frame gives a first index past the last.
bool PixelsUnder(float left, float right, float bottom, float top, PixelSpan& span) {
    // Negating the whole test also refuses NaN, and the limit keeps the conversions to int below
    // in range.
    if (!(std::fabs(left) < 1e6f && std::fabs(right) < 1e6f && std::fabs(bottom) < 1e6f &&
          std::fabs(top) < 1e6f))
        return false;
    // Frame pixel column c has its centre at x = c - width / 2, row r (top
    // first) at y = height / 2 - r.
    const float halfW = kFrameCoverWidth / 2.0f, halfH = kFrameCoverHeight / 2.0f;
    span.c0 = std::max(0, static_cast<int>(std::ceil(left + halfW)));
    span.c1 = std::min(kFrameCoverWidth - 1, static_cast<int>(std::floor(right + halfW)));
    span.r0 = std::max(0, static_cast<int>(std::ceil(halfH - top)));
    span.r1 = std::min(kFrameCoverHeight - 1, static_cast<int>(std::floor(halfH - bottom)));
    return true;
}

// Only sets marks and never clears them, so several calls can add to one map; the caller clears it
// beforehand. The map is row by row from the top, kCoverBlocksX entries to a row.
void MarkBlocksUnder(float left, float right, float bottom, float top, uint8_t* blocks) {
    PixelSpan span;
    if (!PixelsUnder(left, right, bottom, top, span) || span.Empty()) return;
    for (int by = span.r0 / kCoverBlock; by <= span.r1 / kCoverBlock; ++by)
        for (int bx = span.c0 / kCoverBlock; bx <= span.c1 / kCoverBlock; ++bx)
            blocks[by * kCoverBlocksX + bx] = 1;
}

// Marks every block the background batch may draw on, going by the quads' bounds alone. A quad
// with transparent texels marks its whole area, so the result can be too large but not too small.
void MarkBackgroundBatchBlocks(uint8_t* blocks) {
    const int count =
        std::min(RenderState::batchCounts[kBatchBackground], static_cast<int>(gBackgroundQuads.size()));
    const float cameraX = (gCamera ? gCamera->x : 0.0f) * kTile,
                cameraY = (gCamera ? gCamera->y : 0.0f) * kTile;
    for (int i = 0; i + 4 <= count; i += 4) {
        const BatchVertex* q = &gBackgroundQuads[static_cast<size_t>(i)];
        float left, right, bottom, top;
        QuadBounds(q, left, right, bottom, top);
        // The vertex shader's half-pixel shift, and a pixel more.
        MarkBlocksUnder(left - cameraX - 2, right - cameraX + 2, bottom - cameraY - 2, top - cameraY + 2,
                        blocks);
    }
}

void ScreenCover::Clear() {
    std::memset(rows, 0, sizeof rows);
    any = false;
}

// Each row's block is read from a single word, so the block size must divide 64 and be smaller
// than it. One shown pixel is enough to make the whole block count as shown.
bool ScreenCover::BlockHidden(int bx, int by) const {
    const int w = (bx * kCoverBlock) >> 6, shift = (bx * kCoverBlock) & 63;
    constexpr uint64_t block = (uint64_t{1} << kCoverBlock) - 1;
    for (int r = by * kCoverBlock; r < (by + 1) * kCoverBlock; ++r)
        if (((rows[r][w] >> shift) & block) != block) return false;
    return true;
}

// Splits the cells that are not hidden into rectangles with exclusive right and bottom ends, and
// returns whether any cell was hidden. For 3 by 2 cells with only the top middle one hidden, the
// two top corners come out as rectangles of one cell and the bottom row as one of three.
bool ShownRectangles(const uint8_t* hidden, int width, int height, std::vector<ScreenCover::Blocks>& out) {
    out.clear();
    struct Run {
        int x0, x1, y0;
        bool kept;
    };
    static std::vector<Run> open, next;
    open.clear();
    bool anyHidden = false;
    // The extra round at y = height finds no runs, so it closes every rectangle still open; the
    // guard in the inner loop keeps it from reading past the map.
    for (int y = 0; y <= height; ++y) {
        next.clear();
        const uint8_t* row = hidden + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; y < height && x < width;) {
            if (row[x]) {
                anyHidden = true;
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width && !row[end]) ++end;
            next.push_back({x, end, y, false});
            x = end;
        }
        for (Run& o : open) {
            // A run with the same ends as one open from the row above continues it and takes over
            // its starting row. A run that ends or changes width is written out instead, with this
            // row as its bottom.
            for (Run& n : next)
                if (!n.kept && n.x0 == o.x0 && n.x1 == o.x1) {
                    n.y0 = o.y0;
                    n.kept = o.kept = true;
                    break;
                }
            if (!o.kept) out.push_back({o.x0, o.x1, o.y0, y});
        }
        // The flag meant "continues a run above" in this round and will mean "continued below" in
        // the next, so it has to be cleared in between.
        for (Run& n : next) n.kept = false;
        std::swap(open, next);
    }
    return anyHidden;
}

bool ScreenCover::ShownBlocks(int bx0, int bx1, int by0, int by1, std::vector<Blocks>& out) const {
    static std::vector<uint8_t> hidden;
    // The block ranges passed in include their last block, while the rectangles given back end one
    // past theirs. The map is local to the range, so the results are moved back by bx0 and by0 at
    // the end.
    const int w = bx1 - bx0 + 1, h = by1 - by0 + 1;
    hidden.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int by = by0; by <= by1; ++by)
        for (int bx = bx0; bx <= bx1; ++bx)
            hidden[static_cast<size_t>(by - by0) * static_cast<size_t>(w) + static_cast<size_t>(bx - bx0)] =
                BlockHidden(bx, by);
    const bool any = ShownRectangles(hidden.data(), w, h, out);
    for (Blocks& r : out) r = {r.x0 + bx0, r.x1 + bx0, r.y0 + by0, r.y1 + by0};
    return any;
}

bool BeginCover(ScreenCover& cover) {
    cover.Clear();
    const float x = gCamera ? gCamera->x * kTile : 0.0f;
    const float y = gCamera ? gCamera->y * kTile : 0.0f;
    cover.cameraX = x;
    cover.cameraY = y;
    // The batches' quads sit on whole world pixels; with the camera half a
    // pixel off whole ones (as the scene snaps it) their edges fall between
    // the frame's pixels.
    return x - 0.5f == std::floor(x) && y - 0.5f == std::floor(y) && std::fabs(x) < 1e6f &&
           std::fabs(y) < 1e6f;
}

// Tiles are drawn with point filtering, so the exact mask applies and each opaque texel hides its
// pixel.
void AddTileBatchCover(ScreenCover& cover) {
    AddBatchCover(cover, gTileQuads, RenderState::batchCounts[kBatchTile], false);
}

// The background is drawn with linear filtering, so only texels whose neighbours are opaque too
// are counted.
void AddBackgroundBatchCover(ScreenCover& cover) {
    AddBatchCover(cover, gBackgroundQuads, RenderState::batchCounts[kBatchBackground], true);
}

void DrawLiquidBatch() {
    if (!RenderState::CanDraw()) return;
    const TextureRecord* record = nullptr;
    if (TextureManager* textures = GameTextureManager())
        record = textures->FindById(GameOnWormLevel() ? kWormLiquidTextureId : kLiquidTextureId);
    // Comes before the count is looked at, so the surface keeps moving while no liquid is in view.
    // It stands still when drawing is not possible, since the function has already returned.
    AdvanceLiquidScroll(1);
    const float scroll = LiquidScroll();
    SetEffectTexture(EffectParams::diffuse_texture, record ? DeviceTextureOf(record->texture) : 0);
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetEffectFloat(EffectParams::scroll, scroll);
    SetEffectFloat(EffectParams::opacity, 1);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchLiquid];
    if (count > 0) DrawQuads(RenderState::liquidBatch, count);
    // The scroll is a parameter the tile batch shares.
    SetEffectFloat(EffectParams::scroll, 0);
}

void DrawDeformBatch() {
    if (!RenderState::CanDraw()) return;
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetEffectTexture(EffectParams::normal2_texture, TileNormals());
    SetEffectTexture(EffectParams::float_texture, ShineTexture());
    SetEffectFloat(EffectParams::opacity, 0.25f);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchDeform];
    // A strip needs three vertices for its first triangle, and each further vertex adds one: a
    // single mesh of 47 vertices gives 45, those of no area included.
    if (count <= 2) return;
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(RenderState::deformBatch, 20);
    RenderState::effect->CommitChanges();
    SetPointFilter(true);
    RenderState::device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, count - 2);
    SetPointFilter(false);
}

void DrawLightSprites(float opacityOffset) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetVertexLayout(RenderState::declLight);
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::normalTarget);
    // The argument is added to full opacity: 0 draws the sprites at 1, and a negative value
    // weakens them.
    SetEffectFloat(EffectParams::opacity, opacityOffset + 1);
    const int count = RenderState::batchCounts[kBatchLightSprite];
    if (count > 0) {
        // The stride of 36 bytes is the nine floats of a LightVertex. The quads share the tiles'
        // index buffer, which is why they have the same corner order.
        BindStream(RenderState::lightSpriteBatch, 36);
        RenderState::device->SetIndices(RenderState::indexBuffer);
        RenderState::effect->CommitChanges();
        RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, count, 0, count / 4 * 2);
    }
    // Puts back the layout the other batches use, also when there were no sprites to draw.
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
}

// The count serves as the number of vertices and of strip indices alike, so 10 gives 8 triangles.
// Fewer than three, or a missing buffer, draws nothing.
void DrawIndexedStrip(int count, platform::BufferId vertexBuffer, platform::BufferId indexBuffer,
                      platform::TextureId texture) {
    if (!RenderState::CanDraw() || count < 3 || !vertexBuffer || !indexBuffer) return;
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectMatrix(EffectParams::matObj, platform::Matrix::Translation(-0.5f, 0.5f, 0));
    SetEffectVector(EffectParams::tileUVs, 0, 0, 1, -1);
    SetEffectTexture(EffectParams::diffuse_texture, texture);
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(vertexBuffer, 20);
    RenderState::device->SetIndices(indexBuffer);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, count, 0, count - 2);
    // The strip brought its own indices, so the shared quad index buffer is set again for whatever
    // is drawn next.
    RenderState::device->SetIndices(RenderState::indexBuffer);
}

float LiquidScroll() {
    return static_cast<float>(gLiquidScrollSteps) * kScrollStep;
}
void AdvanceLiquidScroll(int draws) {
    for (int i = 0; i < draws; ++i) {
        // Step 2000 is a scroll of 1.0 and is still shown; the step after it returns to 0. The
        // count of draws beside it does not wrap, and a count of zero or less changes neither.
        if (++gLiquidScrollSteps > kScrollSteps) gLiquidScrollSteps = 0;
        ++gLiquidBatchDraws;
    }
}
int LiquidBatchDraws() {
    return gLiquidBatchDraws;
}
void SetLiquidScroll(float value) {
    // Rounds to the nearest step, so 0.5 becomes step 1000 and reads back as 0.5. The value is not
    // wrapped here: one above 1 stays until the next advance, which sets it to 0.
    gLiquidScrollSteps = static_cast<int>(std::lround(value / kScrollStep));
}
