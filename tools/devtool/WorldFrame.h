// One frame of a small world drawn by the world render passes: a cave built
// from an ASCII map (terrain, ice, water, a ladder) with its back walls, a few
// entities at their depths and the camera light, on painted sheets of our own. Shared by
// tarvtool world (which writes the frame to a PNG) and the golden-frame test,
// so both draw the same frame. The caller installs the backend and creates the
// device resources, the Camera and the Game with its EntityList and Level.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/InputManager.h"
#include "engine/LoadedTexture.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tools/devlib/AsciiMap.h"

namespace world_frame {

inline const std::vector<std::string>& DefaultMap() {
    static const std::vector<std::string> map = {
        "====================", "=..................=", "=..................=", "=.....a.....b......=",
        "=....####..........=", "=.........H...c....=", "=##.......H..IIII..=", "=###.d....H........=",
        "=#####WWWW#####..###", "====================",
    };
    return map;
}

// A 256 x 256 sheet of 64 x 64 cells: 0 rock, 1 ice, 2 water, 3 ladder, 4 a
// figure, 5 a crate, 6 a moss tuft, 7 a lamp; painted with a few shapes so
// position, flips and blending show.
inline std::vector<uint8_t> PaintSheet() {
    const uint8_t palette[8][3] = {{120, 96, 70},  {170, 220, 250}, {60, 110, 200}, {150, 110, 60},
                                   {230, 120, 60}, {180, 140, 80},  {80, 170, 70},  {250, 230, 150}};
    std::vector<uint8_t> px(256 * 256 * 4, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int cell = (y / 64) * 4 + x / 64;
            if (cell > 7) continue;
            const int cx = x % 64, cy = y % 64;
            bool on = true;
            float shade = 1.0f;
            switch (cell) {
                case 0:
                    shade = ((cx / 16 + cy / 16) % 2) ? 0.8f : 1.0f;
                    shade *= (cx < 3 || cy < 3) ? 1.3f : 1.0f;
                    break;
                case 1:
                    shade = 0.8f + 0.2f * static_cast<float>((cx + cy) % 32) / 32.0f;
                    break;
                case 2:
                    shade = 0.7f + 0.3f * std::sin(static_cast<float>(cx) * 0.2f) * (cy < 8 ? 1.0f : 0.3f);
                    break;
                case 3:
                    on = cx < 8 || cx > 55 || cy % 16 < 5;
                    break;
                case 4:
                    on =
                        std::hypot(cx - 32.0f, cy - 18.0f) < 12 || (cx > 22 && cx < 42 && cy > 28 && cy < 60);
                    break;
                case 5:
                    on = cx > 6 && cx < 58 && cy > 10;
                    shade = (cx == cy || cx == 63 - cy) ? 0.6f : 1.0f;
                    break;
                case 6:
                    on = cy > 40 && (cx % 9) < 4 && cy > 64 - (cx % 13) * 2;
                    break;
                case 7:
                    on = std::hypot(cx - 32.0f, cy - 32.0f) < 14;
                    break;
            }
            if (!on) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::fmin(255.0f, palette[cell][c] * shade));
            p[3] = 255;
        }
    return px;
}

// Our sheet is not one of the game's tile atlases: its cells are the frames.
inline void SetCell(Entity& e, int cell) {
    e.frame = cell;
    CellTextureRect(*e.texture, cell, e.uvRect);
}

// Draws the world of gGame and reads the composed scene (1280 x 720, rows top
// first). A picture of the world has no mouse pointer over it: the offscreen
// driver's pointer rests at the corner of the screen.
inline bool DrawFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (gGame->inputManager) gGame->inputManager->mousePresent = 0;
    // The batches as the frame before this one left them.
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    return RenderState::device &&
           RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba);
}

