// The handlers of the ending states of a won run: the treasure chamber inside
// (with the dialogue after a hell ending), the volcano that throws the players
// out, the desert outside with the score scroll, and the closing tableau with
// the credits, which returns to the main menu. Each builds its scene on entry;
// the scene's own pieces (the chest, the volcano figures, the walker) and the
// interface's screens move the game on to the next one.
#include <algorithm>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/JournalUnlocks.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"

namespace {

constexpr int32_t kHellUnlock = 4;
constexpr int32_t kTempleUnlock = 7;
constexpr float kChestX = 39.5f;
constexpr float kWhiteFigureX = 37.0f;
constexpr float kInsideCameraDrop = 0.4f;
constexpr int32_t kDialogueWorldLine = 7;  // the world waits for the dialogue until this line
constexpr uint32_t kFireworkChance = 61;

bool HellLevel(int32_t level) {
    return level >= 17 && level <= 20;
}

void ClearScene(Game& game) {
    if (game.level) game.level->Clear();
    if (game.particleSystem) game.particleSystem->Clear();
    if (game.entityList) game.entityList->Clear();
}

void StartAmbience(Game& game, const char* name) {
    if (game.soundSystem) game.soundSystem->PlayMusic(0, name, false, true, false);
}

void SetLights(Game& game, float ambient) {
    std::fill(std::begin(game.ambientLight), std::end(game.ambientLight), ambient);
    std::fill(std::begin(game.flashLight), std::end(game.flashLight), 0.0f);
}

// The world's updates every ending step shares, with no menu over the scene.
void UpdateScene(Game& game) {
    if (game.entityList) game.entityList->UpdateAll();
    if (game.particleSystem) game.particleSystem->Update();
    if (game.inputManager) game.inputManager->Update();
    if (gCamera) gCamera->Update();
    if (UserInterface* ui = game.userInterface) {
        ui->currentMenu = nullptr;
        ui->Update();
    }
}

// The scrolling desert behind the credits: each piece's speed by its slot,
// in tiles per step; slot 0 stands still.
constexpr float kScrollSpeeds[8] = {0.0f, 0.002f, 0.008f, 0.02f, 0.012f, 0.016f, 0.03f, 0.03f};

void ScrollCreditsBackdrop(Game& game) {
    Level* level = game.level;
    if (!level || !gCamera) return;
    const int32_t count = std::clamp(level->decorationCount, 0, kMaxDecorations);
    for (int32_t i = 0; i < count; ++i) {
        auto* piece = dynamic_cast<EntityBackground*>(level->decorations[i]);
        if (!piece) continue;
        const int32_t t = piece->type;
        if (t != TYPE_BG_DESERT && t != TYPE_BG_DESERT_FORMATION && t != TYPE_BG_DESERT_TREES &&
            t != TYPE_BG_DESERT_MOUND)
            continue;
        if (piece->slot < 0 || piece->slot >= 8) continue;
        piece->x += kScrollSpeeds[piece->slot];
        // Off the right edge it comes back in from the left.
        if (piece->x - 7.5f >= gCamera->x + 10.0f)
            piece->x -= std::max(45.0f, 3.0f * (piece->width - 0.005f));
    }
}

void LaunchFirework(Game& game) {
    if (!gCamera || NextRandom() % kFireworkChance != 0) return;
    const float x = gCamera->x + 2.0f + RandomRange(-4.0f, 4.0f, 0.01f);
    Entity* rocket = game.CreateEntity(x, gCamera->y - 8.0f, TYPE_FIREWORK, true);
    if (game.soundSystem) game.soundSystem->PlaySoundAtListener("fwshot.wav");
    if (rocket && rocket->kind == KIND_ITEM)
        static_cast<EntityItem*>(rocket)->velocityY = RandomRange(2.5f, 4.5f, 0.01f);
}

}  // namespace

void Game::UpdateEndingInside() {
    UserInterface* ui = userInterface;
    if (subState == SUB_TO_ENDING) {
        ++enterBlocksRun;
        ClearScene(*this);
        // Outside hell the chamber is built as the mines' level would build
        // its blocks; the run's own level comes back as 16 afterwards.
        if (!HellLevel(levelNumber)) levelNumber = 1;
        if (level) {
            level->BuildEndingInsideScene();
            level->BuildBackdrop();
        }
        const bool hell = HellLevel(levelNumber);
        if (!hell) levelNumber = 16;
        UnlockCharacter(hell ? kHellUnlock : kTempleUnlock);
        rebuildBackgroundBatch = rebuildTileBatch = 1;
        // The quad indices are not asked for again; a request still pending
        // (none was drawn since start-up or a reset) stays.
        if (gCamera) {
            Entity* light = CreateEntity(gCamera->x, gCamera->y, TYPE_LIGHT, true);
            if (light && light->kind == KIND_ITEM) static_cast<EntityItem*>(light)->stage = 1;
            cameraLight = light;
        }
        SetLights(*this, 0.0f);
        SpawnPlayers();
        const float floorY = level ? level->entranceY : 0.0f;
        CreateEntity(kChestX, floorY + 1.5f, TYPE_FINAL_CHEST, true);
        if (hell && !whiteCharacterChosen) CreateEntity(kWhiteFigureX, floorY, TYPE_WHITE_FIGURE, true);
        irisRadius = kIrisOpen;
        if (ui) {
            ui->yangLine = 0;
            ui->yangBoxAlpha = 0.0f;
        }
        StartAmbience(*this, "endamb_in.ogg");
        subState = SUB_NORMAL;
    }
    if (subState != SUB_NORMAL && subState != SUB_ENDING_DIALOGUE) return;
    if (!runRecorded) {
        saveDone = 0;
        RecordWonRun(HellLevel(levelNumber));
        runRecorded = 1;
    }
    // Saved once: a save that cannot be written leaves the game marked as
    // holding unsaved progress, which the next save point writes.
    if (!saveDone) {
        SaveAll();
        saveDone = 1;
    }
    const bool worldWaits = subState == SUB_ENDING_DIALOGUE && ui && ui->yangLine < kDialogueWorldLine;
    if (!worldWaits && entityList) entityList->UpdateAll();
    if (particleSystem) particleSystem->Update();
    if (inputManager) inputManager->Update();
    if (gCamera) {
        gCamera->Update();
        gCamera->y -= kInsideCameraDrop;
    }
    if (level) level->RunTilePasses(false);
    if (ui) {
        ui->currentMenu = nullptr;
        ui->Update();
    }
    if (FadeAlpha() >= 1.0f) {
        state = STATE_ENDING_VOLCANO;
        subState = SUB_TO_ENDING;
    }
}

