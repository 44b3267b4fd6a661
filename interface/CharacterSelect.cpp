// The character-select screen: a room with four doors, one per player. A
// player joins with A (the door opens), walks through the twenty characters
// with the stick and picks one with A (the figure steps out); once every
// joined player is ready the menu player starts with A, the figures jump to
// the middle and drop through it, and the screen fades out for the state
// handler to start the run. With nobody joined, B zooms back out. Drawn and
// driven once per step from DrawAttractScreens; the idle figures are drawn
// before the room so the closed doors hide them.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleEmitter.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

constexpr int32_t kDoorOpen = 1, kDoorClose = 2;
constexpr int32_t kLockedSheet = 459;  // charselectbg.png in 160-pixel cells: the locked picture
constexpr int32_t kInterfaceSheet = 402;
constexpr int32_t kShadowSheet = 451;
constexpr int32_t kShadowFrame = 50;
constexpr int32_t kLeaderFrame = 76;
constexpr int32_t kArrowFrame = 21;
constexpr int32_t kSparkleFrame = 26;
// Characters below this number are open from the start, and the saved unlock flags count from
// here, so character 4 has flag 0.
constexpr int32_t kFirstLocked = 4;
constexpr float kFigureSize = 1.75f;
// The slide covers 2 units out and 2 units back in at this pace, so coming in from an offset of -2
// takes 25 steps.
constexpr float kSlideStep = 0.08f;
constexpr int32_t kStepOutEnd = 32, kSteppedOut = 36;

// Animations of the player's group used here.
constexpr int32_t kAnimStand = 0, kAnimWalk = 1, kAnimRise = 2, kAnimFall = 3, kAnimStepBack = 21,
                  kAnimStepOut = 22, kAnimDrop = 24;

// Places are in screen units, with y growing downwards and x = 10 as the middle where the figures
// meet.
struct SlotPlace {
    float ax, ay;  // the figure's anchor on screen
    float sparkleX, sparkleY;
    float labelShift;
};
// Even entries are the left column and odd entries the right one. The start jump and the facing of
// a chosen figure take the side from i % 2, so a reordering here has to keep that.
constexpr SlotPlace kPlaces[kMaxPlayers] = {
    {4.75f, 4.35f, 2.5f, 3.8f, 0.05f},
    {14.4f, 4.6f, 16.7f, 4.0f, 0.05f},
    {4.85f, 8.02f, 2.6f, 7.4f, 0.0f},
    {14.5f, 8.02f, 16.7f, 7.4f, -0.08f},
};
constexpr const wchar_t* kSlotLabels[kMaxPlayers] = {L"IDS_CHARSELECT_P1", L"IDS_CHARSELECT_P2",
                                                     L"IDS_CHARSELECT_P3", L"IDS_CHARSELECT_P4"};

// The range check comes first because the result indexes charactersUnlocked. A number outside the
// cast counts as closed.
bool CharacterOpen(int32_t character) {
    if (character < 0 || character >= kCharacterCount) return false;
    if (character < kFirstLocked) return true;
    return gGame->saveData.charactersUnlocked[character - kFirstLocked] != 0;
}

// The number written on the locked picture, which stands in the cycle for all the closed
// characters at once.
int32_t LockedCount() {
    int32_t n = 0;
    for (int32_t c = kFirstLocked; c < kCharacterCount; ++c) n += CharacterOpen(c) ? 0 : 1;
    return n;
}

// The lowest locked character, the one the cycle shows; -1 when all are open.
int32_t FirstLocked() {
    for (int32_t c = kFirstLocked; c < kCharacterCount; ++c)
        if (!CharacterOpen(c)) return c;
    return -1;
}

// A missing overlay counts as clear. The slots take their button presses, and the start is
// allowed, only when this holds, so nothing is chosen during a fade.
bool FadeClear(const UserInterface& ui) {
    return !ui.fadeOverlay || ui.fadeOverlay->alpha <= 0.0f;
}

