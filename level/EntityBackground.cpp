/*
 * Runs the props of the menus, the HUD, the journal, the camp and the title, which share one class
 * and are told apart by layer and type. Update passes a prop through a fixed chain of blocks that
 * act when layer or type match, and two of them can end the chain early. The fields slot, phase,
 * param and creditedPlayer are reused as counters, switches or speeds, so their meaning depends on
 * the block. Blocks read the game, interface and camera through globals, and some write back menu
 * alpha, tally stage or camera light. PlaceAtAnchor and ApplyParallax turn stored positions into
 * world positions.
 */
#include "level/EntityBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/Menu.h"
#include "interface/UserInterface.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/PropTypes.h"

namespace {

// Layers without a name of their own in the interface's list.
constexpr int32_t kLayerJournalPictures = 16, kLayerJournalPortrait = 17, kLayerJournalOverlay = 18,
                  kLayerJournalPicture = 19, kLayerCampDoorFirst = 20, kLayerCampDoor = 21,
                  kLayerCampGlow = 22, kLayerCampInner = 23, kLayerCampPulseA = 24, kLayerCampPulseB = 25,
                  kLayerCampCore = 26, kLayerCampDoorLast = 26, kLayerLogoFirst = 28, kLayerLogoSecond = 29,
                  kLayerTutorialPictures = 31, kLayerJournalNew = 44, kLayerTitleSlide = 45;

// Texture records the journal and notice props switch between.
constexpr int32_t kItemsSheet = 7;
constexpr int32_t kBookTexture = 431, kBookGameOverTexture = 462, kBookProfileTexture = 463;
constexpr int32_t kJournalMonstersTexture = 440, kJournalItemsTexture = 451;
constexpr int32_t kTutorialPicturesA = 262, kTutorialPicturesB = 263;

// Half the visible area in tiles, 20 by 11.25 in full. Anchored props and text use it to reach the
// top left corner from the camera centre.
constexpr float kScreenHalfWidth = 10.0f;
constexpr float kScreenHalfHeight = 5.625f;
constexpr float kPi = 3.1415927f;

// Without a camera the callers get one shared default object and need no null test. Values written
// to it, such as the shake of the menu door, stay there between calls.
Camera& Cam() {
    static Camera none;
    return gCamera ? *gCamera : none;
}

bool InState(int32_t state) {
    return gGame && gGame->state == state;
}

void SoundAtCamera(const char* name) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}

void SoundAt(const char* name, float x, float y) {
    if (!gGame || !gGame->soundSystem) return;
    // A source in the same column as the camera is moved 0.01 sideways, so that its horizontal
    // distance from the camera is not zero.
    if (x == Cam().x) x += 0.01f;
    gGame->soundSystem->PlaySoundAt(name, x, y);
}

TextureRecord* FindTexture(int32_t id) {
    return gGame && gGame->textureManager ? gGame->textureManager->FindById(id) : nullptr;
}

// The entry shown in a journal prop's slot.
const JournalEntry* ShownJournalEntry(const UserInterface& ui, int32_t slot) {
    // The slot counts from the first entry of the open page: page 3 and slot 2 show entry 5. Both
    // section and index are checked, so an empty place past the end gives null and not a read
    // outside the arrays.
    const int32_t section = ui.journalSection;
    const int32_t index = ui.journalPage + slot;
    if (section < 0 || section >= kJournalSectionCount || index < 0 || index >= kJournalSectionCapacity)
        return nullptr;
    return &ui.journalSections[section].entries[index];
}

// Moves by at most one step and stops exactly on the target: 0.9 toward 1 with a step of 0.2 gives
// 1. The step must not be negative.
float Toward(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    if (value > target) return std::max(value - step, target);
    return value;
}

// One piece of the camp door's rubble and light, per its row of the table.
struct PieceRecipe {
    // Speeds and sizes are whole hundredths, drawn as a remainder plus a bias. A vxMod of 41 with
    // a bias of -20 gives -20 to 20, which is -0.2 to 0.2 tiles a step.
    int vxMod, vxBias;
    int vyMod, vyBias;
    bool vyMasked;  // (d and 15) + bias instead of d mod n
    int sizeMod, sizeBias;
    float lightRadius;  // 0: no light
};

// With vyMasked set, vyMod is not used and may be 0; without it a 0 would divide by zero. The
// upward speed is 0.15 to 0.30 here, and both sizes are 0.30 to 0.40.
constexpr PieceRecipe kRubbleAt110{41, -20, 0, 15, true, 11, 30, 0};
constexpr PieceRecipe kRubbleEachStep{21, -10, 11, 5, false, 11, 10, 0};
constexpr PieceRecipe kRubbleOfInnerDoor{41, -20, 21, 10, false, 11, 50, 0};
constexpr PieceRecipe kGlowPiece{21, -10, 11, 5, false, 11, 20, 0.25f};
constexpr PieceRecipe kLargeGlowPiece{41, -20, 21, 10, false, 101, 100, 0.75f};
constexpr PieceRecipe kSmallGlowPiece{51, -25, 26, 15, false, 11, 20, 0.25f};

// Creates one piece within 1.5 tiles of the given point, then fills in speed, size, hitbox and
// light from the recipe. Without a game or a new entity it does nothing, so callers can use it in
// plain loops.
void ThrowPiece(float x, float y, const PieceRecipe& r) {
    if (!gGame) return;
    const float u = static_cast<float>(static_cast<int>(NextRandom() % 301) - 150) * 0.01f;
    const float v = static_cast<float>(static_cast<int>(NextRandom() % 301) - 150) * 0.01f;
    Entity* e = gGame->CreateEntity(x + u, y + v, TYPE_RUBBLE, true);
    // Backgrounds and floors are turned away because the cast below treats the entity as an
    // EntityActive.
    if (!e || e->kind == KIND_BACKGROUND || e->kind == KIND_FLOOR) return;
    auto* piece = static_cast<EntityActive*>(e);
    piece->touchesOthers = 0;
    piece->SetFrame(4);
    piece->velocityX =
        static_cast<float>(static_cast<int>(NextRandom() % static_cast<uint32_t>(r.vxMod)) + r.vxBias) /
        100.0f;
    const uint32_t dy = NextRandom();
    piece->velocityY =
        static_cast<float>((r.vyMasked ? static_cast<int>(dy & 15u)
                                       : static_cast<int>(dy % static_cast<uint32_t>(r.vyMod))) +
                           r.vyBias) /
        100.0f;
    // Height and width come from separate draws, so pieces are rarely square.
    piece->height =
        static_cast<float>(static_cast<int>(NextRandom() % static_cast<uint32_t>(r.sizeMod)) + r.sizeBias) /
        100.0f;
    piece->width =
        static_cast<float>(static_cast<int>(NextRandom() % static_cast<uint32_t>(r.sizeMod)) + r.sizeBias) /
        100.0f;
    // Taken from the size just drawn, so these lines must follow it. A height of 0.4 gives 0.25
    // below the centre and 0.08 above.
    piece->hitboxDown = 0.625f * piece->height;
    piece->hitboxHalfWidth = 0.2f * piece->width;
    piece->hitboxUp = 0.2f * piece->height;
    // A radius of 0 marks plain rubble, which gets no trail and stays out of the light list. For
    // the rest, colour and radius are set before the piece is entered in the list.
    if (r.lightRadius > 0) {
        piece->lightColor[0] = 0.1f, piece->lightColor[1] = 0.5f, piece->lightColor[2] = 1.0f;
        piece->lightRadius = r.lightRadius;
        AttachSparkleTrail(piece);
        piece->castsLight = 1;
        if (gGame->entityList) gGame->entityList->AddLight(piece);
    }
}

}  // namespace

// The base values keep the rest position and size for resets, anchoring and parallax, while x, y,
// width and height change from step to step. The kind tag is what other code tests before casting
// to this class.
EntityBackground::EntityBackground(float x, float y, float width, float height)
    : Entity(x, y, width, height),
      baseX(x),
      baseY(y),
      unprojectedX(x),
      unprojectedY(y),
      baseWidth(width),
      baseHeight(height) {
    kind = KIND_BACKGROUND;
}

EntityBackground::~EntityBackground() = default;

