// tarvtool sheet: a contact sheet of one texture file of the pack, for looking
// at the art: the sheet over a checkerboard, each grid its records address it
// with drawn in its own colour, and every cell's index in that colour. With
// --uses it lists the cells the game draws instead, each enlarged beside its
// frame and what the game draws it for (the cell-use table); with --uses
// --list it prints that table for the file as text, one used cell a line: its
// number, then its use (and the cell size, when the file is drawn in more
// than one grid).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Files.h"
#include "engine/TextureManager.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/CellUses.h"
#include "tools/datagen/ImageEncode.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Digits of three by five dots, drawn at a scale.
const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                 "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                 "111101111101111", "111101111001111"};

struct Image {
    int w, h;
    std::vector<uint8_t> px;
    void Put(int x, int y, const uint8_t (&c)[4], float a = 1.0f) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[(size_t(y) * w + x) * 4];
        for (int i = 0; i < 3; ++i) p[i] = uint8_t(p[i] + (c[i] - p[i]) * a);
        p[3] = 255;
    }
    void Number(int x, int y, int value, int scale, const uint8_t (&c)[4]) {
        const std::string text = std::to_string(value);
        const uint8_t shadow[4] = {0, 0, 0, 255};
        for (int pass = 0; pass < 2; ++pass)
            for (size_t d = 0; d < text.size(); ++d)
                for (int i = 0; i < 15; ++i)
                    if (kDigits[text[d] - '0'][i] == '1')
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx)
                                Put(x + int(d) * 4 * scale + (i % 3) * scale + sx + (pass ? 0 : 1),
                                    y + (i / 3) * scale + sy + (pass ? 0 : 1), pass ? c : shadow);
    }
};

// Writes a text in the bold face at (x, y) (its top left), in colour c.
void Label(Image& img, int x, int y, const std::string& text, int pixelHeight, const uint8_t (&c)[4]) {
    const int w = int(text.size()) * pixelHeight, h = pixelHeight + pixelHeight / 2;
    const std::vector<float> mask = datagen::TextMask(text.c_str(), w, h, pixelHeight);
    // The mask centres the text: find its left edge to set it flush left.
    int left = w;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (mask[size_t(yy) * w + xx] > 0.05f) left = std::min(left, xx);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = left; xx < w; ++xx) img.Put(x + xx - left, y + yy, c, mask[size_t(yy) * w + xx]);
}

// The table's rows for a file, or none (said on stderr) when it lists no cell of it.
std::vector<const datagen::CellUse*> UsesOf(const std::string& file) {
    std::vector<const datagen::CellUse*> uses;
    for (const datagen::CellUse& u : datagen::CellUses())
        if (file == u.file) uses.push_back(&u);
    if (uses.empty())
        std::fprintf(stderr, "tarvtool sheet: the cell-use table lists no cell of %s\n", file.c_str());
    return uses;
}