class Scene {
public:
    // Builds the world into gGame; the Game keeps its list, the scene its sheet.
    void Build(const std::vector<std::string>& map) {
        texture.width = texture.height = 256;
        texture.pixels = PaintSheet();
        CreateDeviceTexture(texture);
        sheet.texture = &texture;
        sheet.textureWidth = sheet.textureHeight = 256;
        sheet.cellWidth = sheet.cellHeight = 64;

        Game& game = *gGame;
        game.state = STATE_PLAYING;
        game.levelNumber = 1;
        game.irisRadius = kIrisOpen;
        game.screenFade = 0.0f;
        // A dim cave, so the lamp's light shows.
        for (float& c : game.ambientLight) c = 0.45f;
        // The level has faded in.
        if (UserInterface* ui = game.userInterface) {
            ui->fadeTarget = 0.0f;
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
        }
        Level& level = *game.level;
        markers = ascii_level::Build(level, map, 0, 0);
        // The back walls and the backdrop behind the terrain, as level
        // generation lays them.
        SeedRandom(1);
        level.BuildBackWalls();
        level.BuildBackdrop();
        // Their pictures, as the loader's texture groups would have them.
        auto load = [](Entity* e) {
            if (e && e->texture && !e->texture->texture && e->texture->file[0])
                gGame->textureManager->LoadFile(e->texture->file);
        };
        for (int i = 0; i < level.decorationCount && i < kMaxDecorations; ++i) load(level.decorations[i]);
        for (Entity* back : level.backTiles) load(back);
        // The tiles keep the textures they were born with: the game's own atlas.
        gGame->textureManager->LoadFile(kTileSheetFile);
        gGame->textureManager->LoadFile(kTileNormalsFile);
        if (TextureRecord* water = gGame->textureManager->FindById(kLiquidTextureId))
            gGame->textureManager->LoadFile(water->file);
        // A tuft of moss on the ledge at 'd'.
        auto at = [&](char c) { return markers.count(c) ? markers[c] : ascii_level::Marker{5, 95}; };
        EntityList& list = *game.entityList;
        auto add = [&](float x, float y, int frame, float depth, float size) {
            auto* e = new EntityItem(x, y);
            e->texture = &sheet;
            e->width = e->height = size;
            SetCell(*e, frame);
            e->depth = depth;
            list.Add(e);
            return e;
        };
        add(at('d').x, at('d').y, 6, 12.0f, 1.0f);
        add(at('a').x, at('a').y + 0.1f, 4, 15.0f, 1.0f)->facingLeft = 1;
        add(at('c').x, at('c').y, 5, 15.5f, 1.0f);
        add(at('b').x, at('b').y, 7, 26.0f, 1.5f);  // a lamp hung far back, behind the tiles
        auto* light = new EntityItem(at('b').x, at('b').y);
        light->type = TYPE_LIGHT;
        light->castsLight = 1;
        light->castsShadow = 0;
        light->stage = 1;
        light->lightRadius = 6.0f;
        light->lightColor[0] = 1.0f, light->lightColor[1] = 0.85f, light->lightColor[2] = 0.6f;
        list.Add(light);
        // The walks read the list deepest last, as the entity pass leaves it.
        list.SortByDepth();
        // The camera on the middle of the map.
        size_t columns = 0;
        for (const std::string& row : map) columns = std::max(columns, row.size());
        const ascii_level::Marker first = ascii_level::CellCentre(0, 0);
        const ascii_level::Marker last =
            ascii_level::CellCentre(static_cast<int>(columns) - 1, static_cast<int>(map.size()) - 1);
        gCamera->x = (first.x + last.x) * 0.5f;
        gCamera->y = (first.y + last.y) * 0.5f;
    }
    ~Scene() { ReleaseDeviceTexture(texture); }

    bool Draw(int& width, int& height, std::vector<uint8_t>& rgba) { return DrawFrame(width, height, rgba); }

    LoadedTexture texture;
    TextureRecord sheet;
    std::map<char, ascii_level::Marker> markers;
};

}  // namespace world_frame