// Frames have a meaning in mode 2 alone. In the other modes the call leaves the prop as it is, so
// blocks can request a frame without checking the mode.
void EntityBackground::SetFrameIfIndexed(int32_t newFrame) {
    if (textureMode == 2) SetFrame(newFrame);
}

// Mode 0 shows the whole picture, 1 repeats it over the prop and 2 shows a frame. The repeat count
// is worked out once from the current texture and size, so set those first and call again when
// they change.
void EntityBackground::SetTextureMode(int32_t mode) {
    textureMode = mode;
    if (mode == 0) {
        uvRect[0] = 0, uvRect[1] = 0, uvRect[2] = 1, uvRect[3] = 1;
    } else if (mode == 1) {
        // Repeats once per cell-size / 64 tiles; a sheet without cells of at
        // least 64 pixels keeps the whole picture.
        const int cellsX = texture ? texture->cellWidth / 64 : 0;
        const int cellsY = texture ? texture->cellHeight / 64 : 0;
        uvRect[0] = 0, uvRect[1] = 0;
        // A cell 128 pixels wide counts as 2 tiles, so a prop 10 tiles wide repeats the picture 5
        // times.
        uvRect[2] = cellsX > 0 ? width / static_cast<float>(cellsX) : 1.0f;
        uvRect[3] = cellsY > 0 ? height / static_cast<float>(cellsY) : 1.0f;
    } else if (mode == 2) {
        SetFrame(frame);
    }
}

// Scales size and distance from the camera by depth / (depth + zoom): depth 30 at zoom 10 gives
// 0.75, so a prop 4 tiles from the centre is drawn at 3. Small depths react to the zoom more than
// large ones.
void EntityBackground::ApplyParallax() {
    const float zoom = Cam().zoom;
    const float s = parallaxDepth / std::max(parallaxDepth + zoom, 0.000001f);
    // The position is saved here because x and y are overwritten below. Another pass without
    // putting it back would scale the distance twice, whereas the size is taken from the base
    // values each time.
    unprojectedX = x;
    unprojectedY = y;
    width = baseWidth * s;
    height = baseHeight * s;
    x = Cam().x + (x - Cam().x) * s;
    y = Cam().y + (y - Cam().y) * s;
}

// Puts back position, size and phase. Alpha, angle, slot and param keep their values except for
// the props handled below.
void EntityBackground::ResetToBase() {
    x = baseX;
    y = baseY;
    width = baseWidth;
    height = baseHeight;
    phase = 0;
    if (layer == LAYER_LOBBY_INTRO) {
        alpha = 0;
        angle = 0;
        param = 0;
    }
    // The paper starts rolled up and 12 tiles to the right. Its creditedPlayer field is the step
    // count that LevelCompleteScroll waits on, so it must restart at 0.
    if (type == PROP_TALLY_PAPER) {
        creditedPlayer = 0;
        x = baseX + 12;
        height = 0.1f;
    }
    if (type == PROP_CHARSELECT_DOOR) {
        // The rest position comes from param because TitleScroll overwrites baseY and baseHeight
        // while the door moves. The fixed height of 4 and the full texture range undo a half
        // finished roll.
        y = baseY = param;
        height = baseHeight = 4;
        uvRect[1] = 0;
        uvRect[3] = 1;
    }
    if (type == PROP_TALLY_ROLL) x = baseX + 12;
}

// Reads baseX and baseY as an offset from the top left corner of the screen, with y counted
// downward: 10 and 5.625 give the camera centre. Blocks that slide a prop add their shift after
// this call.
void EntityBackground::PlaceAtAnchor() {
    x = Cam().x - kScreenHalfWidth + baseX;
    y = Cam().y + kScreenHalfHeight - baseY;
}

void EntityBackground::FadeIn(float step, float to) {
    // There is no clamp, so the last step may end slightly past the target. Callers that need an
    // exact limit clamp afterwards, as does FadeOut's caller in NoticeProp.
    if (alpha < to) alpha += step;
}

void EntityBackground::FadeOut(float step, float to) {
    if (alpha > to) alpha -= step;
}

// The shared counter runs from 0 to 99, and blocks take remainders of it to act every few steps.
// Order matters: blocks that run later can override the position or alpha set by earlier ones.
void EntityBackground::Update() {
    // Block 1, except for the saving icon, which keeps its own clock.
    if (layer != LAYER_SAVING && ++stepCounter >= 100) stepCounter = 0;
    TitleLogoPiece();
    TitleBat();
    IntroDriftingPiece();
    EndingPortrait();
    LeaderboardProp();
    NameScroll();
    DeathmatchSplashRing();
    DeathmatchWinnerMarker();
    DeathmatchBanner();
    NoticeProp();
    if (type == PROP_CAMERA_PINNED_A || type == PROP_CAMERA_PINNED_B) {
        x = Cam().x;
        y = Cam().y;
    }
    JournalCover();
    JournalPanel();
    JournalPageProp();
    GenericScreenPiece();
    if (layer == LAYER_PAUSE || layer == LAYER_DIALOG || layer == LAYER_PAUSE_PAPER) PlaceAtAnchor();
    DeathmatchResultColumn();
    MessageBox();
    LoadingRing();
    SavingIcon();
    StartupLogo();
    EndCreditsBackdrop();
    // False comes from the camp glow, which has finished its work for the step and skips the
    // remaining blocks.
    if (!CampStartSequence()) return;
    CampCentrepiece();
    TitleScroll();
    HelpPiece();
    LevelCompleteScroll();
    SpinningProps();
    PlayMenuPanel();
    MainMenuSpike();
    // False comes from camp door pieces that are still waiting or already past their opening, so
    // the blocks below are skipped for them.
    if (!CampDoor()) return;
    Flicker();
    MainMenuDoor();
    CharSelectBubble();
}

// Block 2.
void EntityBackground::TitleLogoPiece() {
    // Slot 0 asks for a new start. The piece gets a speed and a place about 130 tiles beyond the
    // right edge, and slot 1 then keeps it from being placed again while it moves. TitleBat sets
    // slot back to 0 at the end of a flight.
    if ((layer != LAYER_TITLE_LOGO_A && layer != LAYER_TITLE_LOGO_B) || slot != 0) return;
    slot = 1;
    param = RandomRange(0.6f, 0.9f, 0.01f);
    baseX = 150 + RandomRange(-6, 6, 0.01f);
    baseY = 3 + RandomRange(-2.5f, 2.5f, 0.01f);
    PlaceAtAnchor();
}

// Block 3.
void EntityBackground::TitleBat() {
    // A quarter of param is the distance per step, so 0.8 moves the prop 0.2 tiles to the left.
    // The wing frames 0 to 5 and the edge tests below run on one step in four.
    if (type != PROP_TITLE_BAT) return;
    x -= param / 4;
    if (stepCounter % 4 != 0) return;
    SetFrameIfIndexed(frame >= 5 ? 0 : frame + 1);
    if (x < Cam().x - 14) slot = 0;
    // Slot 2 marks the sound as played, which limits it to once per flight. The height moves the
    // source: a prop 4 high sounds 10 tiles to its left, one 3.5 high 5 tiles to its left.
    if (slot == 1 && x < Cam().x + 13 && height > 3) {
        SoundAt("batflap.wav", x - 10 + (4 - height) * 10, y);
        slot = 2;
    }
}

// Block 4.
void EntityBackground::IntroDriftingPiece() {
    // Alternates between fading out in slot 0 and fading in to 0.4 in slot 1 while drifting left.
    // At zero alpha the piece gets a new place, frame and speed. Since param is both drift and
    // fade rate, 0.001 needs about 400 steps to fade in and covers 0.4 tiles. A piece in slot 0
    // with alpha 0 merely drifts.
    if (type != PROP_DUST_CURTAIN) return;
    x -= param;
    if (slot == 0) {
        if (alpha > 0) {
            alpha -= param;
            if (alpha <= 0) {
                x = 6 + 2 * RandomRange(1, 4, 0.01f);
                y = 10;
                SetFrameIfIndexed(6 + static_cast<int32_t>(NextRandom() % 3));
                param = RandomRange(0.0008f, 0.0015f, 0.0001f);
                slot = 1;
            }
        }
    } else if (slot == 1) {
        if (alpha < 0.4f) alpha += param;
        if (alpha >= 0.4f) slot = 0;
    }
}