// The used cells of a file, each enlarged over a checkerboard with its frame,
// grid and purpose written beside it.
int WriteUses(const std::string& file, const LoadedTexture& texture, const std::string& out) {
    const std::vector<const datagen::CellUse*> uses = UsesOf(file);
    if (uses.empty()) return 1;
    constexpr int kColumns = 4, kEntryW = 420, kEntryH = 120, kPicture = 104;
    const int rows = (int(uses.size()) + kColumns - 1) / kColumns;
    Image img{kColumns * kEntryW, rows * kEntryH,
              std::vector<uint8_t>(size_t(kColumns) * kEntryW * rows * kEntryH * 4)};
    const uint8_t paper[4] = {36, 32, 40, 255}, white[4] = {240, 236, 224, 255},
                  gold[4] = {255, 210, 90, 255};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) img.Put(x, y, paper);
    for (size_t i = 0; i < uses.size(); ++i) {
        const datagen::CellUse& u = *uses[i];
        const int ex = int(i % kColumns) * kEntryW + 8, ey = int(i / kColumns) * kEntryH + 8;
        const int columns = texture.width / u.cellWidth;
        const int cx = (u.frame % columns) * u.cellWidth, cy = (u.frame / columns) * u.cellHeight;
        const float scale = std::min(float(kPicture) / u.cellWidth, float(kPicture) / u.cellHeight);
        const int pw = std::max(1, int(u.cellWidth * scale)), ph = std::max(1, int(u.cellHeight * scale));
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const int sx = std::min(texture.width - 1, cx + int(x / scale));
                const int sy = std::min(texture.height - 1, cy + int(y / scale));
                const uint8_t* s = &texture.pixels[(size_t(sy) * texture.width + sx) * 4];
                const uint8_t check = ((x / 8 + y / 8) % 2) ? 200 : 150;
                const uint8_t bg[4] = {check, check, check, 255};
                const uint8_t fg[4] = {s[0], s[1], s[2], 255};
                img.Put(ex + x, ey + y, bg);
                img.Put(ex + x, ey + y, fg, s[3] / 255.0f);
            }
        const int tx = ex + kPicture + 10;
        Label(img, tx, ey + 4,
              "frame " + std::to_string(u.frame) + "  (" + std::to_string(u.cellWidth) + "x" +
                  std::to_string(u.cellHeight) + ")",
              15, gold);
        // The purpose, wrapped at word breaks.
        std::string line, word;
        int lineY = ey + 30;
        const std::string purpose = std::string(u.purpose) + " ";
        for (char ch : purpose) {
            if (ch != ' ') {
                word += ch;
                continue;
            }
            if (!line.empty() && line.size() + 1 + word.size() > 28) {
                Label(img, tx, lineY, line, 15, white);
                lineY += 22;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            word.clear();
        }
        if (!line.empty()) Label(img, tx, lineY, line, 15, white);
    }
    const std::vector<uint8_t> png = datagen::EncodePng(img.w, img.h, img.px.data());
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
        if (f) std::fclose(f);
        std::fprintf(stderr, "tarvtool sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::fclose(f);
    std::printf("%s: %zu used cells, written to %s\n", file.c_str(), uses.size(), out.c_str());
    return 0;
}