void Game::UpdateEndingVolcano() {
    UserInterface* ui = userInterface;
    if (subState == SUB_TO_ENDING) {
        ++enterBlocksRun;
        ClearScene(*this);
        if (level) level->BuildEndingVolcanoScene();
        rebuildBackgroundBatch = rebuildTileBatch = 1;
        RebuildRenderBatches();
        SetLights(*this, 1.0f);
        irisRadius = kIrisOpen;
        if (soundSystem) soundSystem->musicSlots[0].level *= 0.75f;
        subState = SUB_NORMAL;
        if (ui) {
            ui->fadeTarget = 0.0f;
            ui->fadeStep = 0.2f;
        }
    }
    if (subState == SUB_NORMAL) UpdateScene(*this);
}

void Game::UpdateEndingOutside() {
    UserInterface* ui = userInterface;
    if (subState == SUB_TO_ENDING) {
        ++enterBlocksRun;
        ClearScene(*this);
        if (level) level->BuildEndingOutsideScene();
        // The scene is laid out around the view; spawning would have the camera
        // jump to the players, who drop in from 10 tiles above, and the desert
        // would be out of sight. The view stays where the scene was built.
        const float viewX = gCamera ? gCamera->x : 0.0f;
        const float viewY = gCamera ? gCamera->y : 0.0f;
        SpawnPlayers();
        for (EntityPlayer* p : players)
            if (p) p->castsLight = 0;
        if (gCamera) {
            gCamera->target = nullptr;
            gCamera->x = gCamera->savedX = viewX;
            gCamera->y = gCamera->savedY = viewY;
        }
        SetLights(*this, 1.0f);
        irisRadius = kIrisOpen;
        rebuildBackgroundBatch = rebuildTileBatch = 1;
        // The quad indices are not asked for again; a request still pending
        // (none was drawn since start-up or a reset) stays.
        StartAmbience(*this, "endamb_out.ogg");
        subState = SUB_NORMAL;
        if (ui) {
            ui->endingScrollOffset = 30.0f;
            ui->endingMoneyShown = 0;
            // A second won run in one sitting starts its scroll from the top.
            ui->endingTallyTicks = ui->endingTallyStep = 0;
        }
    }
    if (subState == SUB_NORMAL) UpdateScene(*this);
}

void Game::UpdateEndingTreasure() {
    UserInterface* ui = userInterface;
    if (subState == SUB_ENTER) {
        ++enterBlocksRun;
        ClearScene(*this);
        if (ui) {
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
            ui->fadeTarget = 0.0f;
            ui->creditsTimer = ui->creditsPage = 0;
            ui->endCreditsTicks = 0;  // the timeline of an earlier ending is over
        }
        if (level) level->BuildEndingTreasureScene();
        SpawnPlayers();
        for (EntityPlayer* p : players) {
            if (!p) continue;
            p->castsLight = 0;
            p->facingLeft = 1;
        }
        if (gCamera) gCamera->target = nullptr;
        // The quad indices are not asked for again; a request still pending
        // (none was drawn since start-up or a reset) stays.
        SetLights(*this, 1.0f);
        irisRadius = kIrisOpen;
        rebuildBackgroundBatch = rebuildTileBatch = 1;
        subState = SUB_CREDITS;
    }
    UpdateScene(*this);
    if (subState == SUB_NORMAL) {
        if (HellLevel(levelNumber)) LaunchFirework(*this);
        ScrollCreditsBackdrop(*this);
    }
    if (subState == SUB_CREDITS_DONE && FadeAlpha() >= 1.0f) {
        state = STATE_MAINMENU;
        subState = SUB_ENTER;
        if (textRenderer) textRenderer->DeleteAll();
        if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
        if (level) level->Clear();
        if (ui) {
            ui->screenTicks = 0;
            ui->zoomTarget = 0.0f;
            ui->currentMenu = ui->mainMenu;
            if (ui->currentMenu) {
                ui->currentMenu->selected = 0;
                ui->currentMenu->alpha = 0.0f;
            }
            ui->previousMenu = nullptr;
        }
        ClearScene(*this);
        if (ui) {
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 1.0f;
            ui->fadeTarget = 1.0f;
        }
        rebuildTileBatch = 1;
    }
}