// Block 5.
void EntityBackground::EndingPortrait() {
    if (layer != LAYER_YANG) return;
    PlaceAtAnchor();
    const UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    SetFrameIfIndexed(ui && ui->yangLine >= 6 ? 1 : 0);
}

// Block 6.
void EntityBackground::LeaderboardProp() {
    if (layer != LAYER_LEADERBOARD) return;
    PlaceAtAnchor();
    const UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    if (!ui) return;
    auto setTint = [this](float r, float g, float b) { tint[0] = r, tint[1] = g, tint[2] = b, tint[3] = 1; };
    if (type == PROP_ROW_BAR) {
        // While leaderboardRefresh is 1 no row is highlighted. The interface pointer tested above
        // also implies that gGame is set, which the marker below depends on.
        if (slot == ui->leaderboardRow && ui->leaderboardRefresh != 1)
            setTint(0.95f, 0.2f, 0.2f);
        else
            setTint(0.35f, 0.3f, 0.22f);
    } else if (type == PROP_LEADERBOARD_MARKER && slot == 1) {
        alpha = gGame->leaderboardMode == 2 ? 1.0f : 0.0f;
    } else if (type == PROP_TAB_FIRST || type == PROP_TAB_SECOND || type == PROP_TAB_THIRD) {
        const int32_t table = type == PROP_TAB_FIRST ? 0 : type == PROP_TAB_SECOND ? 1 : 2;
        if (ui->leaderboardTable == table)
            setTint(0.5f, 0.6f, 0.75f);
        else
            setTint(0.25f, 0.3f, 0.37f);
    }
}

// Block 7.
void EntityBackground::NameScroll() {
    // Param is the distance slid out to the left, from 0 to 8. Phase 0 moves it out, phase 1
    // brings it in, and phase 2 jumps to fully out. Position and alpha follow from the same
    // number: 2 means 2 tiles left of the anchor and an alpha of 0.75.
    if (layer != LAYER_NAME_SCROLL) return;
    if (phase == 0) {
        if (param < 8) param += 0.6f;
    } else if (phase == 1) {
        if (param > 0) param -= 0.6f;
    } else if (phase == 2) {
        param = 8;
        phase = 0;
    }
    // Steps of 0.6 do not land on 8, so the limit is enforced here before the value is used.
    param = std::clamp(param, 0.0f, 8.0f);
    PlaceAtAnchor();
    x -= param;
    alpha = 1 - param / 8;
    // Loading resets the slide after this step's placement, so the prop is out of view from the
    // next step on.
    if (InState(STATE_LOADING) || (gGame && gGame->subState == 29)) {
        phase = 0;
        param = 8;
    }
}

// Block 8.
void EntityBackground::DeathmatchSplashRing() {
    // Phase 1 starts the run and slot counts its steps. From size 8 the ring shrinks to 4 in 8
    // steps, gaining 0.05 alpha on each, and holds until step 50. It then grows by 2.5 a step past
    // 40 in 15 steps and resets to size 8, ready for the next start.
    if (type != PROP_SPLASH_RING || !InState(STATE_DEATHMATCH)) return;
    PlaceAtAnchor();
    if (alpha > 0) angle += 0.02f;
    if (phase != 1) return;
    ++slot;
    if (slot < 50) {
        if (height > 4) {
            height -= 0.5f;
            width -= 0.5f;
            alpha += 0.05f;
        }
    } else if (height < 40) {
        height += 2.5f;
        width += 2.5f;
        alpha -= 0.035f;
    } else {
        alpha = 0;
        phase = 0;
        angle = 0;
        slot = 0;
        width = height = 8;
    }
}

// Block 9.
void EntityBackground::DeathmatchWinnerMarker() {
    if (type != PROP_WINNER_MARKER || !gGame) return;
    if (gGame->deathmatchWinner != -1) {
        alpha = 1;
        // A fifth of the remaining way is covered each step, and the last 0.01 is closed at once
        // because such easing would otherwise creep on. Without a winner the marker waits 4 tiles
        // above the screen's top edge.
        if (baseY < 2.15f) baseY += (2.15f - baseY) * 0.2f;
        if (std::fabs(baseY - 2.15f) < 0.01f) baseY = 2.15f;
        // Columns are 4.4 tiles apart and start at 3, so winner 2 is marked at 11.8.
        baseX = static_cast<float>(gGame->deathmatchWinner) * 4.4f + 3;
    } else {
        baseY = -4;
        alpha = 0;
    }
    PlaceAtAnchor();
}

// Block 10.
void EntityBackground::DeathmatchBanner() {
    // Setting phase to 1 restarts the banner from nothing. During a deathmatch it grows to a
    // height of 4.75, settles back to 3.25 and then counts steps in slot. Width changes twice as
    // fast as height, which keeps the shape.
    if (type != PROP_DEATHMATCH_BANNER) return;
    if (phase == 1) {
        slot = 0;
        width = height = 0;
        phase = 0;
        alpha = 1;
    } else if (InState(STATE_DEATHMATCH)) {
        if (slot == 0) {
            if (height < 4.75f) {
                // The constant 0.05 keeps the speed above zero near the goal, so the height really
                // reaches 4.75 and the stage can change.
                const float v = 0.05f + (4.75f - height) * 0.4f;
                height += 0.5f * v;
                width += v;
            }
            if (height >= 4.75f) slot = 1;
        } else if (slot == 1) {
            if (height > 3.25f) {
                const float v = 0.05f + (height - 3.25f) * 0.4f;
                height -= 0.5f * v;
                width -= v;
            } else {
                slot = 2;
            }
        }
    }
    // The count runs from 2 to 150 and then stands still. From 90 on the alpha drops by 0.1 a
    // step, so a fully opaque banner is gone after about 10 steps.
    if (slot >= 2 && slot <= 149) {
        ++slot;
        if (slot >= 90 && alpha > 0) alpha = std::max(alpha - 0.1f, 0.0f);
    }
    PlaceAtAnchor();
}