// Null without an input manager or for a number outside the slots, so callers can pass menuPlayer
// unchecked.
PlayerInput* SlotInput(int32_t i) {
    if (!gGame->inputManager || i < 0 || i >= kMaxPlayers) return nullptr;
    return &gGame->inputManager->players[i];
}

bool PressedBy(int32_t button, int32_t i) {
    const PlayerInput* input = SlotInput(i);
    return input && gGame->inputManager->WasPressed(button, *input);
}

// A press that has been acted on is consumed, since several checks look at the same button within
// one step. Without this, the A that makes the menu player ready could also pass the start check
// that follows in DrawCharacterSelect.
void ConsumeBy(int32_t button, int32_t i) {
    if (gGame->inputManager && i >= 0 && i < kMaxPlayers) gGame->inputManager->ConsumeFor(button, i);
}

// Another slot is ready with this character.
bool HeldByOther(const UserInterface& ui, int32_t i, int32_t character) {
    // Only a ready slot holds a character, so two players may look at the same one until the first
    // of them confirms it.
    for (int32_t j = 0; j < kMaxPlayers; ++j)
        if (j != i && ui.charSlots[j].ready && ui.charSlots[j].character == character) return true;
    return false;
}

// Clearing the index first means SetAnimation never finds the requested animation already current,
// so the call counts as a change even when the figure was playing it.
void ForceAnimation(EntityActive& figure, int32_t index) {
    figure.animation = kNoAnimation;
    figure.SetAnimation(index);
}

void UseSheet(Entity& sprite, int32_t id) {
    if (gGame->textureManager) sprite.texture = gGame->textureManager->FindById(id);
}

void SetPropPhaseForType(UserInterface& ui, int32_t type, int32_t phase) {
    ui.SetPropPhaseByType(type, phase, -99);
}

}  // namespace