// The table's rows for a file as text, by grid and frame.
int ListUses(const std::string& file) {
    std::vector<const datagen::CellUse*> uses = UsesOf(file);
    if (uses.empty()) return 1;
    std::sort(uses.begin(), uses.end(), [](const datagen::CellUse* a, const datagen::CellUse* b) {
        return std::tie(a->cellWidth, a->cellHeight, a->frame) <
               std::tie(b->cellWidth, b->cellHeight, b->frame);
    });
    const bool grids = std::any_of(uses.begin(), uses.end(), [&](const datagen::CellUse* u) {
        return u->cellWidth != uses.front()->cellWidth || u->cellHeight != uses.front()->cellHeight;
    });
    for (const datagen::CellUse* u : uses) {
        std::printf("%d %s", u->frame, u->purpose);
        if (grids) std::printf(" (%dx%d)", u->cellWidth, u->cellHeight);
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int RunSheet(const Args& args) {
    const std::string file = Option(args, "--file", "");
    const std::string data = Option(args, "--data", "Data");
    const std::string out = UserPath(Option(args, "--out", file + ".sheet.png"));
    if (file.empty()) {
        std::fprintf(stderr, "tarvtool sheet: --file <name in the pack> is required\n");
        return 2;
    }
    if (Flag(args, "--uses") && Flag(args, "--list")) return ListUses(file);
    TextureManager textures;
    textures.dataFolder = data;
    textures.RegisterAll();
    textures.LoadPack();
    LoadedTexture* texture = textures.LoadTexture(file.c_str(), false);
    if (!texture || !DecodeTexturePixels(*texture)) {
        std::fprintf(stderr, "tarvtool sheet: %s cannot be decoded\n", file.c_str());
        TextureManager::ReleaseTexture(texture);
        return 1;
    }
    if (Flag(args, "--uses")) {
        const int status = WriteUses(file, *texture, out);
        TextureManager::ReleaseTexture(texture);
        return status;
    }
    struct GridOf {
        int id, cw, ch;
    };
    std::vector<GridOf> grids;
    for (int i = 0; i < textures.recordCount; ++i) {
        const TextureRecord& r = textures.records[i];
        if (file != r.file || r.cellWidth <= 0) continue;
        bool known = false;
        for (const GridOf& g : grids) known |= g.cw == r.cellWidth && g.ch == r.cellHeight;
        if (!known) grids.push_back({r.id, r.cellWidth, r.cellHeight});
    }
    Image img{texture->width, texture->height,
              std::vector<uint8_t>(size_t(texture->width) * texture->height * 4)};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* s = &texture->pixels[(size_t(y) * img.w + x) * 4];
            const uint8_t check = ((x / 8 + y / 8) % 2) ? 200 : 150;
            const uint8_t bg[4] = {check, check, check, 255};
            const uint8_t fg[4] = {s[0], s[1], s[2], 255};
            img.Put(x, y, bg);
            img.Put(x, y, fg, s[3] / 255.0f);
        }
    static const uint8_t kColours[3][4] = {{255, 60, 60, 255}, {60, 200, 255, 255}, {255, 230, 40, 255}};
    for (size_t g = 0; g < grids.size(); ++g) {
        const uint8_t(&c)[4] = kColours[g % 3];
        const int cols = img.w / grids[g].cw, rows = img.h / grids[g].ch;
        const int scale = std::max(1, std::min(grids[g].cw, grids[g].ch) / 24);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const int x0 = col * grids[g].cw, y0 = row * grids[g].ch;
                for (int x = x0; x < x0 + grids[g].cw; ++x) {
                    img.Put(x, y0 + int(g), c, 0.8f);
                    img.Put(x, y0 + grids[g].ch - 1 - int(g), c, 0.8f);
                }
                for (int y = y0; y < y0 + grids[g].ch; ++y) {
                    img.Put(x0 + int(g), y, c, 0.8f);
                    img.Put(x0 + grids[g].cw - 1 - int(g), y, c, 0.8f);
                }
                // Indices of later grids sit lower in the cell, so grids sharing
                // pixels stay readable.
                img.Number(x0 + 3 + int(g), y0 + 3 + int(g) * 7 * scale, row * cols + col, scale, c);
            }
        std::printf("grid %zu (record %d): %d x %d cells of %d x %d\n", g, grids[g].id, cols, rows,
                    grids[g].cw, grids[g].ch);
    }
    TextureManager::ReleaseTexture(texture);
    // --region x,y,w,h and --zoom k cut out and enlarge a part for a close look.
    const std::string region = Option(args, "--region", "");
    const int zoom = std::max(1, std::atoi(Option(args, "--zoom", "1").c_str()));
    int rx = 0, ry = 0, rw = img.w, rh = img.h;
    if (!region.empty() && std::sscanf(region.c_str(), "%d,%d,%d,%d", &rx, &ry, &rw, &rh) != 4) {
        std::fprintf(stderr, "tarvtool sheet: --region wants x,y,w,h\n");
        return 2;
    }
    rx = std::clamp(rx, 0, img.w - 1);
    ry = std::clamp(ry, 0, img.h - 1);
    rw = std::clamp(rw, 1, img.w - rx);
    rh = std::clamp(rh, 1, img.h - ry);
    if (rx != 0 || ry != 0 || rw != img.w || rh != img.h || zoom > 1) {
        Image cut{rw * zoom, rh * zoom, std::vector<uint8_t>(size_t(rw) * zoom * rh * zoom * 4)};
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x)
                std::memcpy(&cut.px[(size_t(y) * cut.w + x) * 4],
                            &img.px[(size_t(ry + y / zoom) * img.w + rx + x / zoom) * 4], 4);
        img = std::move(cut);
    }
    const std::vector<uint8_t> png = datagen::EncodePng(img.w, img.h, img.px.data());
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
        if (f) std::fclose(f);
        std::fprintf(stderr, "tarvtool sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::fclose(f);
    std::printf("%s: %d x %d, written to %s\n", file.c_str(), img.w, img.h, out.c_str());
    return 0;
}

}  // namespace devtool