// Block 11.
void EntityBackground::NoticeProp() {
    if (layer != LAYER_HUD || !gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    if (type == PROP_NOTICE_LEFT || type == PROP_NOTICE_RIGHT) {
        const bool shown =
            type == PROP_NOTICE_LEFT ? ui.notificationItem != nullptr : ui.topNotificationItem != nullptr;
        if (shown)
            FadeIn(0.05f, 1);
        else
            FadeOut(0.05f, 0);
        // The fade also drives the slide: at alpha 0.5 the piece is 4 tiles out, to the left for
        // the left notice and to the right for the other.
        const float slide = 8 * (1 - alpha);
        x = Cam().x - kScreenHalfWidth + baseX + (type == PROP_NOTICE_LEFT ? -slide : slide);
        y = Cam().y + kScreenHalfHeight - baseY;
        return;
    }
    if (type != PROP_NOTICE_PICTURE) return;
    const TextItem* item = ui.notificationItem;
    if (!item) {
        FadeOut(0.05f, 0);
        alpha = std::max(alpha, 0.0f);
        width = baseWidth;
        height = baseHeight;
        angle = 0;
    } else {
        alpha = item->glyphs[0].alpha;
        // While the text fades in or out, the picture is larger and turned. Text alpha 0.5 adds
        // 0.25 to both sides and an angle of 1.5, and at full alpha the picture rests at its base
        // size.
        width = baseWidth + 0.5f * (1 - alpha);
        height = baseHeight + 0.5f * (1 - alpha);
        angle = 3 * (1 - alpha);
    }
    TextureManager* textures = gGame->textureManager;
    auto show = [&](int32_t textureId, int32_t newFrame) {
        // The old texture stays when the record cannot be found, so the prop is not left without
        // one.
        if (TextureRecord* t = FindTexture(textureId)) texture = t;
        SetFrameIfIndexed(newFrame);
    };
    // Kind 1 shows a character's picture. A missing or invalid character changes the kind to 0,
    // and since kind 0 is tested after this block, the substitute already appears in the same
    // step.
    if (ui.notificationKind == 1) {
        int32_t character = -1;
        if (InState(STATE_ENDING_INSIDE))
            character = gGame->IsHell() ? 4 : 7;
        else if (textures)
            character = textures->coffinCharacter;
        if (character < 0 || character >= kCharacterCount || !textures) {
            ui.notificationKind = 0;
        } else {
            show(textures->skinIds[character], 132);
        }
    }
    if (ui.notificationKind == 0) show(kItemsSheet, 71);
    if (ui.notificationKind == 2) show(kItemsSheet, 13);
    // The picture follows the first letter of the text, half a tile to its left. Without a text it
    // keeps the last anchor while it fades.
    if (item) baseX = item->glyphs[0].x - 0.5f;
    x = Cam().x - kScreenHalfWidth + baseX;
    y = Cam().y + kScreenHalfHeight - baseY;
}

// Block 13.
void EntityBackground::JournalCover() {
    if (type != PROP_JOURNAL_COVER) return;
    x = Cam().x;
    y = Cam().y;
    // Slot 0 alone swaps sheets by state. The game over and profile sheets use frame 0; the normal
    // book shows frame 1 in sections other than 0.
    if (slot != 0 || !gGame) return;
    int32_t wanted = kBookTexture, wantedFrame = 0;
    if (InState(STATE_GAMEOVER)) {
        wanted = kBookGameOverTexture;
    } else if (InState(STATE_PROFILE)) {
        wanted = kBookProfileTexture;
    } else if (gGame->userInterface && gGame->userInterface->journalSection != 0) {
        wantedFrame = 1;
    }
    // The lookup is skipped when the right sheet is already in place, as this runs each step.
    if (!texture || texture->id != wanted)
        if (TextureRecord* t = FindTexture(wanted)) texture = t;
    SetFrameIfIndexed(wantedFrame);
}

// Block 14.
void EntityBackground::JournalPanel() {
    if (type != PROP_JOURNAL_PANEL) return;
    x = Cam().x;
    y = Cam().y;
    const int32_t section = gGame && gGame->userInterface ? gGame->userInterface->journalSection : 0;
    alpha = section >= 2 && section <= 5 ? 1.0f : 0.0f;
}

// Block 15.
void EntityBackground::JournalPageProp() {
    if (!gGame || !gGame->userInterface) return;
    const UserInterface& ui = *gGame->userInterface;
    const bool entryLayer = layer == kLayerJournalPictures || layer == kLayerJournalNew ||
                            layer == kLayerJournalPortrait || layer == kLayerJournalPicture;
    // The layer decides what a prop shows of the entry in its slot. A place without an entry has
    // alpha 0, and pictures of entries not yet seen are set up but stay hidden.
    if (entryLayer) {
        const JournalEntry* e = ShownJournalEntry(ui, slot);
        const bool seen = e && e->seen;
        if (layer == kLayerJournalPictures) {
            alpha = seen ? 1.0f : 0.0f;
            if (e) SetFrameIfIndexed(e->pictureGroup);
        } else if (layer == kLayerJournalNew) {
            alpha = e && e->isNew ? 1.0f : 0.0f;
        } else if (layer == kLayerJournalPortrait) {
            alpha = seen ? 1.0f : 0.0f;
            if (ui.journalSection == JOURNAL_MONSTERS && e) {
                if (TextureRecord* t = FindTexture(kJournalMonstersTexture)) texture = t;
                // Monster pictures are numbered from 1001, so 1003 becomes frame 2. Number 1005 is
                // the exception: it would give 4, but damselKind 1 or 2 replaces it with another
                // frame.
                int32_t picture = e->pictureFrame - 1001;
                if (e->pictureFrame == 1005) {
                    if (gGame->damselKind == 1)
                        picture = 62;
                    else if (gGame->damselKind == 2)
                        picture = gGame->slothDamsel ? 60 : 63;
                }
                SetFrameIfIndexed(picture);
            } else if (ui.journalSection == 4 && e) {
                if (TextureRecord* t = FindTexture(kJournalItemsTexture)) texture = t;
                SetFrameIfIndexed(e->pictureFrame);
            } else {
                alpha = 0;
            }
        } else {
            alpha = seen ? 1.0f : 0.0f;
            if (e) SetFrameIfIndexed(e->pictureFrame);
        }
        return;
    }
    if (layer == kLayerTutorialPictures) {
        // Pages 0 to 6 come from the first sheet. From page 7 the second sheet is used and its
        // frames start again at 0, so page 9 shows frame 2.
        const bool second = ui.journalPage >= 7;
        if (TextureRecord* t = FindTexture(second ? kTutorialPicturesB : kTutorialPicturesA)) texture = t;
        SetFrameIfIndexed(second ? ui.journalPage - 7 : ui.journalPage);
        return;
    }
    if (layer == LAYER_JOURNAL_MENU) {
        const Game& g = *gGame;
        int32_t picture = 0;
        // Special levels are tested before the areas, because such a level would otherwise show
        // the picture of the area it belongs to. Level numbers below 5 that are not special fall
        // through to picture 0.
        if (g.levelNumber == 0)
            picture = 0;
        else if (g.wormLevel)
            picture = 5;
        else if (g.blackMarket)
            picture = 6;
        else if (g.hauntedCastle)
            picture = 7;
        else if (g.mothership)
            picture = 8;
        else if (g.cityOfGold)
            picture = 9;
        else if (g.levelNumber >= 5)
            picture = g.IsJungle() ? 1 : g.IsIceCaves() ? 2 : g.IsTemple() ? 3 : g.IsHell() ? 4 : 0;
        SetFrameIfIndexed(picture);
    }
}

// Block 16.
void EntityBackground::GenericScreenPiece() {
    if (type != PROP_SCREEN_PIECE || !gGame) return;
    PlaceAtAnchor();
    const UserInterface* ui = gGame->userInterface;
    // Added after anchoring: a titleReveal of 1 shifts the piece by 20 tiles, a full screen width,
    // and 0 leaves it in place.
    if (layer == kLayerTitleSlide && ui) x += ui->titleReveal * 20;
    if (layer == kLayerJournalOverlay && ui) {
        const JournalEntry* e = ShownJournalEntry(*ui, slot);
        alpha = e && e->seen ? 1.0f : 0.0f;
        const int32_t id = e ? e->id : 0;
        // Param tells two sorts of overlay apart, and each has its own list of entries where it
        // stays hidden even though the entry has been seen.
        if (param == 1 && (ui->journalSection == 4 || ui->journalSection == 5 || id == 1005 || id == 1024 ||
                           id == 1015 || id == 1050 || id == 1022))
            alpha = 0;
        if (param == 0 && (id == 1017 || id == 1022 || id == 106)) alpha = 0;
    }
    if (layer == LAYER_PROFILE) {
        const SaveData& save = gGame->saveData;
        const int32_t last = save.lastLevel;
        // The conditions are tested from low to high. Levels 16 and 20 or above get pictures of
        // their own, 10 and 11, while 17 to 19 share picture 4. A recorded ending overrides this
        // choice: ending 1 gives picture 5.
        int32_t sketch = last < 5     ? 0
                         : last < 9   ? 1
                         : last < 13  ? 2
                         : last < 16  ? 3
                         : last == 16 ? 10
                         : last < 20  ? 4
                                      : 11;
        if (save.lastEnding >= 1) sketch = save.lastEnding + 4;
        SetFrameIfIndexed(sketch);
        alpha = save.plays != 0 ? 1.0f : 0.0f;
    }
}

// Block 18.
void EntityBackground::DeathmatchResultColumn() {
    if ((type != PROP_RESULT_BAR && type != PROP_RESULT_DIGIT) || !gGame || !gGame->userInterface) return;
    if (slot < 0 || slot >= kMaxPlayers) return;
    const UserInterface& ui = *gGame->userInterface;
    if (!ui.charSlots[slot].ready) {
        alpha = 0;
        return;
    }
    alpha = 1;
    const float score = gGame->playerRecords[slot].deathmatchScore;
    // A target of 0 wins is replaced by 1 to avoid dividing by zero. At 2 wins out of 5 the bar
    // stands at 1.7 and its digits at 3.95, so the digits keep 2.25 above it.
    const float wins = ui.dmWins > 0 ? static_cast<float>(ui.dmWins) : 1.0f;
    if (type == PROP_RESULT_BAR) {
        y = score / wins * 3 + 0.5f;
    } else {
        y = score / wins * 3 + 2.75f;
        const int32_t n = static_cast<int32_t>(std::trunc(score));
        // Param 0 shows the units and another value the tens: a score of 12 gives 2 and 1.
        SetFrameIfIndexed(param == 0 ? n % 10 : n / 10);
    }
}

// Block 19.
void EntityBackground::MessageBox() {
    // Phase 1 opens the box and phase 2 closes it. A pending dialog forces closing before the fade
    // below runs.
    if (type != PROP_MESSAGE_BOX || !gGame) return;
    if (gGame->pendingDialog != 0 && phase != 2) phase = 2;
    if (phase == 1) {
        FadeIn(0.1f, 0.9f);
        if (width < 16) width += 1;
    } else if (phase == 2) {
        FadeOut(0.1f, 0);
        if (alpha <= 0) width = 0;
    }
    // Moves the centre while the width changes so that the left edge stays 8 tiles left of the
    // camera: at width 4 the centre lies 6 to the left.
    x = Cam().x - (16 - width) / 2;
    UserInterface* ui = gGame->userInterface;
    if (ui && ui->messageItem2 && ui->messageItem2->text[0] != 0) {
        height = 1.75f;
        y = Cam().y + kScreenHalfHeight - 9.75f;
    } else {
        height = 1.25f;
        y = Cam().y + kScreenHalfHeight - 9.5f;
    }
    const int32_t s = gGame->state;
    // In other states the box closes by itself, and a lifetime of 0 is set on both texts so that
    // they do not outlast it. The phase is set after the fade, so closing starts with the next
    // step.
    if (s != STATE_PLAYING && s != STATE_LOADING && s != STATE_LEVEL_FADE_IN && s != STATE_TUTORIAL &&
        s != STATE_DEATHMATCH && s != STATE_LOBBY) {
        phase = 2;
        if (ui) {
            if (ui->messageItem1) ui->messageItem1->lifetime = 0;
            if (ui->messageItem2) ui->messageItem2->lifetime = 0;
        }
    }
}

// Block 20.
void EntityBackground::LoadingRing() {
    if (layer != LAYER_LOADING) return;
    // Size and tint are put back to their defaults first, since the state branches below override
    // just what they need. The final branch turns the ring by another 0.2, so it spins twice as
    // fast there.
    angle -= 0.2f;
    tint[0] = tint[1] = tint[2] = tint[3] = 1;
    width = height = 2;
    const Camera& c = Cam();
    auto blackTint = [this] { tint[0] = tint[1] = tint[2] = 0, tint[3] = 1; };
    if (InState(STATE_LEADERBOARD)) {
        x = c.x, y = c.y - 0.5f, alpha = 1;
    } else if (InState(STATE_AUTOSAVE_WARNING)) {
        width = height = 3;
        x = c.x, y = c.y, alpha = 0.5f;
        blackTint();
    } else if (InState(STATE_LANGUAGE_SELECT) || InState(STATE_INTRO)) {
        x = c.x, y = c.y;
        width = height = 3;
        alpha = 0.2f;
        blackTint();
    } else {
        angle -= 0.2f;
        x = c.x + 6, y = c.y - 3.5f, alpha = 0.2f;
    }
}

// Block 21.
void EntityBackground::SavingIcon() {
    if (layer != LAYER_SAVING) return;
    const Camera& c = Cam();
    // Position and size are set afresh each step, and the autosave warning then moves the icon to
    // the middle and enlarges it.
    x = c.x + 7.5f, y = c.y - 3.5f;
    width = height = 1.5f;
    if (InState(STATE_AUTOSAVE_WARNING)) {
        x = c.x, y = c.y + 1;
        width = height = 2.1f;
        angle = 0;
        // A count of 21 lies past both halves of the swing, so the angle stays at 0, and the count
        // then wraps to 0 below.
        stepCounter = 21;
    }
    const int32_t count = stepCounter;
    // The icon rocks, turning one way for 10 steps and back for 10. Update leaves this prop's
    // counter alone because it is advanced here, with a period of 20.
    if (count < 10)
        angle -= 0.05f;
    else if (count < 20)
        angle += 0.05f;
    stepCounter = count + 1;
    if (stepCounter >= 20) stepCounter = 0;
    if (param > 0) param -= 1;
    // Phase 1 shows the icon and starts a hold of 80 steps. If phase goes back to 0 early, the
    // icon stays until the hold runs out and then fades. Phase 99 cancels the hold, so the fade
    // starts in the same step.
    if (phase == 99) {
        param = 0;
        phase = 0;
    }
    if (phase == 1) {
        phase = 2;
        param = 80;
    }
    if (phase == 2 || (phase == 0 && param > 0)) {
        if (alpha < 1) alpha = std::min(alpha + 0.2f, 1.0f);
    } else if (phase == 0 && param <= 0) {
        if (alpha > 0) alpha = std::max(alpha - 0.1f, 0.0f);
    }
}

// Block 22.
void EntityBackground::StartupLogo() {
    // The same phase number means different things here. Phase 1 fades the first logo out while it
    // fades the others in, and phase 2 fades those out.
    if (layer == kLayerLogoFirst) {
        if (phase == 0) alpha = std::min(alpha + 0.1f, 1.0f);
        if (phase == 1) alpha = std::max(alpha - 0.1f, 0.0f);
    } else if (layer == kLayerLogoSecond || layer == LAYER_LOGO) {
        if (phase == 1) alpha = std::min(alpha + 0.1f, 1.0f);
        if (phase == 2) alpha = std::max(alpha - 0.1f, 0.0f);
    }
}

// Block 23.
void EntityBackground::EndCreditsBackdrop() {
    if (layer != LAYER_END_CREDITS) return;
    PlaceAtAnchor();
    // Phase 1 fades out and phase 2 fades in, each over 100 steps. Phase 3 jumps to fully opaque
    // and hands over to phase 2, where the alpha is already at its limit.
    if (phase == 1) alpha = std::max(alpha - 0.01f, 0.0f);
    if (phase == 2) alpha = std::min(alpha + 0.01f, 1.0f);
    if (phase == 3) {
        alpha = 1;
        phase = 2;
    }
}

// Block 24.
bool EntityBackground::CampStartSequence() {
    // Props of other layers pass with true so that Update carries on. The camp pieces stay
    // anchored until phase 1; after that CampCentrepiece may move them without being overruled.
    if (layer != LAYER_LOBBY_INTRO) return true;
    if (phase < 1) PlaceAtAnchor();
    if (type == PROP_CAMP_GLOW) {
        angle += 0.008f;
        if (alpha < 0.2f) alpha += 0.0005f;
        return false;
    }
    // A nonzero creditedPlayer marks the second sort of spinner, which turns the other way at half
    // the speed and fades to 0.5 instead of 0.8. Both caps lie below 1, so the fade here does not
    // take a spinner into phase 2.
    if (type == PROP_CAMP_SPINNER) angle += creditedPlayer != 0 ? -0.002f : 0.004f;
    if (phase == 1 && alpha < 1) {
        if (type == PROP_CAMP_SPINNER) {
            alpha += 0.003f;
            if (alpha > 0.8f && creditedPlayer == 0)
                alpha = 0.8f;
            else if (alpha > 0.5f && creditedPlayer != 0)
                alpha = 0.5f;
        } else {
            alpha += 0.01f;
        }
    }
    if (alpha >= 1) phase = 2;
    return true;
}

// Block 25.
void EntityBackground::CampCentrepiece() {
    // Starts once the piece has faded in fully. The spin speeds up by 0.0004 a step while the
    // whole group is moved until this piece sits on the camera centre.
    if (type != PROP_CAMP_CENTREPIECE || phase != 2) return;
    angle -= param;
    param += 0.0004f;
    UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    auto moveOthers = [&](float dx, float dy) {
        if (!ui) return;
        for (int32_t i = 0; i < ui->propCount && i < kMaxProps; ++i) {
            // Entries of the prop list are cast without a test of their kind, so the list must
            // hold EntityBackground objects or null.
            auto* p = static_cast<EntityBackground*>(ui->props[i]);
            if (!p || p == this || p->layer != LAYER_LOBBY_INTRO) continue;
            p->x += dx;
            p->y += dy;
            // The two halves also part by param / 7 a step, faster as the spin grows. They do so
            // during sideways moves alone, so the gap stops widening when the centre is reached.
            if (dx != 0 && p->type == PROP_CAMP_HALF_LEFT) p->x -= param / 7;
            if (dx != 0 && p->type == PROP_CAMP_HALF_RIGHT) p->x += param / 7;
        }
    };
    const Camera& c = Cam();
    // The tolerance is slightly larger than the step of 0.001, so the piece does not swing back
    // and forth around the camera. The last bit is a jump that the other pieces do not share.
    if (std::fabs(x - c.x) > 0.0011f) {
        const float dx = x < c.x ? 0.001f : -0.001f;
        x += dx;
        moveOthers(dx, 0);
    } else {
        x = c.x;
    }
    if (std::fabs(y - c.y) > 0.011f) {
        const float dy = y < c.y ? 0.01f : -0.01f;
        y += dy;
        moveOthers(0, dy);
    } else {
        y = c.y;
    }
}

// Block 26.
void EntityBackground::TitleScroll() {
    if (type != PROP_CHARSELECT_DOOR || !gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    // The door waits until the zoom has reached its target and the fade overlay is clear.
    if (ui.zoomTarget != Cam().zoom || (ui.fadeOverlay && ui.fadeOverlay->alpha > 0)) return;
    if (phase == 1 && height > 0.4f) {
        // Height changes by 0.1 and the centre by half of that, so the top edge stays where it is
        // and the door rolls up or down from it.
        height -= 0.1f;
        y += 0.05f;
        baseHeight = height;
        baseY = y;
    } else if (phase == 2 && height < 4) {
        // The rest size follows here too: the parallax pass sizes the prop from
        // it every frame, so a closing door would otherwise stay rolled up.
        height += 0.1f;
        y -= 0.05f;
        baseHeight = height;
        baseY = y;
    }
    if (phase == 1 || phase == 2) {
        // Cuts the texture to the visible part, measured from its end: at height 1 the range is
        // 0.75 to 1, so the picture is not squeezed.
        uvRect[1] = 1 - height / 4;
        uvRect[3] = 1;
    }
    // At the full height of 4 the prompt has size and alpha 1, and both shrink to 0 as the door
    // reaches 3.
    if (height > 0.4f && !ui.charSelectStarting) ShowButtonPrompt(slot, height - 3, height - 3);
}

// The "press a button" glyph of a player's device over the prop.
void EntityBackground::ShowButtonPrompt(int32_t player, float size, float promptAlpha) {
    if (!gGame || !gGame->userInterface || !gGame->textRenderer || !gGame->inputManager) return;
    if (player < 0 || player >= kMaxPlayers) return;
    UserInterface& ui = *gGame->userInterface;
    // The player is switched for the text calls and put back afterwards, so an early return
    // between here and the end would leave the menu with the wrong player. The glyph flag is not
    // remembered and ends at 1.
    const int32_t kept = gGame->menuPlayer;
    gGame->menuPlayer = player;
    ui.clickableGlyphs = 0;
    const int32_t device = gGame->inputManager->players[player].deviceKind;
    // Other device kinds get no prompt, but the flow still reaches the lines that restore the
    // player and the glyph flag.
    if (device == DEVICE_KEYBOARD || device == DEVICE_PAD) {
        const Camera& c = Cam();
        if (TextItem* item = gGame->textRenderer->AddText(L"@A", c.x - kScreenHalfWidth + x,
                                                          c.y + kScreenHalfHeight - y, false, size, 0)) {
            item->alpha = promptAlpha;
            gGame->textRenderer->LayoutItem(item);
        }
    }
    ui.clickableGlyphs = 1;
    gGame->menuPlayer = kept;
}

// Block 27.
void EntityBackground::HelpPiece() {
    if (type != PROP_HELP_PIECE || !gGame || !gGame->userInterface) return;
    const UserInterface& ui = *gGame->userInterface;
    const float a = InState(STATE_HELPNOPTIONS) || (InState(STATE_CHARSELECT) && ui.charSelectStarting)
                        ? ui.helpPageAlpha
                        : Cam().zoom;
    // The distance grows with the square of the driving value: 0.1 gives 0.5 tiles, 0.5 gives
    // 12.5. At 0 the piece rests. Pieces based above 6 leave upward and those below 6 downward, so
    // the page opens from the middle.
    const float o = 0.5f * (10 * std::fabs(a)) * (10 * std::fabs(a));
    if (baseY > 6)
        y = baseY + o;
    else if (baseY < 6)
        y = baseY - o;
    const float t = slot == 1 && ui.currentMenu && ui.currentMenu == ui.remapMenu ? 0.3f : 1.0f;
    tint[0] = tint[1] = tint[2] = t;
    tint[3] = 1;
}

// Block 28.
void EntityBackground::LevelCompleteScroll() {
    if (layer != LAYER_LEVEL_SCROLL || !gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    const bool away = gGame->subState == 15 || gGame->subState == 16;
    // The slide moves the roll and the paper to the right of their base, while the other pieces of
    // this layer go left by the same amount, so both sides clear the screen.
    const float target = ui.hudSlide * 3 + baseX;
    auto ease = [&] {
        // Covers 30 percent of the gap each step and lands exactly on the target within 0.02. The
        // arrival test further down needs that exact landing.
        if (std::fabs(x - target) > 0.02f)
            x -= (x - target) * 0.3f;
        else
            x = target;
    };
    if (type == PROP_TALLY_ROLL) {
        if (away)
            x = baseX + 15;
        else
            ease();
        return;
    }
    if (type != PROP_TALLY_PAPER) {
        x = baseX - ui.hudSlide * 3;
        return;
    }
    if (away) {
        x = baseX + 15;
        return;
    }
    // Remembers the side before moving, so the hit sounds on the step in which the paper crosses
    // its rest position and not while it lies there.
    const bool wasRight = x > baseX;
    ease();
    if (wasRight && x <= baseX) {
        SoundAtCamera("scrollhit.wav");
        return;
    }
    auto setRect = [this] {
        uvRect[1] = 1 - height / 8;
        uvRect[3] = 1;
    };
    // The paper waits 40 steps, then unrolls by 0.2 a step. At height 8 stage -1 becomes 0 and
    // stage 4 becomes 5. In stage 3 it rolls up and then sets stage 4; the wait is already over by
    // then unless the count was reset, so it unrolls again at once.
    if (ui.tallyStage != 3) {
        if (creditedPlayer >= 40 && height < baseHeight) {
            height += 0.2f;
            // Half the height change, so the top edge stays fixed while the lower edge moves.
            y -= 0.1f;
            setRect();
            if (height >= 8) {
                if (ui.tallyStage == -1) {
                    ui.tallyStage = 0;
                    SoundAtCamera("scrollhit.wav");
                } else if (ui.tallyStage == 4) {
                    ui.tallyStage = 5;
                    SoundAtCamera("scrollhit.wav");
                }
            }
        } else {
            ++creditedPlayer;
        }
    } else if (height > 0) {
        height -= 0.2f;
        y += 0.1f;
        setRect();
        if (height <= 0) {
            ui.tallyStage = 4;
            ui.tallyHoldTicks = 0;
        }
    } else {
        ++creditedPlayer;
    }
}

// Block 29.
void EntityBackground::SpinningProps() {
    if (type == PROP_DUST_RING) {
        angle -= slot != 0 ? 0.002f : 0.00125f;
        tint[0] = 200.0f / 255, tint[1] = 150.0f / 255, tint[2] = 50.0f / 255, tint[3] = 1;
    } else if (type == PROP_CHARSELECT_HIDDEN) {
        // Repeated each step, so an alpha given to the prop elsewhere lasts no longer than its
        // next update.
        alpha = 0;
    }
}

// Block 30.
void EntityBackground::PlayMenuPanel() {
    if ((type != PROP_SIGN && type != PROP_CHAIN) || !gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    const bool settled = ui.zoomTarget == Cam().zoom;
    const float before = y;
    // The panel comes down to baseY once the zoom has settled and otherwise rises 6 tiles above
    // it, in 24 steps of 0.25.
    if (ui.currentMenu && ui.currentMenu == ui.playMenu && settled) {
        if (y > baseY) y = std::max(y - 0.25f, baseY);
    } else if (y < baseY + 6) {
        y = std::min(y + 0.25f, baseY + 6);
    }
    // One sign stands for the whole panel here. If each sign did this, the shared alpha would
    // change several times per step.
    if (type == PROP_SIGN && slot == 0) {
        if (y <= baseY)
            ui.menuAlpha = std::min(ui.menuAlpha + 0.1f, 1.0f);
        else
            ui.menuAlpha = std::max(ui.menuAlpha - 0.1f, 0.0f);
    }
    if (ui.playMenu) {
        // Comparing with the position before the move shows whether the panel is still travelling;
        // the menu text appears at rest and disappears during the move.
        if (y == before && settled)
            ui.playMenu->alpha = 1;
        else if (y != before)
            ui.playMenu->alpha = 0;
    }
    // The earlier menu returns when a piece is fully raised and no menu is current. Setting
    // currentMenu stops the other pieces from repeating the swap with the cleared pointer.
    if (y >= baseY + 6 && !ui.currentMenu) {
        ui.currentMenu = ui.previousMenu;
        ui.previousMenu = nullptr;
    }
    if (type == PROP_SIGN) {
        const bool lit = ui.currentMenu && ui.currentMenu == ui.playMenu && ui.playMenu->selected == slot;
        const float t = lit ? 1.0f : 0.5f;
        tint[0] = tint[1] = tint[2] = t;
        tint[3] = 1;
    }
}

// Block 31.
void EntityBackground::MainMenuSpike() {
    if ((type != PROP_SPEAR && type != PROP_SPEAR_TIP) || !gGame || !gGame->userInterface) return;
    const UserInterface& ui = *gGame->userInterface;
    // The tip runs 3 tiles ahead of the shaft. From the left they move from 2 and 5 to 9.5 and
    // 12.5, and the right side mirrors this around 10.
    const float k = type == PROP_SPEAR ? 0.0f : 3.0f;
    const bool fromLeft = phase == 0;
    const Menu* menu = ui.mainMenu;
    const bool menuCurrent = menu && ui.currentMenu == menu;
    int32_t row = menuCurrent ? menu->selected : -1;
    // Entries 5 and 6 share a spear, and entry 7 uses the next one. The order of these lines
    // matters: reversed, 7 would become 6 and then 5.
    if (row == 6) row = 5;
    if (row == 7) row = 6;
    const bool thrusting = menuCurrent && slot == row && menu->alpha >= 1;
    const float before = x;
    if (thrusting) {
        if (fromLeft && x < 9.5f + k) {
            // Played while the shaft still stands at its rest position, so one thrust gives one
            // sound. Thrusting takes 10 steps of 0.75 and the return 15 steps of 0.5.
            if (type == PROP_SPEAR && x <= 2) SoundAtCamera("tikispike.wav");
            x = std::min(x + 0.75f, 9.5f + k);
        } else if (!fromLeft && x > 10.5f - k) {
            if (type == PROP_SPEAR && x >= 18) SoundAtCamera("tikispike.wav");
            x = std::max(x - 0.75f, 10.5f - k);
        }
    } else if (fromLeft && x > k + 2) {
        x = std::max(x - 0.5f, k + 2);
    } else if (!fromLeft && x < 18 - k) {
        x = std::min(x + 0.5f, 18 - k);
    }
    const bool moved = x != before;
    alpha = moved || thrusting ? 1.0f : 0.0f;
    if (type != PROP_SPEAR_TIP) return;
    if (moved) {
        // While moving, the tip leans against the direction of travel, up to 1.5. Param already
        // holds the first swing back, three quarters of the lean to the other side.
        const float goal = x > before ? -1.5f : 1.5f;
        angle = std::fabs(angle - goal) <= 0.2f ? goal : angle + (goal > angle ? 0.2f : -0.2f);
        param = -0.75f * angle;
    } else if (menuCurrent && alpha > 0) {
        // After the thrust the tip swings out. Each reached angle sets the next target to -0.75
        // times itself, for example -1.125, 0.84, -0.63, until a target of at most 0.02 ends it at
        // 0. The step is an eighth of the target, so smaller swings are slower.
        const float step = std::fabs(param) / 8;
        const bool rising = param > angle;
        if (std::fabs(param) <= 0.002f)
            angle = param;
        else
            angle = Toward(angle, param, step);
        const bool reached = rising ? angle >= param : angle <= param;
        if (reached) param = std::fabs(param) <= 0.02f ? 0.0f : -0.75f * param;
    }
}

// Block 32.
bool EntityBackground::CampDoor() {
    // Plays the opening of the camp door over several props, one per layer, each with its own
    // phase counter. Slot 0 waits for the start, 1 and 2 tell a running pulse which way to go, and
    // 5 means finished. They stay in step as long as they are started together.
    if (type != PROP_CAMP_DOOR || layer < kLayerCampDoorFirst || layer > kLayerCampDoorLast || !gGame)
        return true;
    if (slot == 0) return false;
    Game& game = *gGame;
    // The door layer alone fades the flash, so it drops by 2 a step whatever the number of pieces;
    // from 50 it lasts 25 steps.
    if (layer == kLayerCampDoor && game.flashLight[0] > 0)
        for (float& c : game.flashLight) c = std::max(c - 2.0f, 0.0f);
    if (slot == 5) {
        // After the opening the core keeps growing and turning while it fades by 0.02 a step. The
        // other pieces disappear at once.
        if (layer == kLayerCampCore) {
            width = height += std::fabs(param) * 0.4f;
            angle += param * 0.01f;
            alpha = std::max(alpha - 0.02f, 0.0f);
        } else {
            alpha = 0;
        }
        return false;
    }
    ++phase;
    // End of the sequence. Each piece marks itself finished, and the door layer alone runs the
    // effects that must happen once: music, flash, progress, light, debris and the exit tile.
    if (phase == 476) {
        slot = 5;
        if (layer == kLayerCampDoor) {
            SoundAtCamera("maindooropen.wav");
            if (game.soundSystem) game.soundSystem->PlayMusic(0, "Title.ogg", false, true, false);
            game.flashLight[0] = game.flashLight[1] = game.flashLight[2] = 50;
            game.saveData.campProgress = 2;
            // Cleared together with the progress change, so that the new value still counts as
            // unsaved.
            game.saveDone = 0;
            SpawnCrateDust(x, y - 3, nullptr);
            if (Entity* light = game.cameraLight) {
                light->lightColor[0] = light->lightColor[1] = light->lightColor[2] = 0.2f;
                light->lightRadius = 20;
            }
            for (int i = 0; i < 15; ++i) ThrowPiece(x, y, kLargeGlowPiece);
            for (int i = 0; i < 15; ++i) ThrowPiece(x, y, kSmallGlowPiece);
            if (game.level) {
                Entity* exit = game.level->GetTileAt(game.level->exitX, game.level->exitY);
                if (exit && exit->kind == KIND_FLOOR) static_cast<EntityFloor*>(exit)->doorOpen = 1;
            }
        }
        return true;
    }
    // Grows by 0.2 a step up to 4, about 20 steps. The centre rises by half the gain, so the lower
    // edge stays at baseY - 2 and the crack climbs.
    auto crackOpen = [this](int32_t crackFrame) {
        if (height >= 4) return;
        height += 0.2f;
        SetFrame(crackFrame);
        // Set after SetFrame because it trims that frame's range: at height 4 a quarter of the
        // texture's height is shown, measured from uvRect[3].
        uvRect[1] = uvRect[3] - height / 16;
        y = baseY - (4 - height) * 0.5f;
    };
    // Slot holds the direction: 1 rises to full alpha, another value falls to the low limit, and
    // each end flips it. The result, 1 or -1, lets the caller move the camera light in the same
    // direction.
    auto pulse = [this](float step, float low) {
        if (slot == 1) {
            alpha = std::min(alpha + step, 1.0f);
            if (alpha >= 1) slot = 2;
            return 1;
        }
        alpha = std::max(alpha - step, low);
        if (alpha <= low) slot = 1;
        return -1;
    };
    if (layer == kLayerCampDoor) {
        if (phase == 80 || phase == 260) SoundAt("bouldercoming.wav", x, y + 15);
        // From step 101 the door sheds one piece of rubble per step and opens further, with a
        // burst of 10 at step 110 alongside the impact sound.
        if (phase >= 101) {
            if (phase == 101) SoundAtCamera("doorcrack.wav");
            if (phase == 110) {
                SoundAt("boulderhit.wav", x, y + 15);
                for (int i = 0; i < 10; ++i) ThrowPiece(x, y, kRubbleAt110);
            }
            ThrowPiece(x, y, kRubbleEachStep);
            crackOpen(2);
        }
    }
    if (layer == kLayerCampCore && phase >= 151) {
        if (height < 8) width = height += std::fabs(param) * 0.03f;
        angle += param * 0.002f;
    }
    if (layer == kLayerCampGlow && phase >= 151) {
        if (phase == 151) SoundAtCamera("doorglow.wav");
        // Until step 349 the glow pulses between 0.5 and 1 and throws a piece on one step in four.
        // From 350 it stays at full alpha and throws one per step.
        if (phase >= 350) {
            alpha = 1;
            ThrowPiece(x, y, kGlowPiece);
        } else {
            pulse(0.015f, 0.5f);
            if (phase % 4 == 0) ThrowPiece(x, y, kGlowPiece);
        }
    }
    if ((layer == kLayerCampPulseA || layer == kLayerCampPulseB) && phase >= 151 && phase <= 349) {
        const int rising = pulse(0.015f, 0.5f);
        if (Entity* light = game.cameraLight) {
            const float add[3] = {0.0025f, 0.003f, 0.005f};
            // Both pulse layers add to the same camera light, so their changes sum up. The colour
            // goes up and down with the pulse, whereas the radius only grows, by about 0.5 per
            // piece over the 199 steps.
            for (int i = 0; i < 3; ++i) light->lightColor[i] += rising * add[i];
            light->lightRadius += 0.0025f;
        }
    }
    if (layer == kLayerCampInner && phase >= 401) {
        if (phase == 401) SoundAtCamera("doorcrack2.wav");
        if (phase == 410) {
            SoundAt("boulderhit.wav", x, y + 15);
            for (int i = 0; i < 15; ++i) ThrowPiece(x, y, kRubbleOfInnerDoor);
        }
        crackOpen(6);
    }
    return true;
}

// Block 33.
void EntityBackground::Flicker() {
    if (type == PROP_FLICKER) alpha = (NextRandom() & 1) ? 0.3f : 0.2f;
}

// Block 34.
void EntityBackground::MainMenuDoor() {
    // The range test relies on the door types being numbered consecutively between these two. In
    // the main menu slot is the step count that times the sounds, shakes and moves.
    if (type < PROP_MENU_DOOR_FRAME_TOP || type > PROP_MENU_DOOR_SINKING || !gGame) return;
    Camera& c = Cam();
    if (InState(STATE_INTRO)) {
        // Lies beyond the last timed window, which ends at 999, so the parts stay idle until slot
        // is set back from outside.
        slot = 9999;
        alpha = 0;
        x = y = -9999;
        width = height = 0;
    } else if (InState(STATE_MAINMENU)) {
        ++slot;
        if (type == PROP_MENU_DOOR_LEAF) {
            if (slot < 45) angle = kPi;
            if (slot == 30) SoundAtCamera("mm_amb.wav");
            // The leaf holds still for 44 steps and then turns from pi to 0 by 0.1 a step, which
            // takes 31 steps. The test against 0.1 replaces the small rest with an exact 0. Dust
            // puffs appear on every second step.
            if (slot >= 45 && angle > 0) {
                if (slot == 45) SoundAtCamera("mm_door1.wav");
                angle -= 0.1f;
                if (angle < 0.1f) angle = 0;
                if (stepCounter % 2 == 0) {
                    const float s1 = static_cast<float>(RandomSign());
                    const float s2 = static_cast<float>(RandomSign());
                    const float d1 = static_cast<float>(NextRandom() & 15u);
                    const float d2 = static_cast<float>(NextRandom() & 15u);
                    SpawnImpactPuff(x + s1 * d1 * 0.1f, y + s2 * d2 * 0.1f);
                }
            }
            if ((slot == 80 || slot == 300) && std::fabs(y - c.y) < 5) {
                // The leaf alone shakes the camera, so the steps are added once per event. The
                // magnitude is raised to 3 but a stronger shake is not weakened.
                c.shakeSteps += slot == 80 ? 140 : 130;
                c.shakeMagnitude = std::max(c.shakeMagnitude, 3);
                if (slot == 80) SoundAtCamera("mm_click.wav");
            }
        }
        // The frame parts move 0.03 a step from step 101. The sounds are tied to the leaf so that
        // the other parts do not repeat them.
        if (slot >= 101 && slot <= 999) {
            if (type == PROP_MENU_DOOR_LEAF && slot == 105) SoundAtCamera("mm_door2.wav");
            if (type == PROP_MENU_DOOR_LEAF && slot == 260) SoundAtCamera("mm_door3.wav");
            if (type == PROP_MENU_DOOR_FRAME_TOP) y += 0.03f;
            if (type == PROP_MENU_DOOR_FRAME_LEFT) x += 0.03f;
            if (type == PROP_MENU_DOOR_FRAME_RIGHT) x -= 0.03f;
            if (type == PROP_MENU_DOOR_FRAME_BOTTOM) y -= 0.03f;
        }
        if (slot >= 300 && slot <= 999 && (type == PROP_MENU_DOOR_LEAF || type == PROP_MENU_DOOR_SINKING)) {
            y -= 0.04f;
            // The shared counter wraps at 100, which is not a multiple of 15, so the puffs come 15
            // steps apart except at the wrap, where the gap is 10. They stop once the part has
            // sunk to 1.
            if (stepCounter % 15 == 0 && y > 1) {
                const float s = static_cast<float>(RandomSign());
                SpawnImpactPuff(x + s * static_cast<float>(NextRandom() % 11) * 0.1f, 2);
            }
        }
    }
    if (type == PROP_MENU_DOOR_LEAF && y <= 1) {
        UserInterface* ui = gGame->userInterface;
        Menu* menu = ui ? ui->mainMenu : nullptr;
        if (!menu) return;
        // Once the leaf is down, the menu fades in over about 25 steps, but not while the fade
        // overlay still covers the screen. The music call waits for the menu to be fully visible.
        if (menu->alpha < 1 && (!ui->fadeOverlay || ui->fadeOverlay->alpha <= 0)) menu->alpha += 0.04f;
        if (menu->alpha >= 1 && gGame->soundSystem)
            gGame->soundSystem->PlayMusic(0, "Menu.ogg", false, true, false);
    }
}

// Block 35.
bool EntityBackground::CharSelectBubble() {
    if (type != PROP_BUBBLE && type != PROP_BUBBLE_TAIL) return true;
    if (!InState(STATE_CHARSELECT)) {
        phase = 0;
        alpha = 0;
        return false;
    }
    // Param bobs between 0 and about 0.12 in steps of 0.01, with slot holding the direction. The
    // value is added to the position below and also to the prompt's size.
    if (slot == 0) {
        param += 0.01f;
        if (param >= 0.12f) slot = 1;
    } else {
        param -= 0.01f;
        if (param <= 0) slot = 0;
    }
    const UserInterface* ui = gGame->userInterface;
    const int32_t player = gGame->menuPlayer;
    const Entity* figure = ui && player >= 0 && player < 4 ? ui->selectFigures[player] : nullptr;
    if (figure) {
        // Beside the figures of players 0 and 2 the bubble goes to the right, beside the others to
        // the left. On the left the bubble is mirrored but its tail is not.
        const bool left = player == 0 || player == 2;
        x = figure->x + (left ? 1.0f : -1.0f);
        y = figure->y + 1 + param;
        facingLeft = !left && type == PROP_BUBBLE ? 1 : 0;
    }
    if (phase == 1) alpha = std::min(alpha + 0.2f, 1.0f);
    if (phase == 0) alpha = std::max(alpha - 0.2f, 0.0f);
    // Size follows alpha, so the bubble swells as it fades in and shrinks away as it fades out.
    // The tail also stretches with the bobbing.
    width = baseWidth * alpha;
    height = baseHeight * alpha + (type == PROP_BUBBLE_TAIL ? param : 0.0f);
    if (type == PROP_BUBBLE) ShowButtonPrompt(player, alpha * 0.8f + param, alpha);
    return true;
}