// Runs one step of the screen in a fixed order: the slot updates with the figures inside, the
// room, the figures and marks in front of it, then the start check. The check comes last so that
// it sees what the slots did in this step.
void UserInterface::DrawCharacterSelect() {
    if (!gGame) return;
    Game& game = *gGame;

    if (game.textureManager) {
        int choices[kPlayerSlots];
        for (int i = 0; i < kPlayerSlots; ++i) choices[i] = charSlots[i].character;
        game.textureManager->SyncPlayerSkins(choices);
    }

    // The start ramp: the help bars follow it while the start runs.
    const float ramp = std::fabs(helpPageAlpha) * 0.05f + 0.01f;
    // The ramp grows with the value it moves: 0.01 is added at 0 and 0.035 at 0.5. The fall uses
    // the same amounts, and both ends are clamped.
    if (charSelectStarting)
        helpPageAlpha = std::fmin(helpPageAlpha + ramp, 1.0f);
    else
        helpPageAlpha = std::fmax(helpPageAlpha - ramp, 0.0f);

    // The first element alone decides when to stop, and all are raised alike, so differences
    // between them stay as they were.
    if (game.ambientLight[0] < 1.0f)
        for (float& c : game.ambientLight) c += 0.02f;

    // Figures are made once and kept; a slot is filled again only when its pointer is null. The
    // position given here does not matter for the slots, which place a figure before they draw it.
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (selectFigures[i]) continue;
        selectFigures[i] = game.CreateEntity(0.0f, 102.0f, TYPE_PLAYER, false);
    }

    // Slots are updated and drawn only when the zoom is exactly 0, so no player can join or back
    // out while the camera is still moving.
    const bool settled = gCamera && gCamera->zoom == 0.0f;
    if (settled)
        for (int32_t slot = 1; slot <= kMaxPlayers; ++slot) UpdateCharacterSlot(slot);
    DrawLayer(LAYER_CHARSELECT, true);
    if (settled)
        for (int32_t slot = 1; slot <= kMaxPlayers; ++slot) DrawCharacterSlot(slot);
    DrawLayer(LAYER_MENU_BG, false);

    const float zoom = gCamera ? gCamera->zoom : 0.0f;
    // The square keeps the texts still near the end of the zoom. At zoom 0.2 the offset is 2,
    // which lifts the title to -0.9 and pushes the back hint down to 12.2.
    const float s = 50.0f * zoom * zoom;
    if (!charSelectStarting) {
        if (TextRenderer* texts = Texts())
            texts->AddTextShadowed(Text(L"IDS_CHOOSE_ADVENTURER"), 0, 10.0f, 1.1f - s, 1.0f);
        if (TextItem* back = AddText(Text(L"IDS_GUIDE_BACK"), 16.5f, 10.2f + s, false, 0.6f, 0)) {
            back->rightAligned = 1;
            Relayout(back);
        }
    }

    // The start check.
    int32_t ready = 0;
    for (const CharSelectSlot& slot : charSlots) ready += slot.joined && slot.ready ? 1 : 0;
    const int32_t menu = game.menuPlayer;
    const bool menuReady = menu >= 0 && menu < kMaxPlayers && charSlots[menu].ready;
    // The menu player must be ready too, because the start below listens to that player's A alone.
    if (!(AllPlayersReady() && menuReady && FadeClear(*this))) {
        SetPropPhaseForType(*this, PROP_BUBBLE, 0);
        return;
    }
    game.joinedPlayers = ready;
    SetPropPhaseForType(*this, PROP_BUBBLE, 1);
    if (!PressedBy(BUTTON_A, menu)) return;
    ConsumeBy(BUTTON_A, menu);
    PlayAtCamera("menu_enter.wav");
    // The return comes before charSelectStarting is set, so the slots stay ready and a later A
    // gets through once dmBots is no longer 0.
    if (ready == 1 && game.previousState == STATE_DEATHMATCH_SETUP && dmBots == 0) {
        // A deathmatch alone needs computer players.
        game.pendingDialog = DIALOG_DEATHMATCH_BOTS;
        return;
    }
    const bool leftColumnReady = charSlots[0].ready || charSlots[2].ready;
    // Steps to wait before the jump. The left column goes first and the right one follows about
    // half a second's worth of 60 steps later; with nobody ready on the left, the right column
    // starts at once.
    constexpr int32_t kDelays[kMaxPlayers] = {0, 32, 0, 30};
    for (int i = 0; i < kMaxPlayers; ++i) {
        CharSelectSlot& slot = charSlots[i];
        // A walkX other than 0 is what marks a slot as jumping, and its sign gives the direction,
        // so it starts at a tiny value and not at 0.
        slot.walkX = i % 2 == 0 ? 0.001f : -0.001f;
        slot.walkDelay = i % 2 == 1 && !leftColumnReady ? 0 : kDelays[i];
        if (auto* figure = static_cast<EntityActive*>(selectFigures[i])) figure->velocityY = 0.2f;
    }
    charSelectStarting = 1;
}

// Draws the figure behind the door, then handles joining, choosing, leaving and sliding. The
// drawing comes first, so a change made here shows in the next step or in DrawCharacterSlot.
void UserInterface::UpdateCharacterSlot(int32_t slotNumber) {
    const int32_t i = slotNumber - 1;
    if (i < 0 || i >= kMaxPlayers || !gGame) return;
    Game& game = *gGame;
    CharSelectSlot& slot = charSlots[i];
    const SlotPlace& place = kPlaces[i];
    auto* figure = static_cast<EntityActive*>(selectFigures[i]);

    if (charSelectDoor) {
        PlaceOnScreen(*charSelectDoor, place.ax, place.ay - 0.125f);
        DrawEntity(*charSelectDoor);
    }

    const bool open = CharacterOpen(slot.character);
    // DrawCharacterSlot takes over for any stepDown above 0, and the overlap at 2 is needed on the
    // way back: the figure is drawn here at 2, then stepDown falls to 0 and DrawCharacterSlot
    // skips it. A limit of 0 would leave it undrawn for that step.
    if (figure && slot.stepDown <= 2) {
        const float shade = HeldByOther(*this, i, slot.character) ? 0.3f : 1.0f;
        figure->tint[0] = figure->tint[1] = shade;
        figure->tint[2] = HeldByOther(*this, i, slot.character) ? 0.6f : 1.0f;
        figure->tint[3] = 1.0f;
        PlaceOnScreen(*figure, place.ax + slot.slideOffset,
                      place.ay + static_cast<float>(slot.stepDown) / 64.0f);
        figure->width = figure->height = kFigureSize;
        if (!open && slot.joined) {
            figure->SetAnimationFrame(0);
            figure->y += 0.1f;
        } else {
            figure->AdvanceAnimation();
        }
        // The figure fades over the outer half of the slide and reaches 0 at an offset of 2, where
        // the character changes, so the change is not seen.
        figure->alpha = 2.0f - std::fabs(slot.slideOffset);
        DrawEntity(*figure);
        if (!open && slot.joined) {
            wchar_t count[16];
            std::swprintf(count, 16, L"%d", LockedCount());
            if (TextItem* item = AddText(count, place.ax + slot.slideOffset + 0.4f, place.ay + 0.4f, false,
                                         0.55f, kFontHud))
                Texts()->DrawNow(item);
        }
    }

    if (!slot.joined) {
        if (charSelectStarting) return;
        if (PressedBy(BUTTON_A, i) && FadeClear(*this)) {
            ConsumeBy(BUTTON_A, i);
            bool anyJoined = false;
            for (const PlayerRecord& record : game.playerRecords) anyJoined = anyJoined || record.joined;
            // The first to join takes all the leading roles. The records are tested before this
            // player's own flag is set, or the test would always find somebody.
            if (!anyJoined)
                game.primaryPlayer = game.leadPlayer = game.menuPlayer = game.firstJoinedPlayer = i;
            game.playerRecords[i].joined = 1;
            SetPropPhaseByType(PROP_CHARSELECT_DOOR, kDoorOpen, i);
            slot.joined = 1;
            slot.settled = 1;
            if (figure) ForceAnimation(*figure, kAnimStand);
            slotEmitters[i] = SpawnMenuSparkles(ScreenLeft() + place.sparkleX, ScreenTop() - place.sparkleY);
            PlayAtCamera("menu_selection.wav");
            return;
        }
        if (!PressedBy(BUTTON_B, game.menuPlayer) || !FadeClear(*this)) return;
        // Backing out waits until every door has come down and nobody is in.
        for (int k = 0; k < propCount && k < kMaxProps; ++k) {
            const auto* prop = static_cast<const EntityBackground*>(props[k]);
            if (prop && prop->type == PROP_CHARSELECT_DOOR && prop->y > prop->baseY) return;
        }
        // B is consumed only after these checks. If slot 0 is empty and the menu player is in slot
        // 1, slot 0 is updated first and stops here, which leaves the press for slot 1 to act on.
        for (const CharSelectSlot& other : charSlots)
            if (other.joined) return;
        PlayAtCamera("menu_ret.wav");
        ConsumeBy(BUTTON_B, game.menuPlayer);
        zoomTarget = 4.0f;
        fadeTarget = 1.0f;
        fadeStep = 0.025f;
        return;
    }

    if (charSelectStarting || !figure) return;
    // The skin is set after the drawing above. When a slide wraps, the next step still draws the
    // old skin, but at alpha 0, and the new one is in place before the figure shows again.
    if (open) {
        if (game.textureManager) {
            if (TextureRecord* skin =
                    game.textureManager->FindById(game.textureManager->skinIds[slot.character]))
                figure->texture = skin;
        }
    } else {
        UseSheet(*figure, kLockedSheet);
        figure->SetAnimationFrame(0);
    }
    if (slotEmitters[i]) slotEmitters[i]->frame = kSparkleFrame;

    if (slot.settled && slot.ready) {
        if (PressedBy(BUTTON_B, i) && FadeClear(*this) && slot.walkX == 0.0f) {
            ConsumeBy(BUTTON_B, i);
            slot.ready = 0;
            PlayAtCamera("menu_ret.wav");
            ForceAnimation(*figure, kAnimStepBack);
        }
        if (figure->animation == kAnimStepOut) {
            slot.stepDown += 2;
            // Two per step reaches 32 after 16 steps; the value then jumps to 36 with the standing
            // pose, and stepping back counts down from wherever it is.
            if (slot.stepDown >= kStepOutEnd) {
                ForceAnimation(*figure, kAnimStand);
                slot.stepDown = kSteppedOut;
                figure->facingLeft = i % 2 == 1 ? 1 : 0;  // facing the middle
            }
        }
    }

    // A stepDown of 0 is required, so after B the player cannot slide or choose again until the
    // figure is back inside.
    if (slot.settled && !slot.ready && slot.stepDown == 0 && FadeClear(*this)) {
        const PlayerInput* input = SlotInput(i);
        if (PressedBy(BUTTON_A, i)) {
            ConsumeBy(BUTTON_A, i);
            if (HeldByOther(*this, i, slot.character) || !open) {
                PlayAtCamera("uhoh.wav");
            } else {
                PlayAtCamera("menu_selection.wav");
                game.saveData.chosenCharacters[i] = slot.character;
                slot.ready = 1;
                ForceAnimation(*figure, kAnimStepOut);
            }
        } else if (PressedBy(BUTTON_B, i)) {
            ConsumeBy(BUTTON_B, i);
            slot.joined = 0;
            PlayAtCamera("menu_ret.wav");
            if (game.primaryPlayer == i) {
                // The highest joined slot inherits the roles: when slot 0 leaves 1 and 3 behind, 3
                // takes over. The leaver's joined flag is already 0, so it cannot be its own heir,
                // and with nobody left the roles go to slot 0.
                int32_t heir = 0;
                for (int32_t j = kMaxPlayers - 1; j >= 0; --j)
                    if (charSlots[j].joined) {
                        heir = j;
                        break;
                    }
                game.primaryPlayer = game.leadPlayer = game.menuPlayer = heir;
            }
            // The emitter is told to stop and the pointer dropped, so the slot no longer touches
            // it and a new join can store a fresh one.
            if (slotEmitters[i]) {
                slotEmitters[i]->emitting = 0;
                slotEmitters[i] = nullptr;
            }
            SetPropPhaseByType(PROP_CHARSELECT_DOOR, kDoorClose, i);
            game.playerRecords[i].joined = 0;
        } else if (input && (input->stickX > 10 || input->stickX < -10)) {
            PlayAtCamera("menu_swipe.wav");
            slot.settled = 0;
            const bool right = input->stickX > 10;
            slot.slideOffset += right ? kSlideStep : -kSlideStep;
            slot.slideLeft = right ? 0 : 1;
            figure->facingLeft = right ? 0 : 1;
            ForceAnimation(*figure, kAnimWalk);
        }
    }

    // Tested apart from the ready state, which B has already cleared. If B comes before the figure
    // has moved, the value goes below 0, is clamped and the figure stands again at once.
    if (figure->animation == kAnimStepBack) {
        slot.stepDown -= 2;
        if (slot.stepDown <= 0) {
            slot.stepDown = 0;
            ForceAnimation(*figure, kAnimStand);
        }
    }

    if (!slot.settled) {
        const int32_t shownLocked = FirstLocked();
        // Of the closed characters only the lowest is shown. With 4 and 6 open and the rest
        // closed, going right from 6 passes over 7 and up and wraps to 0, while 5 stays in the
        // cycle as the locked picture.
        auto skipped = [&](int32_t c) { return !CharacterOpen(c) && c != shownLocked; };
        slot.slideOffset += slot.slideLeft ? -kSlideStep : kSlideStep;
        // The old character leaves on one side and the next enters from the other, so the offset
        // flips sign when the number changes.
        if (!slot.slideLeft && slot.slideOffset > 2.0f) {
            slot.character += 1;
            slot.slideOffset = -2.0f;
            while (slot.character < kCharacterCount && skipped(slot.character)) ++slot.character;
            if (slot.character >= kCharacterCount) slot.character = 0;
        } else if (slot.slideLeft && slot.slideOffset < -2.0f) {
            slot.character -= 1;
            slot.slideOffset = 2.0f;
            if (slot.character < 0) slot.character = kCharacterCount - 1;
            while (slot.character > kFirstLocked - 1 && skipped(slot.character)) --slot.character;
        }
        // The limit is just under one slide step: an offset of -0.08 moves on and the next step
        // lands near 0. A slide that has just begun is already at 0.16, so it does not end at
        // once.
        if (std::fabs(slot.slideOffset) <= 0.07f) {
            ForceAnimation(*figure, kAnimStand);
            slot.settled = 1;
        }
    }
}

// Draws what stands in front of the room and also moves the start jump, because
// UpdateCharacterSlot returns early once the start runs.
void UserInterface::DrawCharacterSlot(int32_t slotNumber) {
    const int32_t i = slotNumber - 1;
    if (i < 0 || i >= kMaxPlayers || !gGame) return;
    Game& game = *gGame;
    CharSelectSlot& slot = charSlots[i];
    const SlotPlace& place = kPlaces[i];
    auto* figure = static_cast<EntityActive*>(selectFigures[i]);
    const PlayerInput* input = SlotInput(i);

    if (input && input->deviceKind != DEVICE_NONE) {
        if (TextItem* label = AddText(Text(kSlotLabels[i]), place.ax + 0.05f,
                                      place.ay - 1.5f + place.labelShift, false, 0.6f, 0)) {
            SetColour(label, 0.75f, 0.75f, 0.75f);
            Texts()->DrawNow(label);
        }
    }

    int32_t joined = 0;
    for (const CharSelectSlot& other : charSlots) joined += other.joined ? 1 : 0;
    // The leader mark appears only when there is more than one player to tell apart.
    if (joined > 1 && game.primaryPlayer == i && widgetSprite) {
        Entity& marker = *widgetSprite;
        UseSheet(marker, kInterfaceSheet);
        marker.SetFrame(kLeaderFrame);
        marker.width = marker.height = 0.7f;
        marker.alpha = 1.0f;
        PlaceOnScreen(marker, place.ax - 1.2f, place.ay - 1.45f);
        DrawSprite(marker);
        marker.width = marker.height = 1.0f;
    }

    if (!figure) return;
    if (slot.walkDelay > 0) {
        --slot.walkDelay;
    } else if (slot.walkX != 0.0f) {
        const bool rightMover = slot.walkX > 0.0f;
        // From 4.75, steps of 0.15 reach the middle after 35 steps. The height peaks near 2.1 on
        // the way and is still about 1.05 on arrival.
        const bool beforeMiddle = rightMover ? place.ax + slot.walkX < 10.0f : place.ax + slot.walkX > 10.0f;
        if (beforeMiddle) {
            slot.walkX += rightMover ? 0.15f : -0.15f;
            slot.walkY += figure->velocityY;
            figure->velocityY = std::fmax(figure->velocityY - 0.01f, -0.4f);
            figure->SetAnimation(slot.walkY >= 0.0f ? kAnimRise : kAnimFall);
        } else {
            // Past the middle the fall has a fixed pace and no longer uses velocityY. walkX is
            // snapped to the exact middle, which keeps this branch chosen in the steps that
            // follow.
            slot.walkY -= 0.05f;
            if (slot.walkY > -10.0f) {
                figure->SetAnimation(kAnimDrop);
                slot.walkX = 10.0f - place.ax;
            } else {
                figure->SetAnimation(kAnimStand);
            }
        }
        // The fade begins before the fall ends at -10, and the first slot to get this low starts
        // it for the whole screen.
        if (slot.walkY < -9.0f) {
            fadeTarget = 1.0f;
            fadeStep = 0.025f;
        }
    }

    if (slot.stepDown > 0) {
        const float figureX = place.ax + slot.walkX;
        const float stepY = static_cast<float>(slot.stepDown) / 64.0f;
        const bool noShadow = figure->animation == kAnimDrop || slot.walkY < 0.0f ||
                              (figure->velocityY < 0.0f && figure->animation == kAnimRise);
        if (!noShadow && widgetSprite) {
            // The sprite is shared with the leader mark and the arrows, so the sheet, size and
            // alpha are put back after the shadow.
            Entity& shadow = *widgetSprite;
            UseSheet(shadow, kShadowSheet);
            shadow.SetFrame(kShadowFrame);
            shadow.width = shadow.height = 1.5f;
            shadow.depth = 10.0f;
            // The shadow thins with height: half at 1 and gone at 2.
            shadow.alpha = 1.0f - slot.walkY / 2.0f;
            PlaceOnScreen(shadow, figureX, place.ay + stepY + 0.7f);
            DrawSprite(shadow);
            UseSheet(shadow, kInterfaceSheet);
            shadow.width = shadow.height = 1.0f;
            shadow.alpha = 1.0f;
        }
        // walkY counts upwards while screen y counts downwards, hence the minus sign.
        PlaceOnScreen(*figure, figureX, place.ay + stepY - slot.walkY);
        figure->width = figure->height = kFigureSize;
        figure->AdvanceAnimation();
        figure->alpha = 2.0f - std::fabs(slot.slideOffset);
        DrawEntity(*figure);
    }

    if (!slot.joined || slot.ready) return;
    if (input && input->deviceKind == DEVICE_KEYBOARD) {
        // Both values belong to the whole interface and are borrowed while this player's key
        // glyphs are laid out. Any new way out of this block must restore them first.
        const int32_t kept = game.menuPlayer;
        const uint8_t clickable = clickableGlyphs;
        game.menuPlayer = i;
        clickableGlyphs = 0;
        struct Arrow {
            const wchar_t* text;
            wchar_t glyph;
            float dx;
        };
        constexpr Arrow kArrows[] = {{L"@L", L'L', -3.0f}, {L"@R", L'R', 3.0f}};
        for (const Arrow& arrow : kArrows) {
            TextItem* item = AddText(arrow.text, place.ax + arrow.dx, place.ay + 0.25f, false, 1.0f, 0);
            if (!item) continue;
            item->playerIndex = i;
            Relayout(item);
            const float width =
                Texts()->MeasureButtonIcon(GlyphToButtonIndex(arrow.glyph), 1, item, false, nullptr);
            // The size is scaled to bring the icon to 1.5 units: a measured width of 3 gives size
            // 0.5. The item is laid out again because its size changed.
            if (width > 1.5f) {
                // A long key name is shrunk so that the arrows stay beside the figure.
                item->size = 1.5f / width;
                Relayout(item);
            }
        }
        clickableGlyphs = clickable;
        game.menuPlayer = kept;
    } else if (widgetSprite) {
        Entity& arrow = *widgetSprite;
        UseSheet(arrow, kInterfaceSheet);
        arrow.SetFrame(kArrowFrame);
        arrow.width = arrow.height = 1.0f;
        arrow.depth = 10.0f;
        arrow.alpha = 1.0f;
        for (const float dx : {3.0f, -3.0f}) {
            arrow.facingLeft = dx < 0.0f ? 1 : 0;
            PlaceOnScreen(arrow, place.ax + dx, place.ay + 0.25f);
            DrawSprite(arrow);
        }
        // The last arrow drawn faces left, and the shared sprite would otherwise keep that for its
        // next user.
        arrow.facingLeft = 0;
    }
}
